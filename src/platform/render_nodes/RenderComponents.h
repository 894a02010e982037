// Scene components that the renderer draws: meshes, lights, cameras and particle emitters.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderHandles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Weak.h"

namespace lf {

class CameraComponent;
class ComponentRegistry;
class RenderScene;

// A mesh drawn at its node's world placement: a primitive by name, or a mesh set from code.
class MeshRenderer : public Component {
 public:
  std::string mesh = "box";
  Material material;

  // A mesh made by code (procedural meshes); the renderer keeps ownership with the caller.
  void SetMesh(MeshHandle handle) { custom_ = handle; }
  MeshHandle meshHandle() const;
  // Shows what a camera draws into its render target (a picture on a board, a map).
  void SetTextureCamera(class CameraComponent* camera);
  // The material as drawn this frame (with the camera's picture when one is set).
  Material drawnMaterial() const;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;

 private:
  MeshHandle custom_;
  mutable MeshHandle primitive_;
  Weak<CameraComponent> textureCamera_;
};

enum class LightType { Ambient, Directional, Point };

// A light; a directional light shines along its node's forward axis.
class LightComponent : public Component {
 public:
  LightType type = LightType::Point;
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
};

// A camera at its node's placement; with a render-target size it draws into a texture.
class CameraComponent : public Component {
 public:
  Camera camera;
  std::optional<glm::ivec2> targetSize;
  // For a camera with a render target: frames from one picture to the next (1: every frame;
  // 0: only when RequestRedraw asks). Pictures that change slowly (a map, a portrait) need not
  // be drawn every frame.
  int redrawInterval = 1;

  // The texture it draws into (after it first became active), or none for the screen.
  TextureHandle targetTexture() const { return target_; }
  // The next frame draws the picture whatever the interval (its subject changed).
  void RequestRedraw() { redrawRequested_ = true; }

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class RenderScene;
  // Whether this frame draws the picture; counts the frames in between.
  bool TakeRedraw();
  TextureHandle target_;
  Weak<RenderScene> scene_;
  bool redrawRequested_ = true;  // the first picture
  int framesSinceRedraw_ = 0;
};

// A particle system that moves with its node; "playOnAwake" starts it when it becomes active.
class ParticleEmitter : public Component {
 public:
  ParticleSystem system;
  bool playOnAwake = true;

  void Configure(const ComponentConfig& config) override;

 protected:
  void OnEnable() override;
  void LateUpdate(float deltaTime) override;
};

// "MeshRenderer", "Light", "Camera", "ParticleEmitter", "WorldText".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace lf
