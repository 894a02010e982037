// The single lookup of texts by tag in the current language. Created on first use from the
// template "Localizator", kept across scene loads; a missing tag or text shows the tag itself.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/localization/LocalizatorData.h"
#include "platform/scene/Component.h"

namespace lf {

class Runtime;

class Localizator : public Component {
 public:
  static constexpr const char* LANGUAGE_KEY = "localizator.language";
  static constexpr int DEFAULT_LANGUAGE = 0;

  struct Language {
    std::string tag;
    int id = 0;
  };

  // The text of tag in the current language, or tag itself.
  static std::string GetTextByTag(Runtime& runtime, std::string_view tag);
  // The living instance; when none, one is made from the template "Localizator" and initialised.
  // Nothing when no template can be made.
  static Localizator* Find(Runtime& runtime);

  void Configure(const ComponentConfig& config) override;
  // Reads the stored language and builds the tag map.
  void Init();

  // False when id is already current or no language has it; otherwise switches and stores id.
  bool SetLanguage(int id);
  int language() const { return language_; }
  const std::vector<Language>& languages() const { return languages_; }

  // The authors' switching aid: stores the language after the stored one (wrapping) and logs it.
  void SwitchLanguage();

  std::string GetValueByTag(std::string_view tag) const;

  LocalizatorData data;
  // The content folder the table is read from.
  std::string folder = "localization";

 private:
  std::vector<Language> languages_;
  std::unordered_map<std::string, std::vector<std::string>> dataMap_;
  int language_ = DEFAULT_LANGUAGE;
};

}  // namespace lf
