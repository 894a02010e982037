/*
 * Gathers the listed components into a RenderFrame and passes it to the renderer. Components add
 * themselves when they are enabled, through the service the constructor installs, so one enabled
 * before that is not listed. Each frame first drops the entries of destroyed components, then
 * copies cameras, lights, meshes, particles and texts in that order, and finally raises
 * onBuildFrame. Primitive meshes are created on first use, shared by name and destroyed with the
 * scene, so the renderer must outlive it.
 */
#include "platform/render_nodes/RenderScene.h"

#include <algorithm>
#include <iterator>

#include "platform/render/PrimitiveMeshes.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/WorldText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {
namespace {

// IsPrimitive answers from this list and Primitive from PrimitiveData, so a new shape needs an
// entry in both. A name found only here would pass MeshRenderer's check and then yield no mesh.
constexpr std::string_view kPrimitiveNames[] = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};

// Builds the mesh of a primitive; the names are those in kPrimitiveNames.
std::optional<MeshData> PrimitiveData(std::string_view name) {
  if (name == "box") return BoxMesh();
  if (name == "sphere") return SphereMesh();
  if (name == "cylinder") return CylinderMesh();
  if (name == "capsule") return CapsuleMesh();
  if (name == "cone") return ConeMesh();
  if (name == "plane") return PlaneMesh();
  if (name == "quad") return QuadMesh();
  return std::nullopt;
}

}  // namespace

RenderScene::RenderScene(Runtime& runtime, Renderer& renderer) : runtime_(&runtime), renderer_(&renderer) {
  runtime.SetService<RenderScene>(this);
}

RenderScene::~RenderScene() {
  for (auto& [name, mesh] : primitives_) renderer_->DestroyMesh(mesh);
  for (const MeshHandle mesh : detailMeshes_) renderer_->DestroyMesh(mesh);
  // Cameras may live on, but their weak link to this scene ends with it, so their targets are
  // freed here. Clearing target_ keeps them from using a dead handle.
  for (Weak<CameraComponent>& camera : cameras_) {
    if (CameraComponent* c = camera.Get(); c && c->target_) {
      renderer_->DestroyTexture(c->target_);
      c->target_ = {};
    }
  }
  // The service is withdrawn only if it is still this object; another RenderScene may have taken
  // its place.
  if (Runtime* runtime = runtime_.Get(); runtime && runtime->Service<RenderScene>() == this) runtime->SetService<RenderScene>(nullptr);
}

bool RenderScene::IsPrimitive(std::string_view name) {
  return std::find(std::begin(kPrimitiveNames), std::end(kPrimitiveNames), name) != std::end(kPrimitiveNames);
}

MeshHandle RenderScene::Primitive(std::string_view name) {
  // The map's std::less<> lets a string_view be looked up without building a string.
  if (auto it = primitives_.find(name); it != primitives_.end()) return it->second;
  auto data = PrimitiveData(name);
  // An unknown name is not cached and gives an empty handle, which BuildFrame skips.
  if (!data) return {};
  MeshHandle handle = renderer_->CreateMesh(*data);
  primitives_.emplace(std::string(name), handle);
  // Round primitives far away or in small pictures are drawn with fewer triangles.
  if (!renderer_->DrawsDetailLevels()) return handle;
  std::vector<MeshDetailLevel> levels;
  for (const CoarserPrimitive& coarser : CoarserPrimitives(name)) {
    const MeshHandle level = renderer_->CreateMesh(coarser.data);
    // Callers only see the full mesh's handle, so the coarser ones are kept here for the
    // destructor.
    detailMeshes_.push_back(level);
    levels.push_back({level, coarser.maxPixelsPerUnit});
  }
  if (!levels.empty()) renderer_->SetMeshDetailLevels(handle, levels);
  return handle;
}

void RenderScene::BuildFrame(RenderFrame& frame, glm::ivec2 screenSize) {
  frame.Clear();
  frame.screenSize = screenSize;
  screenSize_ = screenSize;
  // The loops below use Get() without a null check, which holds only because dead entries are
  // removed first.
  PruneAll();

  for (const Weak<CameraComponent>& handle : cameras_) {
    CameraComponent* component = handle.Get();
    if (!component->isActiveAndEnabled()) continue;
    // The node's placement is written to a copy; the component's own camera keeps its settings.
    Camera camera = component->camera;
    camera.position = component->node().position();
    camera.rotation = component->node().rotation();
    camera.target = component->target_;
    // A camera without a target draws every frame and never reaches TakeRedraw. For the others
    // this call advances the interval, so building two frames counts as two.
    camera.redraw = !camera.target || component->TakeRedraw();
    frame.cameras.push_back(camera);
  }
  bool ambientSet = false;
  for (const Weak<LightComponent>& handle : lights_) {
    LightComponent* light = handle.Get();
    if (!light->isActiveAndEnabled()) continue;
    switch (light->type) {
      case LightType::Ambient:
        // The first ambient light replaces the frame's value and later ones add to it: 0.1 and 0.2
        // give 0.3. Without any, the frame's own value stays.
        frame.lighting.ambient = (ambientSet ? frame.lighting.ambient : glm::vec3(0.0f)) + light->color * light->intensity;
        ambientSet = true;
        break;
      case LightType::Directional:
        frame.lighting.directional.push_back({light->node().forward(), light->color, light->intensity});
        break;
      case LightType::Point:
        frame.lighting.points.push_back({light->node().position(), light->color, light->range, light->intensity});
        break;
    }
  }
  for (const Weak<MeshRenderer>& handle : meshes_) {
    MeshRenderer* renderer = handle.Get();
    if (!renderer->isActiveAndEnabled()) continue;
    MeshHandle mesh = renderer->meshHandle();
    if (!mesh) continue;
    frame.meshes.push_back({mesh, renderer->drawnMaterial(), renderer->node().localToWorld(), renderer->node().layer()});
  }
  for (const Weak<ParticleEmitter>& handle : emitters_) {
    ParticleEmitter* emitter = handle.Get();
    if (emitter->isActiveAndEnabled()) emitter->system.AppendTo(frame);
  }
  for (const Weak<WorldText>& handle : texts_) {
    WorldText* text = handle.Get();
    if (text->isActiveAndEnabled()) text->AppendTo(frame);
  }
  onBuildFrame.Raise(frame);
}

// This is the only place where entries leave the lists; disabled components stay listed.
void RenderScene::PruneAll() {
  Prune(cameras_);
  Prune(lights_);
  Prune(meshes_);
  Prune(emitters_);
  Prune(texts_);
}

// Like the components' own Join, this keeps a text that is enabled again from being listed twice.
void RenderScene::Join(WorldText& text) {
  if (std::none_of(texts_.begin(), texts_.end(), [&](const Weak<WorldText>& w) { return w.Get() == &text; })) {
    texts_.push_back(&text);
  }
}

RenderStats RenderScene::Render(glm::ivec2 screenSize) {
  if (renderer_->WantsDrawLists()) {
    BuildFrame(frame_, screenSize);
  } else {
    // Nothing is seen: no walk of the scene's draws. The screen size still follows (pointer rays
    // use it) and subscribers still get their call, on an empty frame.
    frame_.Clear();
    frame_.screenSize = screenSize;
    screenSize_ = screenSize;
    // TakeRedraw is not called on this path, so a camera's redraw request waits until frames are
    // built again.
    PruneAll();
    onBuildFrame.Raise(frame_);
  }
  return renderer_->Render(frame_);
}

}  // namespace lf
