// The recording renderer.
#include "platform/render/NullRenderer.h"

#include <algorithm>
#include <cstring>

namespace lf {

namespace {

// Paints the clear colour over the part of the camera's viewport that lies inside the image.
// Render uses it for targets, ReadPixels for the screen.
void FillViewport(Image& image, const Camera& camera) {
  const glm::ivec4 area = camera.ViewportPixels({image.width, image.height});
  const glm::u8vec4 color = ToRgba8(camera.clearColor);
  // A viewport may reach past the edges: x = -10 with width 50 fills columns 0 to 39.
  const int left = std::max(area.x, 0), right = std::min(area.x + area.z, image.width);
  if (right <= left) return;
  std::uint32_t packed;
  // Copying the bytes in and out of one word keeps their r, g, b, a order on any machine.
  std::memcpy(&packed, &color, sizeof(packed));
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.w, image.height); ++y) {
    auto* row = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + left) * 4;
    for (int x = left; x < right; ++x, row += 4) std::memcpy(row, &packed, sizeof(packed));
  }
}

}  // namespace

MeshHandle NullRenderer::CreateMesh(const MeshData& data) {
  if (!CheckMeshData(data)) return {};
  // Meshes and textures share this counter, and destroying one does not give its number back, so
  // an old handle does not come to mean a newer resource.
  const MeshHandle handle{nextId_++};
  meshes_[handle] = {data, ComputeBounds(data.positions)};
  return handle;
}

bool NullRenderer::UpdateMesh(MeshHandle mesh, const MeshData& data) {
  const auto found = meshes_.find(mesh);
  if (found == meshes_.end()) {
    WarnUnknownMesh(mesh, "update");
    return false;
  }
  if (!CheckMeshData(data)) return false;
  // The bounds are replaced along with the data, because Render's culling uses the stored ones.
  // Rejected data returns earlier and leaves the old mesh in place.
  found->second = {data, ComputeBounds(data.positions)};
  return true;
}

bool NullRenderer::UpdateMeshColors(MeshHandle mesh, std::span<const glm::vec4> colors) {
  const auto found = meshes_.find(mesh);
  if (found == meshes_.end()) {
    WarnUnknownMesh(mesh, "recolour");
    return false;
  }
  if (!CheckMeshColors(colors.size(), found->second.data.vertexCount())) return false;
  // The bounds can stay, as they depend on positions alone.
  found->second.data.colors.assign(colors.begin(), colors.end());
  return true;
}

void NullRenderer::DestroyMesh(MeshHandle mesh) { meshes_.erase(mesh); }

TextureHandle NullRenderer::CreateTexture(const Image& image, const TextureOptions& options) {
  if (!CheckImage(image)) return {};
  const TextureHandle handle{nextId_++};
  textures_[handle] = {image, options, false};
  return handle;
}

bool NullRenderer::UpdateTexture(TextureHandle texture, const Image& image) {
  const auto found = textures_.find(texture);
  // A render target is refused like an unknown texture: its pixels come from the cameras that
  // clear it.
  if (found == textures_.end() || found->second.renderTarget) {
    WarnUnknownTexture(texture, "update");
    return false;
  }
  if (!CheckImage(image)) return false;
  found->second.image = image;
  return true;
}

TextureHandle NullRenderer::CreateRenderTarget(glm::ivec2 size, const TextureOptions& options) {
  if (!CheckTargetSize(size.x, size.y)) return {};
  const TextureHandle handle{nextId_++};
  textures_[handle] = {Image::Filled(size.x, size.y, glm::vec4(0.0f)), options, true};
  return handle;
}

void NullRenderer::DestroyTexture(TextureHandle texture) { textures_.erase(texture); }

std::optional<glm::ivec2> NullRenderer::TextureSize(TextureHandle texture) const {
  const auto found = textures_.find(texture);
  if (found == textures_.end()) return std::nullopt;
  return glm::ivec2(found->second.image.width, found->second.image.height);
}

bool NullRenderer::TextureKnown(TextureHandle texture) {
  // An empty handle means no texture, so it is not counted as missing.
  if (!texture || textures_.contains(texture)) return true;
  missing_.Texture(texture);
  return false;
}

RenderStats NullRenderer::Render(const RenderFrame& frame) {
  RenderStats stats;
  // The screen size is still kept, so ReadPixels returns a black picture of the right size.
  // lastFrame_ and lastStats_ are left as they were.
  if (mode_ == NullRendererMode::Discard) {
    screenClears_.clear();
    lastPlans_.clear();
    screenSize_ = frame.screenSize;
    ++framesRendered_;
    return stats;
  }
  // Returning nothing makes PlanCamera leave the draw out. The meshes_.at calls below depend on
  // that, since at throws for an unknown mesh.
  const MeshBoundsLookup boundsOf = [this](MeshHandle mesh) -> std::optional<MeshBounds> {
    const auto found = meshes_.find(mesh);
    if (found == meshes_.end()) {
      missing_.Mesh(mesh);
      return std::nullopt;
    }
    return found->second.bounds;
  };

  // The screen is painted only when read: headless runs never pay for a picture.
  screenClears_.clear();
  lastPlans_.clear();
  for (const std::size_t index : CameraOrder(frame)) {
    const Camera& camera = frame.cameras[index];
    glm::ivec2 size = frame.screenSize;
    if (camera.target) {
      const auto found = textures_.find(camera.target);
      // An ordinary texture named as a target counts as missing too; the camera is then neither
      // planned nor counted.
      if (found == textures_.end() || !found->second.renderTarget) {
        missing_.Texture(camera.target);
        ++stats.missing;
        continue;
      }
      // This must come before the clear, which would wipe the kept picture.
      if (!camera.redraw) continue;  // its picture stays as drawn last
      Image& image = found->second.image;
      size = {image.width, image.height};
      if (camera.clear == CameraClear::ColorAndDepth) FillViewport(image, camera);
    } else if (camera.clear == CameraClear::ColorAndDepth) {
      // The camera is copied, so ReadPixels can replay the clear after the caller's frame is gone.
      screenClears_.push_back(camera);
    }
    // Skipped cameras get no plan, so positions in lastPlans_ need not match those in
    // frame.cameras.
    if (size.x <= 0 || size.y <= 0) continue;

    // The reference holds only until the next emplace_back, which may move the plans.
    CameraPlan& plan = lastPlans_.emplace_back();
    PlanCamera(frame, index, size, boundsOf, plan);
    ++stats.cameras;
    stats.meshDraws += static_cast<int>(plan.opaque.size());
    stats.culled += plan.culled;
    stats.missing += plan.missing;
    for (const std::uint32_t draw : plan.opaque) {
      // Counted per camera: a mesh of 12 triangles seen by two cameras adds 24.
      stats.triangles += meshes_.at(frame.meshes[draw].mesh).data.triangleCount();
      if (!TextureKnown(frame.meshes[draw].material.texture)) ++stats.missing;
    }
    for (const PlannedDraw& draw : plan.transparent) {
      ++stats.transparentDraws;
      TextureHandle texture;
      switch (draw.kind) {
        case DrawKind::Mesh:
          // A see-through mesh counts both here and in transparentDraws, as plan.opaque does not
          // hold it.
          ++stats.meshDraws;
          stats.triangles += meshes_.at(frame.meshes[draw.index].mesh).data.triangleCount();
          texture = frame.meshes[draw.index].material.texture;
          break;
        case DrawKind::Sprite:
          texture = frame.sprites[draw.index].texture;
          break;
        case DrawKind::Text:
          texture = frame.texts[draw.index].texture;
          break;
        case DrawKind::Particles:
          stats.particles += static_cast<int>(frame.particles[draw.index].particles.size());
          texture = frame.particles[draw.index].texture;
          break;
      }
      if (!TextureKnown(texture)) ++stats.missing;
    }
  }
  for (const ScreenQuad& quad : frame.screenQuads) {
    ++stats.screenQuads;
    if (!TextureKnown(quad.texture)) ++stats.missing;
  }

  screenSize_ = frame.screenSize;
  // A full copy, because tests read the frame after Render has returned.
  lastFrame_ = frame;
  lastStats_ = stats;
  ++framesRendered_;
  return stats;
}

Image NullRenderer::ReadPixels() {
  Image screen = Image::Filled(std::max(screenSize_.x, 0), std::max(screenSize_.y, 0), glm::vec4(0, 0, 0, 1));
  // Clears are replayed in drawing order over opaque black, so where viewports overlap the later
  // camera's colour wins.
  for (const Camera& camera : screenClears_) FillViewport(screen, camera);
  return screen;
}

std::optional<Image> NullRenderer::ReadTargetPixels(TextureHandle target) {
  const auto found = textures_.find(target);
  // Ordinary textures give nothing here, though their pixels are held; FindTextureImage returns
  // those.
  if (found == textures_.end() || !found->second.renderTarget) return std::nullopt;
  return found->second.image;
}

const MeshData* NullRenderer::FindMesh(MeshHandle mesh) const {
  const auto found = meshes_.find(mesh);
  // The pointer stays good while other meshes are added, but ends when this one is destroyed.
  return found == meshes_.end() ? nullptr : &found->second.data;
}

const Image* NullRenderer::FindTextureImage(TextureHandle texture) const {
  const auto found = textures_.find(texture);
  return found == textures_.end() ? nullptr : &found->second.image;
}

}  // namespace lf
