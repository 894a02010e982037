// Renderer input checks.
#include "platform/render/RendererChecks.h"

#include <string>

#include "platform/log/Log.h"

namespace lf {

// Turns unusable renderer input into one logged warning and a false result, and words the warnings
// about unknown handles. CheckImage first asks whether the image itself is valid, then passes its
// size on to CheckTargetSize, so textures and render targets obey the same limits.
// MissingHandleReport uses the same warning functions but remembers the ids it has reported.
bool CheckMeshData(const MeshData& data) {
  if (const auto error = data.Validate()) {
    Log::Warning("Renderer: mesh rejected (" + *error + ")");
    return false;
  }
  return true;
}

bool CheckMeshColors(std::size_t colors, std::size_t vertices) {
  if (colors == vertices) return true;
  Log::Warning("Renderer: mesh colours rejected (" + std::to_string(colors) + " colours for " +
               std::to_string(vertices) + " vertices)");
  return false;
}

bool CheckImage(const Image& image) {
  if (!image.valid()) {
    Log::Warning("Renderer: texture rejected (" + std::to_string(image.width) + " x " +
                 std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) + " bytes)");
    return false;
  }
  return CheckTargetSize(image.width, image.height);
}

bool CheckTargetSize(int width, int height) {
  // Both ends are allowed: 1 and MAX_TEXTURE_SIZE pass, 0 and MAX_TEXTURE_SIZE + 1 do not.
  if (width > 0 && height > 0 && width <= MAX_TEXTURE_SIZE && height <= MAX_TEXTURE_SIZE) return true;
  Log::Warning("Renderer: texture size " + std::to_string(width) + " x " + std::to_string(height) +
               " is outside 1.." + std::to_string(MAX_TEXTURE_SIZE));
  return false;
}

void WarnUnknownMesh(MeshHandle mesh, const char* operation) {
  Log::Warning(std::string("Renderer: ") + operation + " of unknown mesh " + std::to_string(mesh.id));
}

void WarnUnknownTexture(TextureHandle texture, const char* operation) {
  Log::Warning(std::string("Renderer: ") + operation + " of unknown texture " + std::to_string(texture.id));
}

void MissingHandleReport::Mesh(MeshHandle mesh) {
  // insert().second is true only for an id not yet in the set, so a bad draw repeated every frame
  // logs a single line.
  if (meshes_.insert(mesh.id).second) WarnUnknownMesh(mesh, "draw");
}

void MissingHandleReport::Texture(TextureHandle texture) {
  if (textures_.insert(texture.id).second) WarnUnknownTexture(texture, "draw");
}

}  // namespace lf
