// The social component's cache.
#include "game/statistics/PlayerSocialController.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace lf {

// Keeps scores and achievement ids in memory and mirrors them as JSON text in the key-value store.
// Load creates the instance and reads the stored text; ReportScore appends a score and saves at
// once, and Awake ties further saves to pause and quit. The copy in written_ is the content last
// read or successfully flushed, which Save compares with data_ to skip needless writes. Find only
// looks for an instance and never creates one.
std::string PlayerSocialController::Data::ToJson() const {
  Json document = Json::object();
  document["reportedAchivements"] = reportedAchivements;
  document["cachedScores"] = cachedScores;
  return json::Dump(document);
}

std::optional<PlayerSocialController::Data> PlayerSocialController::Data::FromJson(std::string_view text) {
  // One wrong element rejects the whole document, while a missing key just leaves its list empty:
  // {"cachedScores":[5,"x"]} gives nothing, {} gives two empty lists.
  const std::optional<Json> document = json::Parse(text);
  if (!document || !document->is_object()) return std::nullopt;
  Data data;
  if (auto it = document->find("reportedAchivements"); it != document->end()) {
    if (!it->is_array()) return std::nullopt;
    for (const Json& id : *it) {
      if (!id.is_string()) return std::nullopt;
      data.reportedAchivements.push_back(id.get<std::string>());
    }
  }
  if (auto it = document->find("cachedScores"); it != document->end()) {
    if (!it->is_array()) return std::nullopt;
    for (const Json& score : *it) {
      if (!score.is_number_integer()) return std::nullopt;
      data.cachedScores.push_back(score.get<int>());
    }
  }
  return data;
}

PlayerSocialController* PlayerSocialController::Find(Runtime& runtime) {
  Weak<PlayerSocialController>& remembered = runtime.Remembered<PlayerSocialController>();
  if (PlayerSocialController* live = remembered.Get()) return live;
  if (PlayerSocialController* found = runtime.FindComponent<PlayerSocialController>(true)) {
    remembered = found;
    return found;
  }
  return nullptr;
}

PlayerSocialController* PlayerSocialController::Load(Runtime& runtime) {
  // Its configuration (the leaderboard's id) has no use while no service is connected, so it needs
  // no template of its own.
  Node* node = runtime.scene().CreateNode(NODE_NAME);
  auto* social = node->AddComponent<PlayerSocialController>();
  runtime.DontDestroyOnLoad(*node);
  runtime.Remembered<PlayerSocialController>() = social;
  // Read replaces data_ entirely, so it has to come before the first ReportScore, or that score
  // would be lost from memory.
  social->Read();
  return social;
}

void PlayerSocialController::Awake() {
  Track(runtime().onApplicationPause.Subscribe([this](Runtime&, bool paused) {
    if (paused) Save();
  }));
  Track(runtime().onApplicationQuit.Subscribe([this](Runtime&) { Save(); }));
}

void PlayerSocialController::Read() {
  data_ = {};
  // Stays empty when nothing readable is stored, so the next Save writes even if both lists are
  // empty.
  written_.reset();
  const std::optional<std::string> text = runtime().store().FindString(DATA_KEY);
  if (!text) return;
  if (std::optional<Data> stored = Data::FromJson(*text)) {
    data_ = std::move(*stored);
    written_ = data_;
  } else {
    Log::Info(std::string(DATA_KEY) + " cannot be read: the social cache starts empty");
  }
}

void PlayerSocialController::ReportScore(int points) {
  data_.cachedScores.push_back(points);
  if (data_.cachedScores.size() > MAX_CACHED_SCORES) {
    // Erases all but the last 32: with 33 scores the first one goes, and a longer list read from
    // the store is cut down in the same step.
    data_.cachedScores.erase(data_.cachedScores.begin(),
                             data_.cachedScores.end() - static_cast<std::ptrdiff_t>(MAX_CACHED_SCORES));
  }
  Save();
}

void PlayerSocialController::Save() {
  if (written_ && *written_ == data_) return;
  KeyValueStore& store = runtime().store();
  store.SetString(DATA_KEY, data_.ToJson());
  // Only a successful flush updates the copy; after a failed one the data still counts as
  // unwritten, and the next Save tries again.
  if (store.Flush()) written_ = data_;
}

void RegisterSocialComponents(ComponentRegistry& registry) {
  registry.Register<PlayerSocialController>("PlayerSocialController");
}

}  // namespace lf
