// What each camera of a frame draws and in which order, worked out without a GPU, so every back
// end (and the tests) agree on camera order, layer masks, culling, sorting and light choice.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/RenderFrame.h"

namespace lf {

// A sphere around a mesh in its own space.
struct MeshBounds {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

MeshBounds ComputeBounds(const std::vector<glm::vec3>& positions);

// The bounds of a mesh the back end knows, or nothing for an unknown or destroyed mesh (whose
// draws are then left out).
using MeshBoundsLookup = std::function<std::optional<MeshBounds>(MeshHandle)>;

enum class DrawKind { Mesh, Sprite, Text, Particles };

struct PlannedDraw {
  DrawKind kind = DrawKind::Mesh;
  std::uint32_t index = 0;  // into the frame's list of that kind
  float depth = 0.0f;       // distance along the camera's forward axis
};

struct CameraPlan {
  std::size_t camera = 0;            // index into frame.cameras
  glm::ivec2 targetSize{0};          // pixels of the screen or of the render target
  std::vector<std::uint32_t> opaque; // mesh draws, near to far by the far side of their bounds
                                     // (big grounds after what stands on them: cheaper depth tests)
  std::vector<PlannedDraw> transparent;  // far to near, so nearer ones blend over farther ones
  std::vector<std::uint32_t> pointLights;  // into frame.lighting.points, nearest first
  int culled = 0;                    // mesh draws outside the view
  int missing = 0;                   // mesh draws whose mesh the back end does not know
};

// Cameras into render targets first (their textures may be shown by later cameras and the
// screen pass), then screen cameras; within each group by order, then by list position.
std::vector<std::size_t> CameraOrder(const RenderFrame& frame);

// Plans one camera. targetSize is the size of what it draws into (the screen or its render
// target); out's lists are reused to avoid allocating every frame.
void PlanCamera(const RenderFrame& frame, std::size_t camera, glm::ivec2 targetSize,
                const MeshBoundsLookup& boundsOf, CameraPlan& out);

// Counts of what one Render call did, for tests, benchmarks and a debug overlay.
struct RenderStats {
  int cameras = 0;
  int meshDraws = 0;      // drawn, after culling
  int culled = 0;
  int missing = 0;        // draws naming unknown meshes or textures
  int transparentDraws = 0;
  int particles = 0;
  int screenQuads = 0;
  int drawCalls = 0;      // GPU draw calls (0 for the null renderer)
  std::size_t triangles = 0;
};

}  // namespace lf
