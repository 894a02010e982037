/*
 * Runs two scenes side by side: one that each load replaces and one that survives loads, which
 * takes its turn first in every phase of a frame. A load requested through pendingScene_ waits for
 * EndOfFrame, after both scenes have dropped their destroyed objects. Scene files and instantiated
 * templates go through the same TemplateBuilder; its errors are logged here and the valid part of
 * the tree is kept.
 */
#include "platform/scene/Runtime.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Template.h"

namespace lf {

Runtime::Runtime(KeyValueStore& store, Resources& resources, const ComponentRegistry& registry, std::uint64_t seed)
    : store_(&store),
      resources_(&resources),
      registry_(&registry),
      random_(seed),
      persistent_(std::make_unique<Scene>(*this, PERSISTENT_SCENE)),
      scene_(std::make_unique<Scene>(*this, "")) {}

Runtime::~Runtime() {
  Shutdown();
  scene_.reset();
  persistent_.reset();
}

void Runtime::Shutdown() {
  scene_->DestroyAll();
  persistent_->DestroyAll();
}

bool Runtime::LoadSceneNow(const std::string& name) {
  std::string path = "scenes/" + name;
  std::string error;
  const Json* description = resources_->LoadJson(path, &error);
  if (!description || !description->is_object()) {
    Log::Error("Can't load scene \"" + name + "\": " + (description ? resources_->DisplayName(path) + ": expected an object" : error));
    return false;
  }
  // The old scene goes first, so its objects are gone before the new scene's start.
  scene_->DestroyAll();
  // Installed before anything is built, so an Awake that asks the runtime for its scene gets the
  // new one.
  scene_ = std::make_unique<Scene>(*this, name);
  Scene& scene = *scene_;
  JsonErrors errors;
  JsonReader reader(*description, errors, resources_->DisplayName(path));
  TemplateBuilder builder(scene, *registry_, *resources_);
  // Build opens and closes its own section for each object; this outer one keeps the count above
  // zero, so nothing awakes before all objects and the driver exist.
  scene.BeginBuild();
  reader.Array("objects", [&](const JsonReader& object, std::size_t) {
    builder.Build(object.value(), nullptr, errors, object.path());
  });
  if (reader.Has("driver")) {
    // A driver {"type": "X"} becomes a node named X with that object as its single component.
    Json driver = Json::object();
    driver["name"] = reader.Object("driver").String("type", "Driver");
    driver["components"] = Json::array({reader.value()["driver"]});
    builder.Build(driver, nullptr, errors, reader.path() + ".driver");
  }
  scene.EndBuild();
  for (const JsonError& e : errors.all()) Log::Error(e.ToString());
  onSceneLoaded.Raise(*this, name);
  return true;
}

void Runtime::DontDestroyOnLoad(Node& node) {
  Node* root = &node;
  while (root->parent()) root = root->parent();
  if (&root->scene() == persistent_.get()) return;
  root->scene().MoveRoot(*root, *persistent_);
}

Node* Runtime::Instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                           Node* parent) {
  JsonErrors errors;
  TemplateBuilder builder(parent ? parent->scene() : *scene_, *registry_, *resources_);
  Node* node = builder.BuildTemplate(templateName, parent, errors);
  for (const JsonError& e : errors.all()) Log::Error(e.ToString());
  if (!node) return nullptr;
  // Applied after the build: unless a larger build is open, Awake has already run at the
  // template's own placement, while Start sees this one.
  node->SetPosition(position);
  node->SetRotation(rotation);
  return node;
}

void Runtime::Frame(float realDeltaTime) {
  realDeltaTime = std::max(realDeltaTime, 0.0f);
  time_.unscaledDeltaTime = realDeltaTime;
  // Capped before scaling: a 0.5 s stall at scale 2 gives 0.2 s, while the unscaled clock takes
  // the full 0.5 s.
  time_.deltaTime = std::min(realDeltaTime, Time::MAX_DELTA_TIME) * time_.timeScale;
  time_.unscaledTime += realDeltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  persistent_->RunStarts();
  scene_->RunStarts();

  accumulator_ += time_.deltaTime;
  int steps = 0;
  while (accumulator_ >= time_.fixedDeltaTime && steps < MAX_FIXED_STEPS) {
    onBeforeFixedStep.Raise(*this);
    persistent_->RunFixedUpdates(time_.fixedDeltaTime);
    scene_->RunFixedUpdates(time_.fixedDeltaTime);
    accumulator_ -= time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    ++steps;
  }
  // Keeps a backlog from growing: 0.2 s accumulated with 0.02 s steps leaves 0.1 s after five
  // steps, which is cut to 0.02 s.
  if (steps == MAX_FIXED_STEPS) accumulator_ = std::min(accumulator_, time_.fixedDeltaTime);

  onBeforeUpdate.Raise(*this);
  persistent_->RunUpdates(time_.deltaTime);
  scene_->RunUpdates(time_.deltaTime);
  persistent_->RunLateUpdates(time_.deltaTime);
  scene_->RunLateUpdates(time_.deltaTime);
  onBeforeRender.Raise(*this);
  EndOfFrame();
}

void Runtime::EndOfFrame() {
  persistent_->FlushDestroyed();
  scene_->FlushDestroyed();
  if (pendingScene_) {
    std::string name = std::move(*pendingScene_);
    // Cleared before the load, so a LoadScene call made by an Awake or an onSceneLoaded handler
    // stays queued for the next end of frame.
    pendingScene_.reset();
    LoadSceneNow(name);
  }
}

}  // namespace lf
