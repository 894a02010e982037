// The runtime the game's components live in: the active scene and the persistent root, time and
// the frame loop, the random generator, the store, the content, and deferred scene loading.
//
// Each Frame(): physics steps from an accumulator of scaled time (at most MAX_FIXED_STEPS) →
// Update → LateUpdate → onBeforeRender (animators, effects, cameras, renderers) → end of frame
// (destroys, then a requested scene load).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/events/Event.h"
#include "platform/json/JsonReader.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Weak.h"

namespace lf {

class KeyValueStore;
class Resources;

class Runtime : public Trackable {
 public:
  static constexpr int MAX_FIXED_STEPS = 5;
  static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";

  Runtime(KeyValueStore& store, Resources& resources, const ComponentRegistry& registry, std::uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene() const { return *scene_; }
  Scene& persistentScene() const { return *persistent_; }
  const std::string& activeSceneName() const { return scene_->name(); }

  Random& random() { return random_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  KeyValueStore& store() const { return *store_; }
  Resources& resources() const { return *resources_; }
  const ComponentRegistry& registry() const { return *registry_; }

  // Application settings that the window loop and the renderer read.
  struct AppSettings {
    int targetFrameRate = 60;
    int qualityLevel = 6;
    // Options of development scenes from the command line ("--room", "CavesRoom03").
    std::vector<std::string> sceneOptions;

    // The value after `option` in sceneOptions, or nothing.
    std::optional<std::string> SceneOption(std::string_view option) const {
      for (std::size_t i = 0; i + 1 < sceneOptions.size(); ++i) {
        if (sceneOptions[i] == option) return sceneOptions[i + 1];
      }
      return std::nullopt;
    }
    // Every value given after `option` (a repeatable option), in order.
    std::vector<std::string> SceneOptions(std::string_view option) const {
      std::vector<std::string> values;
      for (std::size_t i = 0; i + 1 < sceneOptions.size(); ++i) {
        if (sceneOptions[i] == option) values.push_back(sceneOptions[i + 1]);
      }
      return values;
    }
  };
  AppSettings& settings() { return settings_; }

  void SetTimeScale(float scale) { time_.timeScale = scale; }
  float timeScale() const { return time_.timeScale; }

  // Asks for the scene "scenes/<name>" to replace the current one at the end of this frame.
  // The last request of a frame wins.
  void LoadScene(std::string name) { pendingScene_ = std::move(name); }
  const std::optional<std::string>& pendingScene() const { return pendingScene_; }
  // Replaces the current scene at once; false (and the scene left as it was) when the scene file
  // is missing or broken, with one error line in the log.
  bool LoadSceneNow(const std::string& name);

  // Moves a root node (with its descendants) to the persistent root that survives scene loads.
  void DontDestroyOnLoad(Node& node);

  // A copy of the template "templates/<name>" at a world placement, named exactly like the
  // template; nullptr (and a log line) when the template is missing or broken.
  Node* Instantiate(std::string_view templateName, const glm::vec3& position = glm::vec3(0.0f),
                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Node* parent = nullptr);

  // The first active component of that type in the active scene, then in the persistent root.
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    if (T* found = scene_->FindComponent<T>(includeInactive)) return found;
    return persistent_->FindComponent<T>(includeInactive);
  }

  // Destroys every object of both scenes (their OnDestroy runs), before the services they use go.
  void Shutdown();

  // One frame of the loop with the given real time in seconds.
  void Frame(float realDeltaTime);
  // Runs only the end of a frame (destroys, pending scene load); used after set-up code.
  void EndOfFrame();

  // Services of the platform layer, not owned (renderer, audio, physics world, ...).
  template <typename T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <typename T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // The remembered instance of a singleton component (one slot per type and runtime), for the
  // game's Find() operations: they look it up again when the remembered one is gone.
  template <typename T>
  Weak<T>& Remembered() {
    auto& slot = remembered_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<Weak<T>>();
    return *std::static_pointer_cast<Weak<T>>(slot);
  }

  // A value of type T that lives as long as the runtime, one per type: state shared by every
  // object of a game (a counter all bots draw from), kept per runtime so that games run side by
  // side in one process do not share it and a seeded game plays the same in any process.
  template <typename T>
  T& Shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *std::static_pointer_cast<T>(slot);
  }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // A fatal content error (a floor that cannot be generated, a missing floor file): the game
  // cannot go on. The first message is kept, the app shows it to the player and ends with a
  // non-zero exit code; no save point is reached by it, so the stored game stays as it was.
  void ReportFatal(std::string message) {
    if (!fatalError_) fatalError_ = std::move(message);
    quitRequested_ = true;
  }
  const std::optional<std::string>& fatalError() const { return fatalError_; }

  // Raised before each physics step and before the frame's Update: services that mirror the
  // scene (collision, navigation) bring themselves up to date here.
  Event<Runtime&> onBeforeFixedStep;
  Event<Runtime&> onBeforeUpdate;
  // Raised after LateUpdate, before the frame ends: presentation reads the scene here.
  Event<Runtime&> onBeforeRender;
  // The app went to the background (true) or came back (false), and the app is quitting: save points.
  Event<Runtime&, bool> onApplicationPause;
  Event<Runtime&> onApplicationQuit;
  // Raised after a scene load, with the new scene's name.
  Event<Runtime&, const std::string&> onSceneLoaded;

 private:
  KeyValueStore* store_;
  Resources* resources_;
  const ComponentRegistry* registry_;
  Random random_;
  Time time_;
  AppSettings settings_;
  float accumulator_ = 0.0f;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingScene_;
  std::map<std::type_index, void*> services_;
  std::map<std::type_index, std::shared_ptr<void>> remembered_;
  std::map<std::type_index, std::shared_ptr<void>> shared_;
  bool quitRequested_ = false;
  std::optional<std::string> fatalError_;
};

}  // namespace lf
