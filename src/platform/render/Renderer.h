// The rendering service: creates meshes and textures, then draws whole RenderFrames.
#pragma once

#include <optional>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/FramePlan.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderHandles.h"

namespace lf {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
};

// A coarser stand-in for a mesh, drawn while one unit of the mesh's own space (scaled by the
// draw's largest axis) covers at most maxPixelsPerUnit pixels of the camera's target.
struct MeshDetailLevel {
  MeshHandle mesh;
  float maxPixelsPerUnit = 0.0f;
};

// Bad input (invalid mesh data, a wrong pixel count, a stale handle) is logged as a warning and
// answered with an empty handle or false; drawing with an unknown handle leaves that draw out
// (counted in RenderStats::missing). Resources live until destroyed or until the renderer goes.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual MeshHandle CreateMesh(const MeshData& data) = 0;
  // Replaces the whole mesh.
  virtual bool UpdateMesh(MeshHandle mesh, const MeshData& data) = 0;
  // Replaces only the vertex colours (one per vertex): the cheap path for recoloured bars and tiles.
  virtual bool UpdateMeshColors(MeshHandle mesh, std::span<const glm::vec4> colors) = 0;
  virtual void DestroyMesh(MeshHandle mesh) = 0;
  // Whether draws take coarser versions of meshes (SetMeshDetailLevels); back ends that draw no
  // pixels do not, so callers need not make them.
  virtual bool DrawsDetailLevels() const { return false; }
  // Gives a mesh coarser versions for draws that look small (a sphere a few pixels across needs
  // no 700 triangles), finest first with falling maxPixelsPerUnit; an empty list takes them away.
  // A draw of the mesh takes the coarsest level that still holds its size; its bounds stay the
  // mesh's own. The caller keeps owning the level meshes (a destroyed one is skipped); replacing
  // the mesh or its colours takes its levels away. False, with a warning, for an unknown mesh or
  // levels out of order; a back end that draws no detail levels ignores them.
  virtual bool SetMeshDetailLevels(MeshHandle mesh, std::span<const MeshDetailLevel> levels) {
    (void)mesh;
    (void)levels;
    return true;
  }

  virtual TextureHandle CreateTexture(const Image& image, const TextureOptions& options = {}) = 0;
  // Same or different size; the options stay.
  virtual bool UpdateTexture(TextureHandle texture, const Image& image) = 0;
  // A texture that cameras can draw into (Camera::target) and materials and quads can show.
  virtual TextureHandle CreateRenderTarget(glm::ivec2 size, const TextureOptions& options = {}) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  virtual std::optional<glm::ivec2> TextureSize(TextureHandle texture) const = 0;

  // Draws the frame: every camera (render-target cameras first), then the screen quads.
  virtual RenderStats Render(const RenderFrame& frame) = 0;
  // False when nothing of a frame is ever seen (the headless game's null renderer): presentation
  // may then leave the frame's draw lists empty. Resources are still created and kept.
  virtual bool WantsDrawLists() const { return true; }

  // The screen as the last Render left it (before the window swaps), top row first.
  virtual Image ReadPixels() = 0;
  // A render target's pixels as its cameras left them, top row first; nothing for an unknown
  // texture or one that is not a render target.
  virtual std::optional<Image> ReadTargetPixels(TextureHandle target) = 0;
};

}  // namespace lf
