// What the renderer draws, read from the scene: the mesh renderers, lights, cameras and particle
// emitters of the live scenes become one RenderFrame per frame. Presentation only reads the scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Weak.h"

namespace lf {

class CameraComponent;
class LightComponent;
class MeshRenderer;
class ParticleEmitter;
class Runtime;
class WorldText;

class RenderScene : public Trackable {
 public:
  // Installs itself as the runtime's RenderScene service; renderer is the back end (GL or null).
  RenderScene(Runtime& runtime, Renderer& renderer);
  ~RenderScene();
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  Renderer& renderer() const { return *renderer_; }

  // A shared mesh of the primitive library: "box" (1 m cube), "sphere" (0.5 m radius),
  // "cylinder" and "capsule" (0.5 m radius, 2 m tall), "cone" (0.5 m radius, 1 m tall),
  // "plane" (10 × 10 m, facing up), "quad" (1 × 1 m, facing -Z). Nothing for another name.
  MeshHandle Primitive(std::string_view name);
  static bool IsPrimitive(std::string_view name);

  // The frame of what is live now, for a screen of that size.
  void BuildFrame(RenderFrame& frame, glm::ivec2 screenSize);
  // Builds the frame and draws it; for a renderer that wants no draw lists (WantsDrawLists) the
  // frame stays empty but for what onBuildFrame's subscribers add.
  RenderStats Render(glm::ivec2 screenSize);
  // The screen size of the last frame built (for pointer rays between frames).
  glm::ivec2 screenSize() const { return screenSize_; }

  // Raised while a frame is built, after the scene's draws: screens add their quads here.
  Event<RenderFrame&> onBuildFrame;

 private:
  friend class CameraComponent;
  friend class LightComponent;
  friend class MeshRenderer;
  friend class ParticleEmitter;
  friend class WorldText;
  void Join(WorldText& text);
  void PruneAll();

  template <typename T>
  static void Prune(std::vector<Weak<T>>& list) {
    std::erase_if(list, [](const Weak<T>& item) { return !item; });
  }

  Weak<Runtime> runtime_;  // the service may outlive the runtime at shutdown
  Renderer* renderer_;
  std::map<std::string, MeshHandle, std::less<>> primitives_;
  std::vector<MeshHandle> detailMeshes_;  // the primitives' coarser versions
  std::vector<Weak<MeshRenderer>> meshes_;
  std::vector<Weak<LightComponent>> lights_;
  std::vector<Weak<CameraComponent>> cameras_;
  std::vector<Weak<ParticleEmitter>> emitters_;
  std::vector<Weak<WorldText>> texts_;
  RenderFrame frame_;
  glm::ivec2 screenSize_{0};
};

}  // namespace lf
