// The OpenGL renderer: resources, camera passes and the screen pass.
#include "platform/render_gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/log/Log.h"
#include "platform/render_gl/GlMesh.h"
#include "platform/render_gl/GlProgram.h"
#include "platform/render_gl/GlQuadStream.h"
#include "platform/render_gl/GlShaderSources.h"
#include "platform/render_gl/GlTexture.h"

namespace lf {

// Draws a RenderFrame with OpenGL: the cameras, then the scaled scene picture if one was drawn,
// then the screen quads. RenderCamera stores its camera's matrix, viewport and lights in members
// that DrawMesh, DetailFor, UseVariant and SphereScreenRect read, so these hold good only while
// that camera is being drawn. Variant builds lit programs on demand for fixed light counts and
// keeps them. Resources live in maps keyed by handles, and a draw looks them up anew. An OpenGL
// context must be current from Create onwards.
struct GlRenderer::Uniforms {
  GLint quadViewProjection, quadTexture;
  GLint pictureViewProjection, pictureTexture;
  GLint plainQuadViewProjection;
};

// One build of the lit program for fixed light counts, with its uniform locations.
struct GlRenderer::LitVariant {
  explicit LitVariant(GlProgram built) : program(std::move(built)) {}
  GlProgram program;
  int directional = 0;
  int points = 0;
  bool textured = false;
  GLint viewProjection = -1, model = -1, normalMatrix = -1, uvTransform = -1, color = -1, texture = -1;
  GLint ambient = -1, directionalDirection = -1, directionalColor = -1, pointPosition = -1, pointColor = -1;
  int cameraStamp = -1;  // the camera whose uniforms this program holds
};

// Fences through glFenceSync; a driver that gives none makes FrameFences finish instead.
class GlRenderer::GlFences final : public FenceApi {
 public:
  // The sync object's pointer travels as a plain number, so FenceApi needs no OpenGL types. A
  // driver that gives no fence yields 0 here.
  std::uint64_t Insert() override {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return reinterpret_cast<std::uint64_t>(fence);
  }
  // Blocks until the GPU has passed the fence, then deletes it. The wait runs in slices of 0.1 s
  // and starts again after each timeout, so it has no upper limit. If the wait itself fails,
  // glFinish takes its place, and the caller can still count on the earlier commands being done.
  void WaitAndDelete(std::uint64_t id) override {
    GLsync fence = reinterpret_cast<GLsync>(id);
    // The first wait flushes, because a fence still sitting in an unflushed command queue might
    // never be signalled.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    constexpr GLuint64 SLICE_NS = 100'000'000;
    for (;;) {
      const GLenum result = glClientWaitSync(fence, flags, SLICE_NS);
      if (result != GL_TIMEOUT_EXPIRED) {
        if (result == GL_WAIT_FAILED) glFinish();
        break;
      }
      flags = 0;  // flushed once is enough
    }
    glDeleteSync(fence);
  }
  void Finish() override { glFinish(); }
};

namespace {

// The light counts lit programs are built for; a draw takes the smallest that holds its lights.
constexpr int DIRECTIONAL_VARIANTS[] = {0, 1, 2, 4};
constexpr int POINT_VARIANTS[] = {0, 1, 2, 4, 8, 16};
constexpr int DIRECTIONAL_VARIANT_COUNT = 4;
constexpr int POINT_VARIANT_COUNT = 6;
// Per surface kind (untextured or textured, one side or both): the unlit one and the lit ones.
constexpr std::size_t VARIANTS_PER_SURFACE = 1 + DIRECTIONAL_VARIANT_COUNT * POINT_VARIANT_COUNT;
// A quarter of the width and of the height leaves a sixteenth of the pixels.
constexpr float MIN_RENDER_SCALE = 0.25f;
// Big draws reached by at least this many lights are drawn by cells of a grid this size.
constexpr int LIGHT_CELL_MIN_LIGHTS = 3;
constexpr int LIGHT_CELL_COLUMNS = 5;
constexpr int LIGHT_CELL_ROWS = 4;
// VariantSlot falls back to the last entry, so that entry must hold the largest light count. It
// must not be larger either: the arrays uploaded to a variant have MAX_DIRECTIONAL_LIGHTS and
// MAX_POINT_LIGHTS entries, and a bigger variant would read past their ends.
static_assert(DIRECTIONAL_VARIANTS[DIRECTIONAL_VARIANT_COUNT - 1] == MAX_DIRECTIONAL_LIGHTS);
static_assert(POINT_VARIANTS[POINT_VARIANT_COUNT - 1] == MAX_POINT_LIGHTS);

// Index of the first count that is large enough, which is the smallest one because the tables
// rise. With {0, 1, 2, 4, 8, 16}, a need for 3 gives slot 3 (4 lights) and a need for 5 gives slot
// 4 (8 lights). A need above the last entry gives the last slot.
template <std::size_t N>
int VariantSlot(const int (&counts)[N], int needed) {
  for (std::size_t i = 0; i < N; ++i) {
    if (counts[i] >= needed) return static_cast<int>(i);
  }
  return static_cast<int>(N) - 1;
}

// The lengths of the matrix's first three columns are its scales along the mesh's own axes. Taking
// the largest keeps a scaled bounding sphere big enough: scales of 2, 1 and 3 give 3.
float MaxScale(const glm::mat4& world) {
  return std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                   glm::length(glm::vec3(world[2]))});
}

// A soft round spot: the look of a particle without a texture of its own.
Image ParticleDot() {
  constexpr int SIZE = 32;
  Image image = Image::Filled(SIZE, SIZE, glm::vec4(1.0f));
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      // Pixel centres mapped to -1..1 on both axes, so the spot is centred between the four middle
      // pixels.
      const glm::vec2 offset((x + 0.5f) / SIZE * 2.0f - 1.0f, (y + 0.5f) / SIZE * 2.0f - 1.0f);
      const float fade = std::clamp(1.0f - glm::length(offset), 0.0f, 1.0f);
      // Squaring makes the edge fall off softly: a fade of 0.5 gives alpha 64 rather than 128. The
      // four middle pixels reach 233, the corners 0. The colour stays white throughout, so
      // filtering near the rim does not darken it.
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(fade * fade * 255.0f))});
    }
  }
  return image;
}

// Whether two neighbouring draws can share one draw call. It must agree with QuadTexture and
// QuadBlend, because a joined range is drawn with the texture and blend of its first draw alone.
// Meshes never match.
bool SameQuadState(const RenderFrame& frame, const PlannedDraw& a, const PlannedDraw& b) {
  const auto state = [&](const PlannedDraw& draw) -> std::pair<TextureHandle, BlendMode> {
    switch (draw.kind) {
      case DrawKind::Sprite:
        return {frame.sprites[draw.index].texture, frame.sprites[draw.index].blend};
      case DrawKind::Text:
        return {frame.texts[draw.index].texture, BlendMode::Alpha};
      case DrawKind::Particles:
        return {frame.particles[draw.index].texture, frame.particles[draw.index].blend};
      case DrawKind::Mesh:
        break;
    }
    return {};
  };
  // Particles without a texture use the dot, sprites and texts white: keep them apart.
  return a.kind != DrawKind::Mesh && b.kind != DrawKind::Mesh &&
         (a.kind == DrawKind::Particles) == (b.kind == DrawKind::Particles) && state(a) == state(b);
}

TextureHandle QuadTexture(const RenderFrame& frame, const PlannedDraw& draw) {
  switch (draw.kind) {
    case DrawKind::Sprite:
      return frame.sprites[draw.index].texture;
    case DrawKind::Text:
      return frame.texts[draw.index].texture;
    case DrawKind::Particles:
      return frame.particles[draw.index].texture;
    case DrawKind::Mesh:
      break;
  }
  return {};
}

// Texts carry no blend mode of their own and take Alpha, as in SameQuadState.
BlendMode QuadBlend(const RenderFrame& frame, const PlannedDraw& draw) {
  switch (draw.kind) {
    case DrawKind::Sprite:
      return frame.sprites[draw.index].blend;
    case DrawKind::Particles:
      return frame.particles[draw.index].blend;
    default:
      return BlendMode::Alpha;
  }
}

}  // namespace

// Defined here, where Uniforms, LitVariant and GlFences are complete types, so that the owning
// pointers to them can be destroyed.
GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

// Builds a ready renderer, or returns null with the reason in error. The checks run from cheap to
// costly: a current context, its version, the quad programs, the common lit variants, and finally
// any OpenGL error raised on the way. Returning early drops the half-built renderer together with
// what it has created.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr) {
    error = "no OpenGL context is current";
    return nullptr;
  }
  const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string description = std::string(version) + ", " + (device ? device : "unknown device");
  // epoxy reports the version as major times ten plus minor, so 3.3 is 33. OpenGL ES contexts are
  // turned away whatever their version.
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + description;
    return nullptr;
  }

  std::unique_ptr<GlRenderer> renderer(new GlRenderer());
  renderer->description_ = description;
  auto quad = GlProgram::Build(QUAD_VERTEX_SHADER, QUAD_FRAGMENT_SHADER, error);
  if (!quad) {
    error = "quad shader: " + error;
    return nullptr;
  }
  renderer->quad_ = std::make_unique<GlProgram>(std::move(*quad));
  auto picture = GlProgram::Build(QUAD_VERTEX_SHADER, PICTURE_FRAGMENT_SHADER, error);
  auto plainQuad = GlProgram::Build(QUAD_VERTEX_SHADER, PLAIN_QUAD_FRAGMENT_SHADER, error);
  // Both builds have run by now. A failure writes error and a success leaves it alone, so the
  // message survives when just one of them fails; when both do, the second message is kept.
  if (!picture || !plainQuad) {
    error = "quad shader: " + error;
    return nullptr;
  }
  renderer->picture_ = std::make_unique<GlProgram>(std::move(*picture));
  renderer->plainQuad_ = std::make_unique<GlProgram>(std::move(*plainQuad));
  const GlProgram& q = *renderer->quad_;
  renderer->uniforms_ = std::make_unique<Uniforms>(
      Uniforms{q.Uniform("uViewProjection"), q.Uniform("uTexture"), renderer->picture_->Uniform("uViewProjection"),
               renderer->picture_->Uniform("uTexture"), renderer->plainQuad_->Uniform("uViewProjection")});
  // Four surface kinds (untextured or textured, one side or both) with 25 slots each: one unlit
  // and 4 x 6 lit ones, 100 in all. The slots start empty.
  renderer->variants_.resize(4 * VARIANTS_PER_SURFACE);
  // The most used variants are built now, so the first frames do not stall on the compiler; a
  // broken shader is reported here rather than mid-game.
  for (const bool textured : {false, true}) {
    // Unlit, and one directional light with 0, 1 or 2 point lights, each untextured and textured:
    // eight single-sided programs.
    for (const auto& [directional, points, unlit] : {std::tuple{0, 0, true}, {1, 0, false}, {1, 1, false}, {1, 2, false}}) {
      if (!renderer->Variant(directional, points, unlit, textured, false)) {
        error = "lit shader: " + renderer->variantError_;
        return nullptr;
      }
    }
  }
  renderer->fenceApi_ = std::make_unique<GlFences>();
  // FrameFences works through the object that fenceApi_ owns, so that one has to exist first.
  renderer->fences_ = std::make_unique<FrameFences>(*renderer->fenceApi_);
  renderer->quads_ = std::make_unique<GlQuadStream>();
  renderer->white_ = std::make_unique<GlTexture>(Image::Filled(1, 1, glm::vec4(1.0f)), TextureOptions{});
  renderer->dot_ = std::make_unique<GlTexture>(ParticleDot(), TextureOptions{TextureFilter::Linear, TextureWrap::Clamp});

  // Catches an error raised by the setup above, whose calls are not checked one by one.
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(code) + " while starting the renderer";
    return nullptr;
  }
  return renderer;
}

// Finds or builds the program for at least the given numbers of lights. The counts are rounded up
// to the next table entry, so the result may have more light slots than asked for, and the caller
// must fill the spare ones. Returns null when the shader does not build; callers then leave the
// draw out.
GlRenderer::LitVariant* GlRenderer::Variant(int directionalLights, int pointLights, bool unlit, bool textured,
                                             bool doubleSided) {
  const int directionalSlot = VariantSlot(DIRECTIONAL_VARIANTS, directionalLights);
  const int pointSlot = VariantSlot(POINT_VARIANTS, pointLights);
  doubleSided = doubleSided && !unlit;  // unlit surfaces look the same from both sides
  const std::size_t surface = (textured ? 2 : 0) + (doubleSided ? 1 : 0);
  // Slot 0 of a surface is the unlit program. One directional and three point lights use slots 1
  // and 3, giving 1 + 1 * 6 + 3 = 10 within the surface; textured and double-sided is surface 3,
  // so the index is 3 * 25 + 10 = 85.
  const std::size_t index = surface * VARIANTS_PER_SURFACE +
                            (unlit ? 0 : 1 + static_cast<std::size_t>(directionalSlot * POINT_VARIANT_COUNT + pointSlot));
  if (variants_[index]) return variants_[index].get();
  if (variantFailed_.size() < variants_.size()) variantFailed_.resize(variants_.size(), false);
  // A failed build is remembered and not tried again, otherwise each draw that needs it would
  // compile and log once more.
  if (variantFailed_[index]) return nullptr;
  const LitShaderOptions options{.directionalLights = unlit ? 0 : DIRECTIONAL_VARIANTS[directionalSlot],
                                 .pointLights = unlit ? 0 : POINT_VARIANTS[pointSlot],
                                 .unlit = unlit,
                                 .textured = textured,
                                 .doubleSided = doubleSided};
  const int directional = options.directionalLights;
  const int points = options.pointLights;
  auto built = GlProgram::Build(LitVertexShader(options).c_str(), LitFragmentShader(options).c_str(), variantError_);
  if (!built) {
    variantFailed_[index] = true;
    Log::Warning("Renderer: the lit shader for " + std::to_string(directional) + " directional and " +
                 std::to_string(points) + " point lights did not build (" + variantError_ + ")");
    return nullptr;
  }
  auto variant = std::make_unique<LitVariant>(std::move(*built));
  const GlProgram& p = variant->program;
  variant->directional = directional;
  variant->points = points;
  variant->textured = textured;
  // A uniform that this build does not use gets -1, and writes to -1 are ignored. That lets
  // DrawMesh set the same uniforms for lit and unlit programs.
  variant->viewProjection = p.Uniform("uViewProjection");
  variant->model = p.Uniform("uModel");
  variant->normalMatrix = p.Uniform("uNormalMatrix");
  variant->uvTransform = p.Uniform("uUvTransform");
  variant->color = p.Uniform("uColor");
  variant->texture = p.Uniform("uTexture");
  variant->ambient = p.Uniform("uAmbient");
  variant->directionalDirection = p.Uniform("uDirectionalDirection");
  variant->directionalColor = p.Uniform("uDirectionalColor");
  variant->pointPosition = p.Uniform("uPointPosition");
  variant->pointColor = p.Uniform("uPointColor");
  variants_[index] = std::move(variant);
  return variants_[index].get();
}

// Counts the filled slots, unlit programs included, so it stands at 8 right after Create.
int GlRenderer::litVariantsBuilt() const {
  return static_cast<int>(std::count_if(variants_.begin(), variants_.end(), [](const auto& v) { return v != nullptr; }));
}

void GlRenderer::SetRenderScale(float scale) {
  // NaN and infinity count as full size. Other values are held between MIN_RENDER_SCALE and 1, so
  // the scene is never drawn larger than the screen.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, MIN_RENDER_SCALE, 1.0f) : 1.0f;
}

glm::ivec2 GlRenderer::ScaledSize(glm::ivec2 screenSize) const {
  if (renderScale_ >= 1.0f) return screenSize;
  // Rounded for each axis: 1280 x 720 at 0.5 gives 640 x 360. The lower bound of 1 keeps a tiny
  // screen from asking for an empty target.
  return glm::max(glm::ivec2(glm::round(glm::vec2(screenSize) * renderScale_)), glm::ivec2(1));
}

// Skips the switch when the program is already current. This holds only as long as program changes
// go through here; Render resets both the cache and OpenGL at the start of a frame.
void GlRenderer::UseProgram(GLuintAlias program) {
  if (currentProgram_ == program) return;
  glUseProgram(program);
  currentProgram_ = program;
}

// Makes the variant current and, once per camera, gives it the uniforms that stay the same for all
// of that camera's draws. Uniform values belong to the program and survive switching away, so the
// stamp tells whether they are still this camera's.
void GlRenderer::UseVariant(LitVariant& variant) {
  UseProgram(variant.program.id());
  if (variant.cameraStamp == cameraStamp_) return;
  variant.cameraStamp = cameraStamp_;
  glUniformMatrix4fv(variant.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  if (variant.textured) glUniform1i(variant.texture, 0);
  glUniform3fv(variant.ambient, 1, glm::value_ptr(ambient_));
  if (variant.directional > 0) {
    // Slots past the camera's lights get no colour.
    glm::vec3 colors[MAX_DIRECTIONAL_LIGHTS] = {};
    for (int i = 0; i < directionalCount_; ++i) colors[i] = directionalColors_[i];
    // Sends as many entries as the variant has slots, which can exceed the camera's lights: three
    // lights use the variant for four. SetLights has filled the spare directions, so no entry is
    // left over from an earlier camera.
    glUniform3fv(variant.directionalDirection, variant.directional, glm::value_ptr(directionalDirections_[0]));
    glUniform3fv(variant.directionalColor, variant.directional, glm::value_ptr(colors[0]));
  }
}

MeshHandle GlRenderer::CreateMesh(const MeshData& data) {
  if (!CheckMeshData(data)) return {};
  // Meshes and textures draw their ids from the same counter, so a destroyed resource's id is not
  // handed to the next one.
  const MeshHandle handle{nextId_++};
  meshes_[handle] = std::make_unique<GlMesh>(data);
  // Bounds are kept on the CPU for camera planning, light reach and the choice of detail level.
  // They must be added, replaced and erased together with the mesh.
  bounds_[handle] = ComputeBounds(data.positions);
  return handle;
}

bool GlRenderer::UpdateMesh(MeshHandle mesh, const MeshData& data) {
  const auto found = meshes_.find(mesh);
  if (found == meshes_.end()) {
    WarnUnknownMesh(mesh, "update");
    return false;
  }
  // Checked before anything changes, so rejected data leaves the old mesh, its bounds and its
  // detail levels in place.
  if (!CheckMeshData(data)) return false;
  found->second->Upload(data);
  bounds_[mesh] = ComputeBounds(data.positions);
  detailLevels_.erase(mesh);  // they show what the mesh was
  return true;
}

bool GlRenderer::UpdateMeshColors(MeshHandle mesh, std::span<const glm::vec4> colors) {
  const auto found = meshes_.find(mesh);
  if (found == meshes_.end()) {
    WarnUnknownMesh(mesh, "recolour");
    return false;
  }
  if (!CheckMeshColors(colors.size(), found->second->vertexCount())) return false;
  found->second->UploadColors(colors);
  detailLevels_.erase(mesh);  // they keep the old colours
  return true;
}

// An unknown handle is ignored without a warning. Detail lists of other meshes may still name this
// one; DetailFor looks each level up and passes over those that are gone.
void GlRenderer::DestroyMesh(MeshHandle mesh) {
  meshes_.erase(mesh);
  bounds_.erase(mesh);
  detailLevels_.erase(mesh);
}

bool GlRenderer::SetMeshDetailLevels(MeshHandle mesh, std::span<const MeshDetailLevel> levels) {
  if (meshes_.find(mesh) == meshes_.end()) {
    WarnUnknownMesh(mesh, "give detail levels to");
    return false;
  }
  // Starting from infinity lets the first level take any finite positive limit. After that each
  // limit must be below the one before: 40, 10 passes, while 10, 40 and 40, 40 are rejected.
  float previous = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const MeshDetailLevel& level = levels[i];
    // Written as a negated condition so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(level.maxPixelsPerUnit > 0.0f && level.maxPixelsPerUnit < previous)) {
      Log::Warning("Renderer: detail levels rejected (level " + std::to_string(i) +
                   ": maxPixelsPerUnit must be positive and below the previous level's)");
      return false;
    }
    if (meshes_.find(level.mesh) == meshes_.end() || level.mesh == mesh) {
      Log::Warning("Renderer: detail levels rejected (level " + std::to_string(i) + ": mesh " +
                   std::to_string(level.mesh.id) + " is unknown or the mesh itself)");
      return false;
    }
    previous = level.maxPixelsPerUnit;
  }
  // Reached only when all levels have passed, so a rejected list leaves the earlier levels in
  // force.
  if (levels.empty()) {
    detailLevels_.erase(mesh);
  } else {
    detailLevels_[mesh].assign(levels.begin(), levels.end());
  }
  return true;
}

// Picks the mesh to draw from how many pixels one unit of the mesh covers on the camera's target.
// Uses the matrix and pixel scale that RenderCamera has stored for the current camera. Without
// levels, or when the size cannot be told, the full mesh is returned.
const GlMesh& GlRenderer::DetailFor(MeshHandle handle, const GlMesh& full, glm::vec3 center, float radius,
                                    float scale) const {
  const auto levels = detailLevels_.find(handle);
  if (levels == detailLevels_.end()) return full;
  // Perspective: w is the distance along the view; orthographic: 1.
  const float w = (viewProjection_ * glm::vec4(center, 1.0f)).w;
  if (perspective_ && !(w > radius)) return full;  // reaching the camera: no telling how big
  // Also keeps the division below away from zero, negative and NaN values.
  if (!(w > 0.0f)) return full;
  // With 400 pixels per unit at distance 1, a scale of 2 and a distance of 40, one unit covers 2 *
  // 400 / 40 = 20 pixels.
  const float pixelsPerUnit = scale * pixelsPerUnitAtUnitDistance_ / w;
  const GlMesh* chosen = &full;
  for (const MeshDetailLevel& level : levels->second) {
    // The limits fall from level to level, so the first one that is too small ends the search.
    // With limits 40 and 10, a size of 20 takes the first level, 8 takes the second and 50 keeps
    // the full mesh. If a level's mesh has been destroyed, the last one found before it stays
    // chosen.
    if (pixelsPerUnit > level.maxPixelsPerUnit) break;
    if (const auto found = meshes_.find(level.mesh); found != meshes_.end()) chosen = found->second.get();
  }
  return *chosen;
}

TextureHandle GlRenderer::CreateTexture(const Image& image, const TextureOptions& options) {
  if (!CheckImage(image)) return {};
  const TextureHandle handle{nextId_++};
  textures_[handle] = std::make_unique<GlTexture>(image, options);
  return handle;
}

bool GlRenderer::UpdateTexture(TextureHandle texture, const Image& image) {
  const auto found = textures_.find(texture);
  // Render targets are filled by cameras, not from images, so they are refused here like an
  // unknown texture.
  if (found == textures_.end() || found->second->renderTarget()) {
    WarnUnknownTexture(texture, "update");
    return false;
  }
  if (!CheckImage(image)) return false;
  found->second->Upload(image);
  return true;
}

TextureHandle GlRenderer::CreateRenderTarget(glm::ivec2 size, const TextureOptions& options) {
  if (!CheckTargetSize(size.x, size.y)) return {};
  auto target = std::make_unique<GlTexture>(size, options);
  // The target gets a handle only once the driver has accepted it. A refused one is freed on
  // return.
  if (!target->complete()) {
    Log::Warning("Renderer: the driver refused a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                 " render target");
    return {};
  }
  const TextureHandle handle{nextId_++};
  textures_[handle] = std::move(target);
  return handle;
}

void GlRenderer::DestroyTexture(TextureHandle texture) { textures_.erase(texture); }

std::optional<glm::ivec2> GlRenderer::TextureSize(TextureHandle texture) const {
  const auto found = textures_.find(texture);
  if (found == textures_.end()) return std::nullopt;
  return found->second->size();
}

// Looks up the texture for a draw. An empty handle means "no texture" and quietly gives the
// fallback; a handle that is no longer known gives the fallback too, but is counted at each use
// and logged once. Callers compare the returned address with white_ to see whether a real texture
// came back.
const GlTexture& GlRenderer::TextureFor(TextureHandle texture, const GlTexture& fallback, RenderStats& stats) {
  if (!texture) return fallback;
  const auto found = textures_.find(texture);
  if (found == textures_.end()) {
    missing_.Texture(texture);
    ++stats.missing;
    return fallback;
  }
  return *found->second;
}

void GlRenderer::SetBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      return;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha into a render target accumulates as coverage, so its texture can be shown over
      // other things later.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // The source colour, weighted by its alpha, is added to what is there. The factors GL_ZERO
      // and GL_ONE leave the stored alpha alone, so glows do not change a render target's
      // coverage.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      return;
  }
}

// Draws one frame between the BeginFrame and EndFrame of its fences. Cameras without a target draw
// to the screen or, at a reduced render scale, into sceneTarget_, which is stretched over the
// screen before the screen quads follow at full resolution.
RenderStats GlRenderer::Render(const RenderFrame& frame) {
  RenderStats stats;
  fences_->BeginFrame();
  screenSize_ = frame.screenSize;
  // The cached id and OpenGL's own state are set together, so UseProgram starts from something
  // true.
  currentProgram_ = 0;
  glUseProgram(0);
  const glm::ivec2 sceneSize = ScaledSize(screenSize_);
  // ScaledSize gives at least 1 x 1, so an empty screen would look scaled without the size checks
  // here.
  const bool scaled = sceneSize != screenSize_ && screenSize_.x > 0 && screenSize_.y > 0;
  if (!scaled) {
    // The scene picture is kept from frame to frame and given up at full scale; a change of size
    // replaces it.
    sceneTarget_.reset();
  } else if (!sceneTarget_ || sceneTarget_->size() != sceneSize) {
    sceneTarget_ = std::make_unique<GlTexture>(sceneSize, TextureOptions{TextureFilter::Linear, TextureWrap::Clamp});
    if (!sceneTarget_->complete()) {
      Log::Warning("Renderer: the driver refused the scaled scene picture; drawing at full resolution");
      sceneTarget_.reset();
      // Goes back to full scale for later frames as well, so the refused target is not requested,
      // and logged, in each of them.
      renderScale_ = 1.0f;
    }
  }
  bool drewScene = false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // Gives PlanCamera the bounds of a mesh. An unknown mesh is logged here once; the count of
  // missing draws comes from the plan and is added in RenderCamera.
  const MeshBoundsLookup boundsOf = [this](MeshHandle mesh) -> std::optional<MeshBounds> {
    const auto found = bounds_.find(mesh);
    if (found == bounds_.end()) {
      missing_.Mesh(mesh);
      return std::nullopt;
    }
    return found->second;
  };

  for (const std::size_t index : CameraOrder(frame)) {
    const Camera& camera = frame.cameras[index];
    GLuint framebuffer = 0;
    glm::ivec2 size = screenSize_;
    if (camera.target) {
      const auto found = textures_.find(camera.target);
      // An ordinary texture has no framebuffer to draw into, so it is treated like an unknown
      // target and the camera is left out.
      if (found == textures_.end() || !found->second->renderTarget()) {
        missing_.Texture(camera.target);
        ++stats.missing;
        continue;
      }
      if (!camera.redraw) continue;  // its picture stays as drawn last
      framebuffer = found->second->framebuffer();
      size = found->second->size();
    } else if (sceneTarget_) {
      framebuffer = sceneTarget_->framebuffer();
      size = sceneTarget_->size();
      // Set only when a camera was sent to the scene picture. With render-target cameras alone,
      // the old picture is not copied to the screen.
      drewScene = true;
    }
    if (size.x <= 0 || size.y <= 0) continue;
    // Planned for the size actually drawn into, so at a reduced scale the viewport is worked out
    // in the scaled picture's pixels. plan_ is reused from camera to camera and is valid until the
    // next call.
    PlanCamera(frame, index, size, boundsOf, plan_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    RenderCamera(frame, plan_, camera, stats);
  }
  // Back to the window's framebuffer, which the scene picture and the screen pass draw into.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (drewScene) DrawScenePicture();
  RenderScreenPass(frame, stats);
  fences_->EndFrame();

  if (const GLenum code = glGetError(); code != GL_NO_ERROR && !reportedGlError_) {
    reportedGlError_ = true;  // once: a broken state would otherwise flood the log every frame
    Log::Warning("Renderer: OpenGL error " + std::to_string(code) + " during a frame");
  }
  return stats;
}

// Gathers the frame's lights into the arrays that UseVariant and DrawMesh upload. Runs once per
// camera, after planning, because plan.pointLights names the point lights this camera uses.
void GlRenderer::SetLights(const RenderFrame& frame, const CameraPlan& plan) {
  const Lighting& lighting = frame.lighting;
  ambient_ = lighting.ambient;
  directionalCount_ = 0;
  for (const DirectionalLight& light : lighting.directional) {
    if (directionalCount_ == MAX_DIRECTIONAL_LIGHTS) break;
    // A light without a direction is skipped, since normalizing a zero vector divides by zero. It
    // does not use up one of the slots.
    if (glm::length(light.direction) <= 0.0f) continue;
    // Stored as the unit vector towards the light: a light shining along (0, -2, 0) becomes (0, 1,
    // 0).
    directionalDirections_[directionalCount_] = -glm::normalize(light.direction);
    directionalColors_[directionalCount_] = light.color * light.intensity;
    ++directionalCount_;
  }
  // Spare slots get a valid unit direction and no colour, so a variant with more slots than lights
  // adds nothing for them.
  for (int i = directionalCount_; i < MAX_DIRECTIONAL_LIGHTS; ++i) {
    directionalDirections_[i] = glm::vec3(0.0f, 1.0f, 0.0f);
    directionalColors_[i] = glm::vec3(0.0f);
  }
  cameraPointCount_ = 0;
  for (const std::uint32_t index : plan.pointLights) {
    const PointLight& light = lighting.points[index];
    // The fourth component is one over the range squared, so that a squared distance times it
    // reaches 1 at the range: for range 4 it is 0.0625, and 16 * 0.0625 = 1.
    cameraPointPositions_[cameraPointCount_] = glm::vec4(light.position, 1.0f / (light.range * light.range));
    cameraPointColors_[cameraPointCount_] = light.color * light.intensity;
    cameraPointRanges_[cameraPointCount_] = light.range;
    ++cameraPointCount_;
  }
}

// Returns left, bottom, right and top in the target's pixels, counted from the bottom as glScissor
// does. Depends on the viewProjection_ and viewportRect_ of the current camera.
glm::ivec4 GlRenderer::SphereScreenRect(glm::vec3 center, float radius) const {
  // The corners of the sphere's box, projected: a conservative rectangle. When the box reaches
  // behind the camera, the projection says nothing: the whole viewport.
  glm::vec2 low(1.0f), high(-1.0f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = center + radius * glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                                         (i & 4) ? 1.0f : -1.0f);
    const glm::vec4 clip = viewProjection_ * glm::vec4(corner, 1.0f);
    // w is zero or less at or behind the camera, where dividing by it would give a mirrored or
    // endless position.
    if (!(clip.w > 1e-5f)) return viewportRect_;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    low = glm::min(low, ndc);
    high = glm::max(high, ndc);
  }
  // Clamping keeps the rectangle near the viewport. A sphere wholly off one side shrinks to a thin
  // strip at that edge.
  low = glm::clamp(low, glm::vec2(-1.0f), glm::vec2(1.0f));
  high = glm::clamp(high, glm::vec2(-1.0f), glm::vec2(1.0f));
  const glm::vec2 origin(viewportRect_.x, viewportRect_.y);
  const glm::vec2 extent(viewportRect_.z - viewportRect_.x, viewportRect_.w - viewportRect_.y);
  // From -1..1 to pixels: in a viewport 800 wide starting at 0, -0.5 to 0.25 becomes 200 to 500,
  // and 199 to 501 with the extra pixel.
  const glm::vec2 from = origin + (low * 0.5f + 0.5f) * extent;
  const glm::vec2 to = origin + (high * 0.5f + 0.5f) * extent;
  // A pixel more on every side covers rounding.
  return {static_cast<int>(std::floor(from.x)) - 1, static_cast<int>(std::floor(from.y)) - 1,
          static_cast<int>(std::ceil(to.x)) + 1, static_cast<int>(std::ceil(to.y)) + 1};
}

// Draws one mesh with the current camera's state, in a single call or cell by cell. Blend mode and
// depth writing are the caller's to set; culling and winding are set here for each draw, so
// nothing carries over from the previous one.
void GlRenderer::DrawMesh(const MeshDraw& draw, RenderStats& stats) {
  const auto found = meshes_.find(draw.mesh);
  if (found == meshes_.end()) return;
  const Material& material = draw.material;

  // Only the camera's point lights whose reach touches the draw's bounds light it; the program
  // variant is the one for that many lights, so pixels pay for no more lights than touch them.
  int touching[MAX_POINT_LIGHTS];
  int touchingCount = 0;
  const auto bounds = bounds_.find(draw.mesh);
  // Centre and radius of the mesh's bounding sphere in world space. Without bounds it is a point
  // at the matrix's translation.
  const glm::vec3 center = bounds != bounds_.end() ? glm::vec3(draw.world * glm::vec4(bounds->second.center, 1.0f))
                                                   : glm::vec3(draw.world[3]);
  const float scale = MaxScale(draw.world);
  const float radius = bounds != bounds_.end() ? bounds->second.radius * scale : 0.0f;
  // The detail level changes what is drawn, while centre and radius stay those of the full mesh.
  const GlMesh& mesh = DetailFor(draw.mesh, *found->second, center, radius, scale);
  if (!material.unlit && cameraPointCount_ > 0) {
    for (int i = 0; i < cameraPointCount_; ++i) {
      const float reach = cameraPointRanges_[i] + radius;
      const glm::vec3 offset = glm::vec3(cameraPointPositions_[i]) - center;
      // Two spheres touch when their centres are closer than the sum of their radii; comparing
      // squares saves the root. Range 4 and radius 3 reach 7, so a light at distance 7 or more is
      // left out.
      if (glm::dot(offset, offset) >= reach * reach) continue;
      touching[touchingCount++] = i;
    }
  }
  // Untextured materials (and unknown textures, drawn untextured) take a variant without the lookup.
  const GlTexture& texture = TextureFor(material.texture, *white_, stats);
  // TextureFor returned its fallback, so there is nothing to look up and no need to bind.
  const bool textured = &texture != white_.get();
  const glm::mat3 linear(draw.world);
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
  // stretching x by 2 has to shrink a normal's x by half.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  if (textured) texture.Bind(GL_TEXTURE0);
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  // Our cameras see clockwise triangles as front faces; a mirroring matrix turns them around.
  glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);

  // Draws the mesh lit by the touching lights in mask (bit k: touching[k]).
  const auto drawWith = [&](std::uint32_t mask) {
    glm::vec4 positions[MAX_POINT_LIGHTS];
    glm::vec3 colors[MAX_POINT_LIGHTS];
    int count = 0;
    for (int k = 0; k < touchingCount; ++k) {
      if ((mask & (1u << k)) == 0) continue;
      positions[count] = cameraPointPositions_[touching[k]];
      colors[count] = cameraPointColors_[touching[k]];
      ++count;
    }
    LitVariant* variant =
        Variant(material.unlit ? 0 : directionalCount_, count, material.unlit, textured, material.doubleSided);
    if (!variant) return false;
    UseVariant(*variant);
    if (variant->points > 0) {
      // Variant rounds the light count up, so three lights leave a fourth slot. It gets black
      // here, or it would shine with whatever the array held.
      for (int i = count; i < variant->points; ++i) {
        positions[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        colors[i] = glm::vec3(0.0f);
      }
      glUniform4fv(variant->pointPosition, variant->points, glm::value_ptr(positions[0]));
      glUniform3fv(variant->pointColor, variant->points, glm::value_ptr(colors[0]));
    }
    glUniformMatrix4fv(variant->model, 1, GL_FALSE, glm::value_ptr(draw.world));
    glUniformMatrix3fv(variant->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(variant->uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    glUniform4fv(variant->color, 1, glm::value_ptr(material.color));
    mesh.Draw();
    ++stats.drawCalls;
    return true;
  };

  // One bit for each touching light: three give binary 111, none gives 0. Shifting a 32-bit value
  // by 32 is undefined, so that count has its own case.
  const std::uint32_t all = touchingCount == 32 ? ~0u : (1u << touchingCount) - 1u;
  bool drawn = false;
  if (lightCells_ && touchingCount >= LIGHT_CELL_MIN_LIGHTS) {
    drawn = DrawInLightCells(center, radius, touching, touchingCount, drawWith);
  }
  // Reached with drawn false when cells are switched off, the lights are too few or the draw spans
  // too few cells. The whole mesh then goes out in one call with all its lights.
  if (!drawn && !drawWith(all)) return;
  // Counted once per mesh, even when the cells took several draw calls; the triangles are those of
  // the chosen detail level.
  ++stats.meshDraws;
  stats.triangles += mesh.triangleCount();
}

// Returns false without having drawn anything when the split is not worth it, and the caller then
// draws the mesh whole. On true the parts have been issued through drawWith, one scissored call
// for each run of cells. No pixel belongs to two cells, so blended meshes are not blended twice.
template <typename DrawWith>
bool GlRenderer::DrawInLightCells(glm::vec3 center, float radius, const int* touching, int touchingCount,
                                  DrawWith& drawWith) {
  // A big draw reached by several lights is drawn cell by cell of a grid over the viewport, each
  // part clipped to its cells and lit by the lights whose reach can show there. A light leaves
  // nothing outside its range (its fade is exactly 0 there), so the picture stays the same while
  // pixels pay only for the lights near them.
  const glm::ivec4 drawRect = SphereScreenRect(center, radius);
  const int width = viewportRect_.z - viewportRect_.x;
  const int height = viewportRect_.w - viewportRect_.y;
  // Rounded up so that the columns cover the full width: 803 pixels give cells of 161, and the
  // last one is cut to 159. In a very small viewport the leftover cells come out empty and are
  // skipped.
  const int cellWidth = std::max(1, (width + LIGHT_CELL_COLUMNS - 1) / LIGHT_CELL_COLUMNS);
  const int cellHeight = std::max(1, (height + LIGHT_CELL_ROWS - 1) / LIGHT_CELL_ROWS);
  // Right and top edges do not belong to a rectangle, so two that merely share an edge do not
  // overlap.
  const auto overlaps = [](const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
  };
  glm::ivec4 lightRects[MAX_POINT_LIGHTS];
  for (int k = 0; k < touchingCount; ++k) {
    const int i = touching[k];
    lightRects[k] = SphereScreenRect(glm::vec3(cameraPointPositions_[i]), cameraPointRanges_[i]);
  }
  // Worth it only when the draw spans several cells.
  int cellsCovered = 0;
  for (int row = 0; row < LIGHT_CELL_ROWS; ++row) {
    for (int column = 0; column < LIGHT_CELL_COLUMNS; ++column) {
      const glm::ivec4 cell{viewportRect_.x + column * cellWidth, viewportRect_.y + row * cellHeight,
                            std::min(viewportRect_.x + (column + 1) * cellWidth, viewportRect_.z),
                            std::min(viewportRect_.y + (row + 1) * cellHeight, viewportRect_.w)};
      if (cell.x < cell.z && cell.y < cell.w && overlaps(cell, drawRect)) ++cellsCovered;
    }
  }
  // Inside a single cell the split would save next to nothing, so the draw is left to the caller.
  if (cellsCovered < 2) return false;

  glEnable(GL_SCISSOR_TEST);
  for (int row = 0; row < LIGHT_CELL_ROWS; ++row) {
    // Neighbouring cells of a row with the same lights are drawn as one.
    int runStart = -1;
    std::uint32_t runMask = 0;
    glm::ivec4 runRect{0};
    // Draws the open run, if there is one, clipped to its rectangle. Ending the run first by
    // setting runStart to -1 is what lets flush be called again without drawing twice.
    const auto flush = [&] {
      if (runStart < 0) return;
      glScissor(runRect.x, runRect.y, runRect.z - runRect.x, runRect.w - runRect.y);
      drawWith(runMask);
      runStart = -1;
    };
    for (int column = 0; column < LIGHT_CELL_COLUMNS; ++column) {
      const glm::ivec4 cell{viewportRect_.x + column * cellWidth, viewportRect_.y + row * cellHeight,
                            std::min(viewportRect_.x + (column + 1) * cellWidth, viewportRect_.z),
                            std::min(viewportRect_.y + (row + 1) * cellHeight, viewportRect_.w)};
      // A cell that is empty or outside the draw ends the run, so the scissor rectangle does not
      // stretch across it.
      if (cell.x >= cell.z || cell.y >= cell.w || !overlaps(cell, drawRect)) {
        flush();
        continue;
      }
      // A mask of 0 is still drawn: the surface shows there, lit by the ambient and directional
      // lights alone.
      std::uint32_t mask = 0;
      for (int k = 0; k < touchingCount; ++k) {
        if (overlaps(cell, lightRects[k])) mask |= 1u << k;
      }
      if (runStart >= 0 && mask == runMask) {
        // Cells of a row share bottom and top, so only the right edge moves. Masks 1, 1, 3, 3, 0
        // in a row make three draws instead of five.
        runRect.z = cell.z;
        continue;
      }
      flush();
      runStart = column;
      runMask = mask;
      runRect = cell;
    }
    // The row's last run has no following cell to flush it.
    flush();
  }
  // Left on, the scissor would also clip the draws that follow.
  glDisable(GL_SCISSOR_TEST);
  return true;
}

// Draws one camera into the framebuffer that Render has bound: clear, opaque meshes, then the
// transparent draws in their planned order. The camera's members and lights must be set before the
// first DrawMesh, which reads them.
void GlRenderer::RenderCamera(const RenderFrame& frame, const CameraPlan& plan, const Camera& camera,
                              RenderStats& stats) {
  const glm::ivec4 viewport = camera.ViewportPixels(plan.targetSize);
  if (viewport.z <= 0 || viewport.w <= 0) return;
  // Viewports count from the top; OpenGL's from the bottom row.
  const int bottom = plan.targetSize.y - (viewport.y + viewport.w);
  glViewport(viewport.x, bottom, viewport.z, viewport.w);
  // Holds edges, not sizes: left, bottom, right, top.
  viewportRect_ = {viewport.x, bottom, viewport.x + viewport.z, bottom + viewport.w};
  if (camera.clear != CameraClear::Nothing) {
    // glClear takes no notice of the viewport but obeys the scissor, so without it one camera
    // would wipe the pictures of others sharing the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, bottom, viewport.z, viewport.w);
    // A depth clear does nothing while depth writing is off.
    glDepthMask(GL_TRUE);
    if (camera.clear == CameraClear::ColorAndDepth) {
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  ++stats.cameras;
  stats.culled += plan.culled;
  stats.missing += plan.missing;

  const float aspect = static_cast<float>(viewport.z) / static_cast<float>(viewport.w);
  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  const Uniforms& u = *uniforms_;

  viewProjection_ = viewProjection;
  // Pixels covered by one unit at distance 1 (perspective) or anywhere (orthographic).
  pixelsPerUnitAtUnitDistance_ = camera.ProjectionMatrix(aspect)[1][1] * 0.5f * static_cast<float>(viewport.w);
  perspective_ = camera.projection == Projection::Perspective;
  // A new stamp makes each variant fetch this camera's uniforms at its next use.
  ++cameraStamp_;
  SetLights(frame, plan);
  SetBlend(BlendMode::Opaque);
  glDepthMask(GL_TRUE);
  for (const std::uint32_t index : plan.opaque) DrawMesh(frame.meshes[index], stats);

  // All camera-facing quads of this camera go up in one upload; neighbours in the sorted list
  // that share a texture and blend are drawn by one call.
  quadVertices_.clear();
  // One range for each transparent draw, with the same index. A range that stays at count 0
  // belongs to a mesh, a draw without quads or one that joined an earlier range.
  quadRanges_.assign(plan.transparent.size(), QuadRange{});
  std::size_t open = plan.transparent.size();  // the range that neighbours may join
  for (std::size_t i = 0; i < plan.transparent.size(); ++i) {
    const PlannedDraw& draw = plan.transparent[i];
    if (draw.kind == DrawKind::Mesh) {
      // A mesh closes the open range. Joining quads across it would draw the later ones before the
      // mesh and break the sorted order.
      open = plan.transparent.size();
      continue;
    }
    const std::size_t first = quadVertices_.size() / QUAD_VERTICES;
    switch (draw.kind) {
      case DrawKind::Sprite:
        AppendSprite(quadVertices_, frame.sprites[draw.index], camera);
        break;
      case DrawKind::Text:
        AppendWorldText(quadVertices_, frame.texts[draw.index], camera);
        break;
      case DrawKind::Particles:
        AppendParticles(quadVertices_, frame.particles[draw.index], camera);
        stats.particles += static_cast<int>(frame.particles[draw.index].particles.size());
        break;
      case DrawKind::Mesh:
        break;
    }
    const std::size_t count = quadVertices_.size() / QUAD_VERTICES - first;
    // For sprite, sprite, mesh, sprite, all with the same state and one quad each, the ranges
    // become {0, 2}, empty, empty and {2, 1}: two quad calls with the mesh between them.
    if (open < plan.transparent.size() && SameQuadState(frame, plan.transparent[open], draw)) {
      quadRanges_[open].count += count;
    } else {
      quadRanges_[i] = {first, count};
      open = i;
    }
  }
  // Must come after the loop above, which fills the vertices, and before the draws below, which
  // index into them.
  quads_->Upload(quadVertices_);

  // Transparent draws are still tested against the opaque depth but do not write their own, so
  // they cannot hide one another.
  glDepthMask(GL_FALSE);
  bool quadProgramReady = false;
  for (std::size_t i = 0; i < plan.transparent.size(); ++i) {
    const PlannedDraw& draw = plan.transparent[i];
    ++stats.transparentDraws;
    if (draw.kind == DrawKind::Mesh) {
      SetBlend(frame.meshes[draw.index].material.blend);
      DrawMesh(frame.meshes[draw.index], stats);
      continue;
    }
    if (quadRanges_[i].count == 0) continue;  // drawn with an earlier neighbour
    UseProgram(quad_->id());
    // Set at the first quad draw of this camera and kept by the program even when a lit mesh is
    // drawn in between. UseProgram has to come first, as glUniform writes to the current program.
    if (!quadProgramReady) {
      glUniformMatrix4fv(u.quadViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform1i(u.quadTexture, 0);
      quadProgramReady = true;
    }
    // DrawMesh may have left culling on, which could drop quads by their winding.
    glDisable(GL_CULL_FACE);
    SetBlend(QuadBlend(frame, draw));
    TextureFor(QuadTexture(frame, draw), draw.kind == DrawKind::Particles ? *dot_ : *white_, stats).Bind(GL_TEXTURE0);
    quads_->Draw(quadRanges_[i].first, quadRanges_[i].count);
    ++stats.drawCalls;
  }
  glDepthMask(GL_TRUE);
  SetBlend(BlendMode::Opaque);
}

// Reuses quadVertices_ and the quad stream, which is fine here because the cameras' draws have
// already been issued.
void GlRenderer::DrawScenePicture() {
  // The scaled scene stretched over the screen (filtered), before the screen pass draws over it
  // sharp. A textured quad rather than a framebuffer blit: blits cannot scale into a multisampled
  // screen.
  quadVertices_.clear();
  AppendScreenQuad(quadVertices_, ScreenQuad{.rect = {0.0f, 0.0f, static_cast<float>(screenSize_.x),
                                                      static_cast<float>(screenSize_.y)}});
  quads_->Upload(quadVertices_);
  glViewport(0, 0, screenSize_.x, screenSize_.y);
  // With the depth test off, nothing is written to the window's depth buffer either.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::Opaque);
  UseProgram(picture_->id());
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y),
                                          0.0f, -1.0f, 1.0f);
  glUniformMatrix4fv(uniforms_->pictureViewProjection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(uniforms_->pictureTexture, 0);
  sceneTarget_->Bind(GL_TEXTURE0);
  quads_->Draw(0, 1);
  glEnable(GL_DEPTH_TEST);
}

// Draws the frame's screen quads in the order given, later ones on top. Neighbours with the same
// texture share one call; they are not sorted by texture, as that would change what covers what.
void GlRenderer::RenderScreenPass(const RenderFrame& frame, RenderStats& stats) {
  if (frame.screenQuads.empty() || screenSize_.x <= 0 || screenSize_.y <= 0) return;
  quadVertices_.clear();
  quadRanges_.clear();
  // Plain pointers into the texture map, parallel to quadRanges_. They are valid within this pass,
  // which destroys no textures, and are cleared at the start of the next one.
  std::vector<const GlTexture*>& textures = screenTextures_;
  textures.clear();
  for (const ScreenQuad& quad : frame.screenQuads) {
    ++stats.screenQuads;
    const std::size_t first = quadVertices_.size() / QUAD_VERTICES;
    if (!AppendScreenQuad(quadVertices_, quad)) continue;
    const GlTexture* texture = &TextureFor(quad.texture, *white_, stats);
    // Compared by address, so quads without a texture and quads whose texture is unknown both end
    // up as white_ and join. Two white quads and then a textured one give {0, 2} and {2, 1}.
    if (!textures.empty() && textures.back() == texture) {
      ++quadRanges_.back().count;
    } else {
      textures.push_back(texture);
      quadRanges_.push_back({first, 1});
    }
  }
  if (quadRanges_.empty()) return;
  quads_->Upload(quadVertices_);

  glViewport(0, 0, screenSize_.x, screenSize_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::Alpha);
  // Pixels with y growing downwards, as the screen quads are given.
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y),
                                          0.0f, -1.0f, 1.0f);
  // Both programs get the matrix before the loop starts switching between them. quad_ may still
  // hold the last camera's matrix, so it has to be set again here.
  UseProgram(plainQuad_->id());
  glUniformMatrix4fv(uniforms_->plainQuadViewProjection, 1, GL_FALSE, glm::value_ptr(projection));
  UseProgram(quad_->id());
  glUniformMatrix4fv(uniforms_->quadViewProjection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(uniforms_->quadTexture, 0);
  for (std::size_t i = 0; i < quadRanges_.size(); ++i) {
    // Plain panels and bars take the program without a lookup of the white texture.
    if (textures[i] == white_.get()) {
      UseProgram(plainQuad_->id());
    } else {
      UseProgram(quad_->id());
      textures[i]->Bind(GL_TEXTURE0);
    }
    quads_->Draw(quadRanges_[i].first, quadRanges_[i].count);
    ++stats.drawCalls;
  }
  SetBlend(BlendMode::Opaque);
  glEnable(GL_DEPTH_TEST);
}

Image GlRenderer::ReadPixels() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  GLboolean doubleBuffered = GL_TRUE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  // Without a swap the finished picture is in the back buffer; a context with a single buffer has
  // just the front one. The size read is that of the last Render.
  glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
  return ReadFramebuffer(screenSize_);
}

std::optional<Image> GlRenderer::ReadTargetPixels(TextureHandle target) {
  const auto found = textures_.find(target);
  if (found == textures_.end() || !found->second->renderTarget()) return std::nullopt;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, found->second->framebuffer());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  Image image = ReadFramebuffer(found->second->size());
  // Puts the window's framebuffer back for reading, so the target does not stay bound after the
  // call.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return image;
}

// Blocks until the GPU has carried out every command issued so far.
void GlRenderer::Finish() { glFinish(); }

}  // namespace lf
