// The OpenGL 3.3 core renderer: lit and unlit meshes, transparency sorted back to front, render
// targets, camera-facing sprites, texts and particles, and the screen's 2D pass.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/QuadBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererChecks.h"

namespace lf {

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
  // "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
  const std::string& description() const { return description_; }

 private:
  struct Uniforms;
  GlRenderer();

  void RenderCamera(const RenderFrame& frame, const CameraPlan& plan, const Camera& camera, RenderStats& stats);
  void SetLights(const RenderFrame& frame, const CameraPlan& plan);
  void DrawMesh(const MeshDraw& draw, RenderStats& stats);
  void RenderScreenPass(const RenderFrame& frame, RenderStats& stats);
  void SetBlend(BlendMode blend);
  // The texture to sample for a draw: white (or the particle dot) for none or an unknown one.
  const GlTexture& TextureFor(TextureHandle texture, const GlTexture& fallback, RenderStats& stats);

  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> quad_;
  std::unique_ptr<Uniforms> uniforms_;
  std::unique_ptr<GlQuadStream> quads_;
  std::unique_ptr<GlTexture> white_;
  std::unique_ptr<GlTexture> dot_;
  std::unordered_map<MeshHandle, std::unique_ptr<GlMesh>> meshes_;
  std::unordered_map<MeshHandle, MeshBounds> bounds_;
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
