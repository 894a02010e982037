// The item pictures' renderer.
#include "presentation/preview/ItemRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "items/catalogue/ItemConfig.h"
#include "platform/layers/LayerMask.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderFrame.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "presentation/preview/PreviewDraws.h"

namespace lf {

// Queues requests for item pictures and turns them into mesh draws, cameras and lights when the
// next frame is built. Render gets the item's switched-off model from ModelFor and stores it with
// the texture; AppendPictures, called by the event Awake subscribes to, gives each request its own
// place in the world and then empties the queue. Find returns the remembered or existing renderer
// before it makes one. Models are kept by item name through weak references, so one that has been
// destroyed is made again when next asked for.
ItemRenderer* ItemRenderer::Find(Runtime& runtime) {
  Weak<ItemRenderer>& remembered = runtime.Remembered<ItemRenderer>();
  if (ItemRenderer* instance = remembered.Get(); instance && !instance->destroying()) return instance;
  ItemRenderer* instance = runtime.FindComponent<ItemRenderer>(true);
  if (!instance || instance->destroying()) {
    if (!runtime.Service<RenderScene>()) return nullptr;
    Node* node = runtime.resources().Exists(std::string("templates/") + NAME) ? runtime.Instantiate(NAME) : nullptr;
    if (!node) node = runtime.scene().CreateNode(NAME);
    node->SetName(NAME);
    runtime.DontDestroyOnLoad(*node);
    instance = node->GetComponent<ItemRenderer>();
    if (!instance) instance = node->AddComponent<ItemRenderer>();
  }
  remembered = instance;
  return instance;
}

void ItemRenderer::Awake() {
  if (subscribed_) return;
  if (RenderScene* scene = runtime().Service<RenderScene>()) {
    Track(scene->onBuildFrame.Subscribe([this](RenderFrame& frame) { AppendPictures(frame); }));
    subscribed_ = true;
  }
}

// Looks up by item name, the key ModelFor stores under. A model destroyed since then also gives
// nullptr.
Node* ItemRenderer::Model(const std::string& name) const {
  const auto found = models_.find(name);
  return found == models_.end() ? nullptr : found->second.Get();
}

Node* ItemRenderer::ModelFor(const ItemConfig& item) {
  if (Node* kept = Model(item.name)) return kept;
  const PreviewSettings& preview = item.preview;
  Node* model = runtime().Instantiate(preview.view, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &node());
  if (!model) return nullptr;
  model->SetLocalPosition(preview.position);
  // Cleared first, so the configured rotation starts from none and not from the template's own.
  model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  model->Rotate(preview.rotation);
  model->SetLocalScale(preview.scale);
  SetLayerInTree(*model, LAYER);
  // Kept off: only the picture's own camera draws it, from AppendPictures.
  model->SetActive(false);
  models_[item.name] = model;
  return model;
}

void ItemRenderer::Render(const ItemConfig& item, TextureHandle texture) {
  if (item.preview.view.empty()) {
    Log::Info("No preview view [" + item.name + "]");
    return;
  }
  if (!texture) return;
  Awake();  // a renderer made before the render service existed subscribes now
  Node* model = ModelFor(item);
  // Nothing was stored for a model that could not be made, so the next Render tries again.
  if (!model) return;
  // A newer request for the same picture replaces the older one.
  std::erase_if(requests_, [texture](const Request& request) { return request.texture == texture; });
  requests_.push_back({model, texture});
}

void ItemRenderer::AppendPictures(RenderFrame& frame) {
  for (std::size_t k = 0; k < requests_.size(); ++k) {
    // A model destroyed while waiting is skipped, and its texture is not drawn to. The others keep
    // their places, since k still counts it.
    const Node* model = requests_[k].model.Get();
    if (!model) continue;
    // With the defaults, the third request (k = 2) is drawn at a shift of (200, -1000, 0). Model,
    // camera and light all get the same shift, so the picture does not depend on its place in the
    // queue.
    const glm::vec3 shift = pictureOffset + glm::vec3(spacing * static_cast<float>(k), 0.0f, 0.0f);
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), shift);
    AppendMeshDraws(*model, place, LAYER, frame);
    Camera camera;
    camera.fieldOfView = fieldOfView;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    camera.clearColor = clearColor;
    camera.layerMask = LayerBit(LAYER);
    camera.target = requests_[k].texture;
    const glm::vec3 configuredEye = node().TransformPoint(cameraPosition) + shift;
    const glm::vec3 configuredTarget = node().TransformPoint(cameraTarget) + shift;
    glm::vec3 eye = configuredEye;
    glm::vec3 target = configuredTarget;
    float scale = 1.0f;  // of the light's offset and reach, with the camera's distance
    const float configuredDistance = glm::length(configuredEye - configuredTarget);
    // With fitModel at 0 the bounds are not measured. A model without meshes or size, or a
    // configured eye lying on its target, also keeps the configured camera, which avoids dividing
    // by zero below.
    if (const std::optional<ModelSphere> sphere = fitModel > 0.0f ? ModelBounds(*model) : std::nullopt;
        sphere && sphere->radius > 0.0f && configuredDistance > 0.0f) {
      // The distance at which the sphere spans fitModel of the view's height.
      const float halfView = std::tan(glm::radians(fieldOfView) * 0.5f) * fitModel;
      // With a field of view of 30, fitModel 0.8 and radius 1, halfView is about 0.214 and the
      // distance about 4.67. The lower limit keeps the result finite when halfView is near zero.
      const float distance = sphere->radius / std::max(halfView, 1e-3f);
      target = sphere->center + shift;
      // Keeps the configured direction and changes only the length: from a configured distance of
      // 2 to 4.67, scale is about 2.33.
      eye = target + (configuredEye - configuredTarget) * (distance / configuredDistance);
      scale = distance / configuredDistance;
      // Moves the near plane in for a small model: at a distance of 0.1 it becomes 0.05, so the
      // camera does not cut the model away.
      camera.nearPlane = std::min(nearPlane, distance * 0.5f);
      // The sphere ends at distance + radius, so this leaves one more radius behind it.
      camera.farPlane = std::max(farPlane, distance + sphere->radius * 2.0f);
    }
    camera.LookAt(eye, target);
    frame.cameras.push_back(camera);
    // The light's offset from the target grows with the camera's distance, so small and large
    // models are lit from the same angle.
    const glm::vec3 light = target + (node().TransformPoint(lightOffset) + shift - configuredTarget) * scale;
    frame.lighting.points.push_back({light, glm::vec3(1.0f), glm::length(lightOffset) * 3.0f * scale, lightIntensity});
  }
  // Each request is drawn in one frame only; a picture that should change has to be asked for
  // again.
  requests_.clear();
}

void ItemRenderer::Configure(const ComponentConfig& config) {
  const JsonReader& f = config.fields();
  cameraPosition = f.Vector3("cameraPosition", cameraPosition);
  cameraTarget = f.Vector3("cameraTarget", cameraTarget);
  lightOffset = f.Vector3("lightOffset", lightOffset);
  fieldOfView = f.Float("fieldOfView", fieldOfView);
  fitModel = f.Float("fitModel", fitModel);
  nearPlane = f.Float("nearPlane", nearPlane);
  farPlane = f.Float("farPlane", farPlane);
  clearColor = f.Color("clearColor", clearColor);
  lightIntensity = f.Float("lightIntensity", lightIntensity);
  spacing = f.Float("spacing", spacing);
  pictureOffset = f.Vector3("pictureOffset", pictureOffset);
}

}  // namespace lf
