// Input checks and their warnings, shared by every renderer back end so they report alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderHandles.h"

namespace lf {

constexpr int MAX_TEXTURE_SIZE = 8192;

// Each logs one warning line and returns false when the input cannot be used.
bool CheckMeshData(const MeshData& data);
bool CheckMeshColors(std::size_t colors, std::size_t vertices);
bool CheckImage(const Image& image);
bool CheckTargetSize(int width, int height);
void WarnUnknownMesh(MeshHandle mesh, const char* operation);
void WarnUnknownTexture(TextureHandle texture, const char* operation);

// Reports each unknown handle met while drawing once, instead of once per frame.
class MissingHandleReport {
 public:
  void Mesh(MeshHandle mesh);
  void Texture(TextureHandle texture);

 private:
  std::unordered_set<std::uint32_t> meshes_;
  std::unordered_set<std::uint32_t> textures_;
};

}  // namespace lf
