// A renderer that draws nothing and records what it was given: the headless back end and the
// tests' window into what presentation code asked to draw.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/Renderer.h"
#include "platform/render/RendererChecks.h"

namespace lf {

// Record keeps every frame for the tests (lastFrame, lastPlans, lastStats); Discard is the headless
// game's back end, of which nobody takes a picture: it asks for no draw lists and plans nothing.
enum class NullRendererMode { Record, Discard };

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(NullRendererMode mode = NullRendererMode::Record) : mode_(mode) {}

  MeshHandle CreateMesh(const MeshData& data) override;
  bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
  bool UpdateMeshColors(MeshHandle mesh, std::span<const glm::vec4> colors) override;
  void DestroyMesh(MeshHandle mesh) override;

  TextureHandle CreateTexture(const Image& image, const TextureOptions& options = {}) override;
  bool UpdateTexture(TextureHandle texture, const Image& image) override;
  TextureHandle CreateRenderTarget(glm::ivec2 size, const TextureOptions& options = {}) override;
  void DestroyTexture(TextureHandle texture) override;
  std::optional<glm::ivec2> TextureSize(TextureHandle texture) const override;

  // Plans every camera as a GPU back end would and counts the result; draws nothing. Discarding,
  // only counts the frame.
  RenderStats Render(const RenderFrame& frame) override;
  bool WantsDrawLists() const override { return mode_ == NullRendererMode::Record; }
  // The screen filled with each colour-clearing screen camera's clear colour over its viewport.
  Image ReadPixels() override;
  // The render target filled likewise by the cameras that drew into it.
  std::optional<Image> ReadTargetPixels(TextureHandle target) override;

  // What the renderer holds, for tests: nothing for unknown handles.
  const MeshData* FindMesh(MeshHandle mesh) const;
  const Image* FindTextureImage(TextureHandle texture) const;
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }

  const RenderFrame& lastFrame() const { return lastFrame_; }
  const RenderStats& lastStats() const { return lastStats_; }
  // The plans of the last frame's cameras, in drawing order.
  const std::vector<CameraPlan>& lastPlans() const { return lastPlans_; }
  std::uint64_t framesRendered() const { return framesRendered_; }

 private:
  struct MeshRecord {
    MeshData data;
    MeshBounds bounds;
  };
  struct TextureRecord {
    Image image;  // the pixels given, or the clear colour drawn into a render target
    TextureOptions options;
    bool renderTarget = false;
  };

  bool TextureKnown(TextureHandle texture);

  NullRendererMode mode_;
  std::uint32_t nextId_ = 1;
  std::unordered_map<MeshHandle, MeshRecord> meshes_;
  std::unordered_map<TextureHandle, TextureRecord> textures_;
  RenderFrame lastFrame_;
  glm::ivec2 screenSize_{0};
  std::vector<Camera> screenClears_;  // colour-clearing screen cameras of the last frame, in order
  RenderStats lastStats_;
  std::vector<CameraPlan> lastPlans_;
  std::uint64_t framesRendered_ = 0;
  MissingHandleReport missing_;
};

}  // namespace lf
