// The social component: achievements and a leaderboard with a small persistent cache. No social
// service is connected in this game, so reporting reaches no one: a reported score waits in the
// cache. The cache is written under "social.data" and flushed whenever it changes, and again
// when the app goes to the background or quits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace lf {

class ComponentRegistry;
class KeyValueStore;
class Runtime;

class PlayerSocialController : public Component {
 public:
  static constexpr float DONE = 100.0f;
  static constexpr const char* DATA_KEY = "social.data";
  static constexpr const char* NODE_NAME = "PlayerSocialController";
  // Scores kept while no service takes them; the oldest goes first.
  static constexpr std::size_t MAX_CACHED_SCORES = 32;

  struct Data {
    std::vector<std::string> reportedAchivements;  // ids already reported
    std::vector<int> cachedScores;                 // scores not yet reported

    bool operator==(const Data&) const = default;
    std::string ToJson() const;
    // Nothing for a text that is not such a document (the caller starts empty and logs).
    static std::optional<Data> FromJson(std::string_view text);
  };

  struct Leaderboard {
    std::string id;
  };

  Leaderboard leaderboard;

  // The remembered or a live instance, or nothing.
  static PlayerSocialController* Find(Runtime& runtime);
  // A new instance on a node named "PlayerSocialController" kept across scene loads, remembered, its cache read from
  // "social.data" (empty lists when none or unreadable).
  static PlayerSocialController* Load(Runtime& runtime);

  bool isAvailable() const { return false; }
  bool isAuthorized() const { return false; }
  // Keeps the score for a service that may come; stores the cache.
  void ReportScore(int points);
  // Nothing to report to: no service.
  void ReportProgress(const std::string& /*id*/) {}

  const Data& data() const { return data_; }
  // Writes the cache and flushes when it differs from what was last written.
  void Save();

 protected:
  void Awake() override;

 private:
  void Read();

  Data data_;
  std::optional<Data> written_;
};

// "PlayerSocialController".
void RegisterSocialComponents(ComponentRegistry& registry);

}  // namespace lf
