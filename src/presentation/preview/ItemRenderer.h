// Draws items' preview models into the screens' pictures: one per game, kept across scene loads.
// Each model is made once from the item's preview template, under this renderer on its own layer,
// kept switched off, and drawn only by the picture's camera in the frame after Render asks for
// it. A render target keeps its picture until it is asked again, so a picture costs one draw.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "items/catalogue/ItemPreviewRenderer.h"
#include "platform/events/Event.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class Node;
class Runtime;
struct RenderFrame;

class ItemRenderer : public Component, public ItemPreviewRenderer {
 public:
  static constexpr int LAYER = 11;  // the layer only the pictures' cameras see
  static constexpr const char* NAME = "ItemRenderer";

  // The picture's camera relative to this node: where it stands and the point it looks at.
  glm::vec3 cameraPosition{0.0f, 0.0f, -2.0f};
  glm::vec3 cameraTarget{0.0f};
  float fieldOfView = 30.0f;
  // Above 0, the camera keeps its direction but moves to frame each model: the sphere around the
  // model fills this share of the picture's height, so a potion reads as well as a breastplate.
  float fitModel = 0.0f;
  float nearPlane = 0.1f;
  float farPlane = 10.0f;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 0.0f};
  // The light near the camera that shows the model's shape; ambient light comes from the scene.
  glm::vec3 lightOffset{-1.0f, 1.5f, -2.0f};
  float lightIntensity = 1.5f;
  // Pictures asked in the same frame are drawn this far apart, so no camera sees another's model.
  float spacing = 100.0f;
  // Where the pictures are drawn, away from the scene (the picture's light must not reach it).
  glm::vec3 pictureOffset{0.0f, -1000.0f, 0.0f};

  // The one instance: the living one, or a new one from the template "ItemRenderer" (a plain one
  // without the template), moved to the persistent root. nullptr without a render service.
  static ItemRenderer* Find(Runtime& runtime);

  // Logs "No preview view [name]" and leaves the texture as it is for an item without a preview
  // model; an empty texture draws nothing.
  void Render(const ItemConfig& item, TextureHandle texture) override;
  // The model kept for an item's preview template, or nullptr before it was first drawn.
  Node* Model(const std::string& view) const;
  // Pictures asked for and not yet drawn.
  std::size_t pending() const { return requests_.size(); }

  // "cameraPosition", "cameraTarget", "lightOffset" ({x, y, z}), "fieldOfView", "fitModel",
  // "nearPlane", "farPlane", "clearColor", "lightIntensity", "spacing", "pictureOffset".
  void Configure(const ComponentConfig& config) override;

 protected:
  void Awake() override;

 private:
  struct Request {
    Weak<Node> model;
    TextureHandle texture;
  };

  Node* ModelFor(const ItemConfig& item);
  void AppendPictures(RenderFrame& frame);

  std::unordered_map<std::string, Weak<Node>> models_;
  std::vector<Request> requests_;
  bool subscribed_ = false;
};

}  // namespace lf
