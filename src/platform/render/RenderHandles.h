// Small typed handles to renderer resources (meshes, textures); 0 means "none".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace lf {

// A handle names a resource of one renderer. Ids are never reused, so a handle kept after its
// resource was destroyed is recognised as stale instead of silently naming a newer resource.
template <typename Tag>
struct RenderHandle {
  std::uint32_t id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(RenderHandle, RenderHandle) = default;
};

using MeshHandle = RenderHandle<struct MeshHandleTag>;
using TextureHandle = RenderHandle<struct TextureHandleTag>;

}  // namespace lf

template <typename Tag>
struct std::hash<lf::RenderHandle<Tag>> {
  std::size_t operator()(lf::RenderHandle<Tag> handle) const noexcept {
    return std::hash<std::uint32_t>()(handle.id);
  }
};
