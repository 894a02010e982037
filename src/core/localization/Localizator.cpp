/*
 * Turns text tags into the player's language, with one component serving the whole runtime.
 * Configure reads the languages and the text table, then Init picks the stored language and
 * flattens the table into a map from tag to texts, which every lookup uses. The static calls find
 * or create that component first. A language's id doubles as the position of its text within a
 * tag's values.
 */
#include "core/localization/Localizator.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

std::string Localizator::GetTextByTag(Runtime& runtime, std::string_view tag) {
  if (Localizator* instance = Find(runtime)) return instance->GetValueByTag(tag);
  return std::string(tag);
}

Localizator* Localizator::Find(Runtime& runtime) {
  // The remembered reference spares later lookups the component search; it is set only once an
  // instance has been found or fully made, so a failed attempt leaves it as it was.
  Weak<Localizator>& remembered = runtime.Remembered<Localizator>();
  if (Localizator* instance = remembered.Get()) return instance;
  Localizator* instance = runtime.FindComponent<Localizator>(true);
  if (!instance) {
    // Without the template every lookup shows its tag; don't retry (and log) at every lookup.
    if (!runtime.resources().Exists("templates/Localizator")) return nullptr;
    Node* node = runtime.Instantiate("Localizator");
    if (!node) return nullptr;
    node->SetName("Localizator");
    runtime.DontDestroyOnLoad(*node);
    instance = node->GetComponent<Localizator>();
    if (!instance) return nullptr;
    instance->Init();
  }
  remembered = instance;
  return instance;
}

void Localizator::Configure(const ComponentConfig& config) {
  const JsonReader& fields = config.fields();
  folder = fields.String("folder", folder);
  fields.Array("languages", [&](const JsonReader& entry, std::size_t) {
    languages_.push_back({entry.String("tag", {}, Presence::Required), entry.Int("id", 0, Presence::Required)});
  });
  // The folder field must be read before this. Errors in the text files land in the same list as
  // those of the component's own fields.
  data = LocalizatorData::LoadFolder(config.resources(), folder, fields.errors());
}

// Needs languages_ and data, so it must run after Configure. The map holds copies: later edits to
// data don't reach lookups until Init runs again.
void Localizator::Init() {
  language_ = runtime().store().GetInt(LANGUAGE_KEY, DEFAULT_LANGUAGE);
  // A stored id that names none of the languages (a damaged or foreign store) reads as the first one.
  const bool known = std::any_of(languages_.begin(), languages_.end(),
                                 [this](const Language& language) { return language.id == language_; });
  if (!known && !languages_.empty()) {
    Log::Info("Stored language " + std::to_string(language_) + " is unknown; " + languages_.front().tag + " is used.");
    // Only the member changes; the store keeps the unknown id.
    language_ = languages_.front().id;
  }
  dataMap_.clear();
  for (const LocalizatorData::Category& category : data.categories) {
    // A tag defined again replaces the earlier texts, so the last category in load order wins.
    for (const LocalizatorData::Field& field : category.fields) dataMap_[field.tag] = field.values;
  }
}

std::string Localizator::GetValueByTag(std::string_view tag) const {
  auto it = dataMap_.find(std::string(tag));
  // A tag with fewer texts than the current id needs also shows itself: with language 1, a single
  // stored text isn't enough. An empty text that is present is returned empty.
  if (it == dataMap_.end() || language_ < 0 || static_cast<std::size_t>(language_) >= it->second.size()) {
    return std::string(tag);
  }
  return it->second[static_cast<std::size_t>(language_)];
}

// Lookups change at once without rebuilding the map, because it holds the texts of all languages.
bool Localizator::SetLanguage(int id) {
  if (id == language_) return false;
  for (const Language& language : languages_) {
    if (language.id == id) {
      language_ = id;
      runtime().store().SetInt(LANGUAGE_KEY, id);
      return true;
    }
  }
  return false;
}

// Works on the store alone and leaves language_ as it is, so shown texts don't change until Init
// reads the store again. With ids 0 and 1 and 1 stored, next is (1 + 1) % 2 = 0; a stored id that
// matches no language also leads to the first one.
void Localizator::SwitchLanguage() {
  if (languages_.empty()) return;
  int stored = runtime().store().GetInt(LANGUAGE_KEY, DEFAULT_LANGUAGE);
  std::size_t next = 0;
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i].id == stored) next = (i + 1) % languages_.size();
  }
  runtime().store().SetInt(LANGUAGE_KEY, languages_[next].id);
  Log::Info("Language switched to " + languages_[next].tag);
}

}  // namespace lf
