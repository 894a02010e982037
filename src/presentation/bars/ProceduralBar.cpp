/*
 * Keeps a bar's mesh, its colour list and its renderer handle in step. Awake builds and uploads
 * everything through RebuildMesh, later SetProgress calls send colours alone, and OnDestroy gives
 * the handle back. BuildMesh and Recolor supply what differs between the kinds of bar.
 */
#include "presentation/bars/ProceduralBar.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"

namespace lf {

Renderer* ProceduralBar::renderer() const {
  RenderScene* scene = runtime().Service<RenderScene>();
  return scene ? &scene->renderer() : nullptr;
}

MeshRenderer* ProceduralBar::meshRenderer() {
  if (!meshRenderer_) {
    meshRenderer_ = node().GetComponent<MeshRenderer>();
    if (!meshRenderer_) meshRenderer_ = node().AddComponent<MeshRenderer>();
  }
  return meshRenderer_.Get();
}

void ProceduralBar::Awake() { RebuildMesh(); }

void ProceduralBar::OnDestroy() {
  if (Renderer* target = renderer(); target && handle_) target->DestroyMesh(handle_);
  handle_ = {};
}

void ProceduralBar::RebuildMesh() {
  mesh_ = BuildMesh();
  // The colour cache follows the mesh it was read from, so a rebuild with another segment count
  // gets a cache of the right length.
  colors_ = mesh_.colors;
  Renderer* target = renderer();
  if (target) {
    if (handle_ && !target->UpdateMesh(handle_, mesh_)) {
      target->DestroyMesh(handle_);
      // Cleared so that the next step creates a new mesh instead of going on with the destroyed
      // handle.
      handle_ = {};
    }
    if (!handle_) handle_ = target->CreateMesh(mesh_);
    if (!handle_) Log::Info("Bar mesh of " + node().name() + " could not be built");
  }
  if (MeshRenderer* shown = meshRenderer(); shown && handle_) shown->SetMesh(handle_);
  built_ = true;
  // The fresh mesh is all in its filled colour, so the stored progress has to be painted on again.
  Recolor(progress_, colors_);
  if (target && handle_) target->UpdateMeshColors(handle_, colors_);
}

void ProceduralBar::SetProgress(float progress) {
  // A NaN has no order, so it is caught before the clamp; otherwise it could reach the cast to int
  // in the kinds' Recolor.
  const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
  if (built_ && clamped == progress_) return;  // a bar set every frame re-sends nothing
  progress_ = clamped;
  if (!built_) return;  // Awake shows it
  Recolor(progress_, colors_);
  if (Renderer* target = renderer(); target && handle_) target->UpdateMeshColors(handle_, colors_);
}

}  // namespace lf
