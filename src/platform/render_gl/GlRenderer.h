// The OpenGL 3.3 core renderer: lit and unlit meshes, transparency sorted back to front, render
// targets, camera-facing sprites, texts and particles, and the screen's 2D pass.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FrameFences.h"
#include "platform/render/QuadBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererChecks.h"

namespace lf {

using GLuintAlias = unsigned int;  // GLuint, without the GL header here

class GlMesh;
class GlProgram;
class GlQuadStream;
class GlTexture;

class GlRenderer final : public Renderer {
 public:
  // Needs an OpenGL 3.3 core (or newer) context current on this thread for the renderer's whole
  // life. Nothing, with the reason in error, when the context is too old or a shader fails.
  static std::unique_ptr<GlRenderer> Create(std::string& error);

  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  MeshHandle CreateMesh(const MeshData& data) override;
  bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
  bool UpdateMeshColors(MeshHandle mesh, std::span<const glm::vec4> colors) override;
  void DestroyMesh(MeshHandle mesh) override;
  bool DrawsDetailLevels() const override { return true; }
  bool SetMeshDetailLevels(MeshHandle mesh, std::span<const MeshDetailLevel> levels) override;

  TextureHandle CreateTexture(const Image& image, const TextureOptions& options = {}) override;
  bool UpdateTexture(TextureHandle texture, const Image& image) override;
  TextureHandle CreateRenderTarget(glm::ivec2 size, const TextureOptions& options = {}) override;
  void DestroyTexture(TextureHandle texture) override;
  std::optional<glm::ivec2> TextureSize(TextureHandle texture) const override;

  RenderStats Render(const RenderFrame& frame) override;
  Image ReadPixels() override;
  std::optional<Image> ReadTargetPixels(TextureHandle target) override;

  // Waits until the GPU has finished every command (benchmarks time whole frames with it).
  void Finish();
  // Waits until every frame drawn so far is done: a frame's time measured after this is its
  // whole cost. Render waits on the previous frame's fence by itself, so frames never pile up.
  void WaitForFrames() { fences_->WaitForAll(); }
  const FrameFences& fences() const { return *fences_; }

  // The 3D pass's share of the screen's resolution, 0.25..1 (others are clamped). Below 1,
  // screen cameras draw into a smaller picture that is stretched over the screen; the screen
  // pass (texts, screens) stays at full resolution. Cameras into render targets are not scaled.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // The size the screen cameras draw at for a screen of this size.
  glm::ivec2 ScaledSize(glm::ivec2 screenSize) const;
  // Big draws lit by several point lights are drawn by cells of the screen, each with the lights
  // that reach it (on by default); the picture is the same either way.
  void SetLightCells(bool on) { lightCells_ = on; }
  // Lit program variants built so far (one per light count in use).
  int litVariantsBuilt() const;
  // "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
  const std::string& description() const { return description_; }

 private:
  struct Uniforms;
  struct LitVariant;
  class GlFences;
  GlRenderer();

  void RenderCamera(const RenderFrame& frame, const CameraPlan& plan, const Camera& camera, RenderStats& stats);
  void SetLights(const RenderFrame& frame, const CameraPlan& plan);
  // The program for these light counts, built on first use; nothing when it fails to build.
  LitVariant* Variant(int directionalLights, int pointLights, bool unlit, bool textured, bool doubleSided);
  void UseVariant(LitVariant& variant);
  void UseProgram(GLuintAlias program);
  void DrawMesh(const MeshDraw& draw, RenderStats& stats);
  // The mesh's coarsest detail level that holds its size in the current camera (scale: the draw's
  // largest axis), or the full mesh.
  const GlMesh& DetailFor(MeshHandle handle, const GlMesh& full, glm::vec3 center, float radius, float scale) const;
  // Draws a big mesh by cells of the viewport, each lit only by the lights that can reach into it;
  // false (nothing drawn) when the draw covers too few cells for that to pay.
  template <typename DrawWith>
  bool DrawInLightCells(glm::vec3 center, float radius, const int* touching, int touchingCount, DrawWith& drawWith);
  // The window-pixel rectangle (x0, y0, x1, y1; rows from the bottom) of the current viewport that
  // a sphere can cover; the whole viewport when it reaches behind the camera.
  glm::ivec4 SphereScreenRect(glm::vec3 center, float radius) const;
  void DrawScenePicture();
  void RenderScreenPass(const RenderFrame& frame, RenderStats& stats);
  void SetBlend(BlendMode blend);
  // The texture to sample for a draw: white (or the particle dot) for none or an unknown one.
  const GlTexture& TextureFor(TextureHandle texture, const GlTexture& fallback, RenderStats& stats);

  std::vector<std::unique_ptr<LitVariant>> variants_;  // by VariantIndex, null until built
  std::unique_ptr<GlProgram> quad_;
  std::unique_ptr<GlProgram> picture_;    // the scaled scene stretched over the screen
  std::unique_ptr<GlProgram> plainQuad_;  // untextured quads
  std::unique_ptr<GlFences> fenceApi_;
  std::unique_ptr<FrameFences> fences_;
  std::unique_ptr<GlTexture> sceneTarget_;  // the screen cameras' picture below full scale
  float renderScale_ = 1.0f;
  GLuintAlias currentProgram_ = 0;
  std::string variantError_;  // why the last variant failed to build
  std::vector<bool> variantFailed_;
  // The lights of the camera being drawn: directional ones, and its point lights in the shader's
  // form (xyz position, w 1 / range; colour x intensity).
  int cameraStamp_ = 0;
  glm::mat4 viewProjection_{1.0f};
  float pixelsPerUnitAtUnitDistance_ = 0.0f;
  bool perspective_ = true;
  glm::ivec4 viewportRect_{0};  // x0, y0, x1, y1 in window pixels, rows from the bottom
  bool lightCells_ = true;
  glm::vec3 ambient_{0.0f};
  int directionalCount_ = 0;
  glm::vec3 directionalDirections_[MAX_DIRECTIONAL_LIGHTS];
  glm::vec3 directionalColors_[MAX_DIRECTIONAL_LIGHTS];
  int cameraPointCount_ = 0;
  glm::vec4 cameraPointPositions_[MAX_POINT_LIGHTS];
  glm::vec3 cameraPointColors_[MAX_POINT_LIGHTS];
  float cameraPointRanges_[MAX_POINT_LIGHTS] = {};
  std::unique_ptr<Uniforms> uniforms_;
  std::unique_ptr<GlQuadStream> quads_;
  std::unique_ptr<GlTexture> white_;
  std::unique_ptr<GlTexture> dot_;
  std::unordered_map<MeshHandle, std::unique_ptr<GlMesh>> meshes_;
  std::unordered_map<MeshHandle, MeshBounds> bounds_;
  std::unordered_map<MeshHandle, std::vector<MeshDetailLevel>> detailLevels_;
  std::unordered_map<TextureHandle, std::unique_ptr<GlTexture>> textures_;
  std::uint32_t nextId_ = 1;
  glm::ivec2 screenSize_{0};
  std::string description_;
  MissingHandleReport missing_;
  bool reportedGlError_ = false;

  // Reused every frame so steady frames do not allocate.
  CameraPlan plan_;
  std::vector<QuadVertex> quadVertices_;
  struct QuadRange {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  std::vector<QuadRange> quadRanges_;
  std::vector<const GlTexture*> screenTextures_;
};

}  // namespace lf
