// The OpenGL renderer drawing small frames offscreen, checked pixel by pixel.
#include "platform/render_gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestWindow.h"
#include "platform/log/Log.h"
#include "platform/render/PrimitiveMeshes.h"

namespace lf {
namespace {

using test::Luminance;
using test::Near;

constexpr glm::u8vec4 BLACK{0, 0, 0, 255};
constexpr glm::u8vec4 RED{255, 0, 0, 255};
constexpr glm::u8vec4 GREEN{0, 255, 0, 255};
constexpr glm::u8vec4 BLUE{0, 0, 255, 255};

// Shared set-up for the pixel tests. Meshes and textures made through Mesh, Texture and Target are
// recorded here and destroyed after each test, so a test body only has to build a frame, render it
// and read pixels back. Frame puts the given camera at index 0, and tests that push more cameras
// rely on that position.
class GlRendererTest : public test::GlTest {
 protected:
  // An orthographic camera at z = -5 looking along +Z that sees y in [-1, 1].
  static Camera FlatCamera() {
    Camera camera;
    camera.projection = Projection::Orthographic;
    // The size is half the view's height, so one world unit covers half the height of the picture.
    camera.orthographicSize = 1.0f;
    camera.position = {0, 0, -5};
    camera.clearColor = {0, 0, 0, 1};
    return camera;
  }

  RenderFrame Frame(const Camera& camera) const {
    RenderFrame frame;
    frame.screenSize = screen();
    frame.cameras.push_back(camera);
    return frame;
  }

  static MeshDraw Draw(MeshHandle mesh, const glm::vec4& color, const glm::mat4& world = glm::mat4(1.0f)) {
    MeshDraw draw;
    draw.mesh = mesh;
    draw.material.color = color;
    // Without lighting the pixel shows the material colour itself, so tests can compare exact
    // colours. Tests about lights switch this back off.
    draw.material.unlit = true;
    draw.world = world;
    return draw;
  }

  glm::u8vec4 Center(const Image& image) const { return image.At(image.width / 2, image.height / 2); }

  void TearDown() override {
    // A test may already have destroyed one of these meshes itself, as the detail level test does,
    // so DestroyMesh has to accept a handle that is already gone.
    for (const MeshHandle mesh : meshes_) renderer().DestroyMesh(mesh);
    for (const TextureHandle texture : textures_) renderer().DestroyTexture(texture);
  }
  MeshHandle Mesh(const MeshData& data) { return meshes_.emplace_back(renderer().CreateMesh(data)); }
  TextureHandle Texture(const Image& image, const TextureOptions& options = {}) {
    return textures_.emplace_back(renderer().CreateTexture(image, options));
  }
  // A render target is addressed by a texture handle, which is why it can share the texture list
  // and be released by DestroyTexture.
  TextureHandle Target(glm::ivec2 size) { return textures_.emplace_back(renderer().CreateRenderTarget(size)); }

 private:
  std::vector<MeshHandle> meshes_;
  std::vector<TextureHandle> textures_;
};

TEST_F(GlRendererTest, TexturesAndRenderTargetsStayUpright) {
  // An image red on top and blue below, shown over the whole screen.
  Image image = Image::Filled(4, 4, {0, 0, 1, 1});
  // Image rows count downwards from the top, so rows 0 and 1 of 4 are the upper half. ReadPixels
  // and ReadTargetPixels use the same direction, and a flip at any stage would swap the colours
  // checked below.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) image.Set(x, y, RED);
  }
  const TextureHandle picture = Texture(image, {TextureFilter::Nearest, TextureWrap::Clamp});
  RenderFrame frame = Frame(FlatCamera());
  frame.screenQuads.push_back({.rect = {0, 0, float(screen().x), float(screen().y)}, .texture = picture});
  renderer().Render(frame);
  Image pixels = renderer().ReadPixels();
  ASSERT_EQ(pixels.width, screen().x);
  EXPECT_TRUE(Near(pixels.At(20, 20), RED));
  EXPECT_TRUE(Near(pixels.At(20, pixels.height - 20), BLUE));

  // A camera drawing a green bar in the upper half of a render target...
  const TextureHandle target = Target({64, 64});
  ASSERT_TRUE(target);
  Camera camera = FlatCamera();
  camera.target = target;
  frame = Frame(camera);
  // The quad is 1 high and moved up by 0.5, so it covers y from 0 to 1, the upper half of a view
  // reaching from -1 to 1. On the square target its width of 2 fills the whole row.
  frame.meshes.push_back(Draw(Mesh(QuadMesh({2.0f, 1.0f})), {0, 1, 0, 1}, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})));
  // ...and the screen showing that target: both keep the bar on top.
  frame.screenQuads.push_back({.rect = {0, 0, float(screen().x), float(screen().y)}, .texture = target});
  const RenderStats stats = renderer().Render(frame);
  // The frame's single camera draws into the target, so whatever appears on the screen comes from
  // the screen quad alone.
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(stats.missing, 0);
  const auto targetPixels = renderer().ReadTargetPixels(target);
  ASSERT_TRUE(targetPixels.has_value());
  EXPECT_TRUE(Near(targetPixels->At(32, 10), GREEN));
  EXPECT_TRUE(Near(targetPixels->At(32, 54), BLACK));
  pixels = renderer().ReadPixels();
  EXPECT_TRUE(Near(pixels.At(100, 40), GREEN, 4));
  EXPECT_TRUE(Near(pixels.At(100, pixels.height - 40), BLACK, 4));
}

TEST_F(GlRendererTest, TransparentDrawsBlendFarOverNear) {
  const MeshHandle quad = Mesh(QuadMesh({1, 1}));
  RenderFrame frame = Frame(FlatCamera());
  // The camera stands at z = -5, so this quad is 4 units away and the green one 6. Drawn in the
  // listed order, the centre would come out as (64, 128, 0) instead, which the tolerance of 3
  // tells apart.
  MeshDraw nearRed = Draw(quad, {1, 0, 0, 0.5f}, glm::translate(glm::mat4(1.0f), {0, 0, -1}));
  nearRed.material.blend = BlendMode::Alpha;
  MeshDraw farGreen = Draw(quad, {0, 1, 0, 0.5f}, glm::translate(glm::mat4(1.0f), {0, 0, 1}));
  farGreen.material.blend = BlendMode::Alpha;
  frame.meshes = {nearRed, farGreen};  // listed near first: the renderer must reorder them
  renderer().Render(frame);
  // Far green first gives (0, 128, 0); the near red over it (128, 64, 0).
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {128, 64, 0, 255}, 3));
}

TEST_F(GlRendererTest, LightsFollowTheNormalsAndFadeWithRange) {
  const MeshHandle floor = Mesh(PlaneMesh({20, 20}, 1));
  Camera camera;
  // The view goes straight down, so an up vector along Y would be parallel to it and leave the
  // camera's roll undefined; +Z is used instead.
  camera.LookAt({0, 6, 0}, {0, 0, 0}, {0, 0, 1});
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = 4.0f;
  RenderFrame frame = Frame(camera);
  MeshDraw draw = Draw(floor, {0.5f, 0.5f, 0.5f, 1});
  draw.material.unlit = false;
  frame.meshes = {draw};
  frame.lighting.ambient = glm::vec3(0.2f);
  frame.lighting.directional = {{.direction = {0, -1, 0}, .intensity = 0.6f}};
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {102, 102, 102, 255})) << "0.5 x (0.2 + 0.6)";

  // From below, the single-sided floor is culled; a double-sided one shows its dark underside.
  frame.cameras[0].LookAt({0, -6, 0}, {0, 0, 0}, {0, 0, 1});
  // The clear colour becomes blue so that a culled floor can be told from one that is drawn but
  // dark.
  frame.cameras[0].clearColor = {0, 0, 1, 1};
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), BLUE));
  frame.meshes[0].material.doubleSided = true;
  renderer().Render(frame);
  // The directional light shines down on the upper side, so 0.5 x 0.2 x 255 = 25.5 is all that the
  // underside shows.
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {26, 26, 26, 255})) << "ambient only";

  // A point light 1 above the floor: brightest below it, nothing beyond its range.
  frame.cameras[0] = camera;
  frame.lighting.directional.clear();
  frame.lighting.points = {{.position = {0, 1, 0}, .color = {1, 0.5f, 0}, .range = 3.0f, .intensity = 1.0f}};
  renderer().Render(frame);
  const Image lit = renderer().ReadPixels();
  // Reads the pixel at which a world point appears. The optional from WorldToScreen is
  // dereferenced unchecked, so pass only points that project onto the picture.
  const auto pixelOf = [&](const glm::vec3& p) {
    const glm::vec3 at = *camera.WorldToScreen(p, screen());
    return lit.At(int(at.x), int(at.y));
  };
  const glm::u8vec4 below = pixelOf({0, 0, 0});
  // 0.5 x (0.2 + falloff(1 / 3) = (1 - 1/9)^2 = 0.79).
  EXPECT_TRUE(Near(below, {126, 76, 26, 255}, 3)) << int(below.r) << " " << int(below.g) << " " << int(below.b);
  EXPECT_GT(Luminance(below), Luminance(pixelOf({1.5f, 0, 0})));
  // The distance from the light counts, not the distance along the floor: sqrt(3.5^2 + 1^2) is
  // about 3.64, past the range of 3.
  EXPECT_TRUE(Near(pixelOf({3.5f, 0, 0}), {26, 26, 26, 255})) << "outside the light's range";
}

TEST_F(GlRendererTest, MirroredAndRecolouredMeshesShow) {
  const MeshHandle box = Mesh(BoxMesh());
  RenderFrame frame = Frame(FlatCamera());
  // A negative scale on one axis reverses the winding of every triangle. Unless culling allows for
  // that, the near faces vanish and the far faces show from inside. Those would be black here,
  // because the light comes from the viewer's side and there is no ambient.
  MeshDraw draw = Draw(box, {1, 1, 1, 1}, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
  draw.material.unlit = false;
  frame.lighting.ambient = glm::vec3(0.0f);
  frame.lighting.directional = {{.direction = {0, 0, 1}}};  // shining along the view: the near face is lit
  frame.meshes = {draw};
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {255, 255, 255, 255})) << "a mirrored box shows its outside";

  std::vector<glm::vec4> green(24, glm::vec4(0, 1, 0, 1));
  // The material colour is white, so the new vertex colours reach the screen unchanged, and the
  // same draw needs no other edit to turn green.
  ASSERT_TRUE(renderer().UpdateMeshColors(box, green));
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), GREEN));
}

TEST_F(GlRendererTest, ScreenQuadsDrawInOrderInsideTheirClip) {
  RenderFrame frame = Frame(FlatCamera());
  const float w = float(screen().x), h = float(screen().y);
  frame.screenQuads.push_back({.rect = {0, 0, w, h}, .color = {0, 0, 1, 1}});
  // The clip keeps red to the left half although its rect spans the screen. The quads must still
  // fit one draw call, so a clip cannot be applied as a GL state that changes between quads.
  frame.screenQuads.push_back({.rect = {0, 0, w, h}, .color = {1, 0, 0, 1}, .clip = ScreenRect{0, 0, w / 2, h}});
  frame.screenQuads.push_back({.rect = {w / 2, 0, w / 2, h / 2}, .color = {1, 1, 1, 0.5f}});
  const RenderStats stats = renderer().Render(frame);
  EXPECT_EQ(stats.screenQuads, 3);
  EXPECT_EQ(stats.drawCalls, 1) << "untextured quads share one call";
  const Image pixels = renderer().ReadPixels();
  EXPECT_TRUE(Near(pixels.At(10, pixels.height - 10), RED));
  EXPECT_TRUE(Near(pixels.At(pixels.width - 10, pixels.height - 10), BLUE));
  // Red and green are 0.5 x 255 + 0.5 x 0 = 128, while blue is full in both layers and stays 255.
  EXPECT_TRUE(Near(pixels.At(pixels.width - 10, 10), {128, 128, 255, 255}, 2)) << "half-transparent white over blue";
}

TEST_F(GlRendererTest, ViewportsSplitTheScreenAndTargetsGoFirst) {
  Camera left = FlatCamera();
  left.viewport = {0, 0, 0.5f, 1};
  left.clearColor = {1, 0, 0, 1};
  // There are no meshes here, so both halves show nothing but their camera's clear. Each clear
  // must stay within its viewport, or the second would paint over the first.
  Camera right = left;
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.clearColor = {0, 1, 0, 1};
  const TextureHandle target = Target({16, 16});
  Camera toTarget = FlatCamera();
  toTarget.clearColor = {0, 0, 1, 1};
  toTarget.target = target;
  toTarget.order = 100;  // listed last and ordered last, yet drawn before the screen shows it
  RenderFrame frame = Frame(left);
  frame.cameras.push_back(right);
  frame.cameras.push_back(toTarget);
  frame.screenQuads.push_back({.rect = {0, 0, 10, 10}, .texture = target});
  renderer().Render(frame);
  const Image pixels = renderer().ReadPixels();
  EXPECT_TRUE(Near(pixels.At(100, 300), RED));
  EXPECT_TRUE(Near(pixels.At(pixels.width - 100, 300), GREEN));
  EXPECT_TRUE(Near(pixels.At(5, 5), BLUE));
}

TEST_F(GlRendererTest, SpritesTextsAndParticlesFaceTheCamera) {
  Camera camera;
  camera.LookAt({3, 2, -4}, {0, 0, 0});
  RenderFrame frame = Frame(camera);
  const TextureHandle label = Texture(Image::Filled(8, 2, {1, 1, 0, 1}));
  frame.texts.push_back({.texture = label, .position = {0, 0, 0}, .size = {1.0f, 0.25f}});
  frame.sprites.push_back({.world = glm::translate(glm::mat4(1.0f), {0, 1, 0}), .size = {0.5f, 0.5f}, .billboard = true});
  frame.particles.push_back({.origin = {0, -1, 0}, .particles = {{.position = {0, -1, 0}, .size = 0.6f, .color = {1, 0, 0, 1}}}});
  const RenderStats stats = renderer().Render(frame);
  // One text, one sprite and one particle batch make three draws. The particles count below is per
  // particle, not per batch.
  EXPECT_EQ(stats.transparentDraws, 3);
  EXPECT_EQ(stats.particles, 1);
  const Image pixels = renderer().ReadPixels();
  const auto pixelOf = [&](const glm::vec3& p) {
    const glm::vec3 at = *camera.WorldToScreen(p, screen());
    return pixels.At(int(at.x), int(at.y));
  };
  EXPECT_TRUE(Near(pixelOf({0, 0, 0}), {255, 255, 0, 255}));
  // The sprite has neither texture nor colour set, and is expected to come out plain white.
  EXPECT_TRUE(Near(pixelOf({0, 1, 0}), {255, 255, 255, 255}));
  // The particle's soft dot is full at its centre.
  EXPECT_GT(pixelOf({0, -1, 0}).r, 200);
  EXPECT_LT(pixelOf({0, -1, 0}).g, 10);
}

TEST_F(GlRendererTest, UnknownHandlesAreLeftOutAndReportedOnce) {
  const MeshHandle box = Mesh(BoxMesh());
  // Created directly rather than through Mesh(), so that the fixture does not record a handle this
  // test destroys at once.
  const MeshHandle gone = renderer().CreateMesh(BoxMesh());
  renderer().DestroyMesh(gone);
  RenderFrame frame = Frame(FlatCamera());
  MeshDraw draw = Draw(box, {0, 1, 0, 1});
  draw.material.texture = TextureHandle{424242};  // drawn as if untextured
  frame.meshes = {draw, Draw(gone, {1, 0, 0, 1})};
  Camera lost = FlatCamera();
  lost.target = TextureHandle{434343};
  frame.cameras.push_back(lost);

  // The capture has to start before the first Render, since each unknown handle is logged just
  // once and later frames stay silent.
  LogCapture log;
  RenderStats stats;
  for (int i = 0; i < 3; ++i) stats = renderer().Render(frame);
  // The three are the texture 424242, the destroyed mesh and the lost camera's target. The count
  // belongs to a single frame: after three renders it is 3, not 9, while the log also holds three
  // lines in total.
  EXPECT_EQ(stats.missing, 3);
  EXPECT_EQ(stats.meshDraws, 1);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), GREEN));
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("Renderer: draw of unknown mesh " + std::to_string(gone.id)));
  EXPECT_TRUE(log.Contains("Renderer: draw of unknown texture 424242"));
  EXPECT_TRUE(log.Contains("Renderer: draw of unknown texture 434343"));
  EXPECT_FALSE(renderer().UpdateTexture(TextureHandle{424242}, Image::Filled(1, 1, glm::vec4(1))));
  EXPECT_FALSE(renderer().ReadTargetPixels(TextureHandle{424242}).has_value());
}

TEST_F(GlRendererTest, EveryFrameWaitsForThePreviousOneSoFramesCannotPileUp) {
  auto& gl = window().glRenderer();
  const RenderFrame frame = Frame(FlatCamera());
  // Finishes whatever earlier rendering left in flight. Otherwise the first Render below would
  // wait too, and the difference from the counter read next would be 4 instead of 3.
  gl.WaitForFrames();
  const std::uint64_t before = gl.fences().framesWaited();
  for (int i = 0; i < 4; ++i) {
    gl.Render(frame);
    EXPECT_EQ(gl.fences().framesInFlight(), 1) << "frame " << i;
  }
  // Frames 2..4 each waited for the one before them.
  EXPECT_EQ(gl.fences().framesWaited() - before, 3u);
  gl.WaitForFrames();
  EXPECT_EQ(gl.fences().framesInFlight(), 0);
  EXPECT_EQ(gl.fences().framesWaited() - before, 4u);
}

TEST_F(GlRendererTest, DrawsAreLitOnlyByThePointLightsThatReachThem) {
  const MeshHandle floor = Mesh(PlaneMesh({2, 2}, 1));
  Camera camera;
  camera.LookAt({0, 6, 0}, {0, 0, 0}, {0, 0, 1});
  camera.projection = Projection::Orthographic;
  camera.orthographicSize = 4.0f;
  RenderFrame frame = Frame(camera);
  MeshDraw draw = Draw(floor, {0.5f, 0.5f, 0.5f, 1});
  draw.material.unlit = false;
  frame.meshes = {draw};
  frame.lighting.ambient = glm::vec3(0.2f);
  const PointLight near{.position = {0, 1, 0}, .color = {1, 0.5f, 0}, .range = 3.0f, .intensity = 1.0f};
  frame.lighting.points = {near};
  renderer().Render(frame);
  const glm::u8vec4 oneLight = Center(renderer().ReadPixels());
  EXPECT_TRUE(Near(oneLight, {126, 76, 26, 255}, 3));

  // Far lights that cannot reach the floor change nothing, wherever they are in the list.
  for (int i = 0; i < 6; ++i) {
    // The lights sit at x = 20 to 35 with a range of 2, while the floor ends at x = 1. Each goes
    // in at the front, so the light that matters ends up last of seven, and a renderer that simply
    // took the first few would lose it. Their blue would also show up in a channel that otherwise
    // holds only ambient.
    frame.lighting.points.insert(frame.lighting.points.begin(),
                                 {.position = {20.0f + 3.0f * i, 1, 0}, .color = {0, 0, 1}, .range = 2.0f});
  }
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), oneLight, 1));

  // Five lights on the floor (the 8-light program) add up: each gives 0.5 x 0.79 x 0.2 green.
  frame.lighting.points.clear();
  // Five equal lights in one place add 5 x 0.079 = 0.395 to the ambient 0.1. That makes 0.495, or
  // about 126, within the tolerance of 3 around the expected 124.
  for (int i = 0; i < 5; ++i) frame.lighting.points.push_back({.position = {0, 1, 0}, .color = {0, 0.2f, 0}, .range = 3.0f});
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {26, 124, 26, 255}, 3));

  // Several directional lights (the 2-light program) add up too.
  frame.lighting.points.clear();
  frame.lighting.directional = {{.direction = {0, -1, 0}, .intensity = 0.3f}, {.direction = {0, -1, 0}, .intensity = 0.3f}};
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(renderer().ReadPixels()), {102, 102, 102, 255})) << "0.5 x (0.2 + 0.3 + 0.3)";
  // By now the test has drawn with one point light, with five point lights and with two
  // directional lights, each needing its own lit program.
  EXPECT_GE(window().glRenderer().litVariantsBuilt(), 3);
}

// A sphere far away is drawn with a coarse level and looks the same; near, with the full mesh. Bad
// levels are refused, and a level destroyed by its owner is skipped.
TEST_F(GlRendererTest, SmallLookingDrawsTakeTheCoarsestDetailLevelThatHolds) {
  const MeshData fullData = SphereMesh();
  const MeshHandle full = Mesh(fullData);
  std::vector<MeshDetailLevel> levels;
  std::vector<std::size_t> triangles;
  // Both lists run from the finest level to the coarsest, with maxPixelsPerUnit falling along the
  // way, and share their indices. That is why triangles.back() below is the count of the coarsest
  // level.
  for (const CoarserPrimitive& coarser : CoarserPrimitives("sphere")) {
    levels.push_back({Mesh(coarser.data), coarser.maxPixelsPerUnit});
    triangles.push_back(coarser.data.triangleCount());
  }
  ASSERT_TRUE(renderer().SetMeshDetailLevels(full, levels));

  Camera camera;
  camera.LookAt({0, 0, -3}, {0, 0, 0});
  camera.clearColor = {0, 0, 0, 1};
  RenderFrame frame = Frame(camera);
  frame.meshes = {Draw(full, {1, 1, 1, 1})};
  // Renders the sphere at the given distance and returns how many triangles were drawn, which
  // reveals the level chosen. The camera is at z = -3, so a distance of 40 puts the sphere at z =
  // 37.
  const auto drawnTriangles = [&](float distance) {
    frame.meshes[0].world = glm::translate(glm::mat4(1.0f), {0, 0, distance - 3.0f});
    return renderer().Render(frame).triangles;
  };
  EXPECT_EQ(drawnTriangles(1.5f), fullData.triangleCount());  // big on the screen
  EXPECT_EQ(drawnTriangles(400.0f), triangles.back());         // a dot
  const std::size_t between = drawnTriangles(40.0f);
  EXPECT_LT(between, fullData.triangleCount());
  EXPECT_GT(between, triangles.back());

  // Far away the coarse sphere covers the same pixels as the full one would.
  frame.meshes[0].world = glm::translate(glm::mat4(1.0f), {0, 0, 37.0f});
  renderer().Render(frame);
  const Image coarse = renderer().ReadPixels();
  // An empty list removes the levels, so the next render draws the full mesh from the same place,
  // to be compared with the coarse picture.
  ASSERT_TRUE(renderer().SetMeshDetailLevels(full, {}));
  renderer().Render(frame);
  const Image fine = renderer().ReadPixels();
  int differing = 0, lit = 0;
  for (int y = 0; y < fine.height; ++y) {
    for (int x = 0; x < fine.width; ++x) {
      // White on black makes 128 a clear line between covered and uncovered. The second sum counts
      // pixels that differ by more than half the scale, so slightly different shades along the
      // edge are not held against the coarse mesh.
      lit += Luminance(fine.At(x, y)) > 128.0f;
      differing += std::abs(Luminance(fine.At(x, y)) - Luminance(coarse.At(x, y))) > 128.0f;
    }
  }
  EXPECT_GT(lit, 20);
  // With 50 lit pixels, for example, 7 may differ. The extra 2 keeps the limit from becoming too
  // tight for a small sphere.
  EXPECT_LE(differing, lit / 10 + 2) << "the coarse outline strays from the full one";

  {
    LogCapture log;
    // The second limit, 20, is not below the first, 10. The log message counts levels from 0, so
    // it names this one level 1.
    const std::vector<MeshDetailLevel> rising = {{levels[1].mesh, 10.0f}, {levels[2].mesh, 20.0f}};
    EXPECT_FALSE(renderer().SetMeshDetailLevels(full, rising));
    // The remaining refusals are a level whose mesh is unknown, a mesh listed as its own level,
    // and levels for an unknown mesh. Each refusal logs one line.
    EXPECT_FALSE(renderer().SetMeshDetailLevels(full, std::vector<MeshDetailLevel>{{MeshHandle{999999}, 10.0f}}));
    EXPECT_FALSE(renderer().SetMeshDetailLevels(full, std::vector<MeshDetailLevel>{{full, 10.0f}}));
    EXPECT_FALSE(renderer().SetMeshDetailLevels(MeshHandle{999999}, levels));
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.Contains(
        "Renderer: detail levels rejected (level 1: maxPixelsPerUnit must be positive and below the previous level's)"));
  }
  // A destroyed level is passed over: the next finer one that still exists is drawn.
  ASSERT_TRUE(renderer().SetMeshDetailLevels(full, levels));
  renderer().DestroyMesh(levels.back().mesh);
  EXPECT_EQ(drawnTriangles(400.0f), triangles[triangles.size() - 2]);
  // Replacing the mesh takes its levels away: they would show the old one.
  ASSERT_TRUE(renderer().UpdateMesh(full, BoxMesh()));
  // The second coarsest sphere still exists and would be picked at this distance if the levels had
  // survived, so the box's 12 triangles prove they are gone.
  EXPECT_EQ(drawnTriangles(400.0f), 12u);
}

TEST_F(GlRendererTest, BigDrawsLitByCellsAndUntexturedDrawsLookTheSame) {
  // A wide floor seen in perspective, lit by lights in different corners (one behind the camera,
  // reaching into view), with pillars and a textured pillar among them.
  const MeshHandle floor = Mesh(PlaneMesh({30, 30}, 1));
  const MeshHandle pillar = Mesh(CylinderMesh(0.5f, 3.0f));
  const TextureHandle white = Texture(Image::Filled(2, 2, glm::vec4(1.0f)));
  Camera camera;
  camera.LookAt({0, 9, -12}, {0, 0, 0});
  camera.clearColor = {0, 0, 0.2f, 1};
  RenderFrame frame = Frame(camera);
  MeshDraw ground = Draw(floor, {0.6f, 0.55f, 0.5f, 1});
  ground.material.unlit = false;
  frame.meshes.push_back(ground);
  for (const glm::vec3 at : {glm::vec3{-4, 1.5f, 2}, glm::vec3{4, 1.5f, 2}, glm::vec3{0, 1.5f, -4}}) {
    MeshDraw draw = Draw(pillar, {0.7f, 0.7f, 0.8f, 1}, glm::translate(glm::mat4(1.0f), at));
    draw.material.unlit = false;
    frame.meshes.push_back(draw);
  }
  frame.lighting.ambient = glm::vec3(0.1f);
  frame.lighting.directional = {{.direction = {0.3f, -1, 0.2f}, .intensity = 0.3f}};
  // The last light stands behind the camera, which is at z = -12, but its range of 7 reaches floor
  // in front of it. Dropping lights because their own position is out of view would therefore
  // change the picture.
  frame.lighting.points = {
      {.position = {-8, 0.5f, 8}, .color = {1, 0.6f, 0.3f}, .range = 2.5f},
      {.position = {8, 0.5f, 8}, .color = {0.3f, 0.6f, 1}, .range = 3.0f},
      {.position = {-7, 0.5f, -3}, .color = {0.4f, 1, 0.4f}, .range = 2.0f},
      {.position = {7, 0.5f, -4}, .color = {1, 1, 1}, .range = 2.5f},
      {.position = {0, 0.5f, 3}, .color = {1, 0.2f, 0.2f}, .range = 2.0f},
      {.position = {2, 0.5f, -8}, .color = {0.8f, 0.8f, 1}, .range = 2.0f},
      {.position = {0, 2, -14}, .color = {1, 1, 0.5f}, .range = 7.0f},  // behind the camera
  };
  GlRenderer& gl = window().glRenderer();
  // The same frame is drawn first with every draw whole and then with cells, so the two pictures
  // can differ only through the splitting. Cells stay on for the textured render at the end.
  gl.SetLightCells(false);
  const RenderStats wholeStats = gl.Render(frame);
  const Image whole = gl.ReadPixels();
  gl.SetLightCells(true);
  const RenderStats cellStats = gl.Render(frame);
  const Image cells = gl.ReadPixels();
  EXPECT_EQ(wholeStats.meshDraws, cellStats.meshDraws);
  // Splitting raises the number of GL calls but not meshDraws, which counts the draws of the
  // frame.
  EXPECT_GT(cellStats.drawCalls, wholeStats.drawCalls) << "the floor was drawn by cells";
  ASSERT_EQ(whole.pixels.size(), cells.pixels.size());
  // Exact equality holds only if a light adds nothing at all beyond its range and the cells
  // together cover the same pixels as the whole mesh, without gaps or overlaps that show.
  EXPECT_TRUE(whole.pixels == cells.pixels) << "lights left out of a cell reach none of its pixels";
  // The lights show at all: a corner under a light is brighter than the middle of the floor.
  const glm::vec3 under = *camera.WorldToScreen({-8, 0, 8}, screen());
  // This point lies outside the range of all seven lights; the nearest, at (0, 0.5, 3), is about
  // 4.3 away with a range of 2. Only ambient and directional light reach it.
  const glm::vec3 middle = *camera.WorldToScreen({-3, 0, 6}, screen());
  EXPECT_GT(Luminance(cells.At(int(under.x), int(under.y))), Luminance(cells.At(int(middle.x), int(middle.y))) + 20);

  // A white texture changes nothing: untextured draws take a program without the lookup.
  for (MeshDraw& draw : frame.meshes) draw.material.texture = white;
  gl.Render(frame);
  const Image textured = gl.ReadPixels();
  int differing = 0;
  for (int y = 0; y < cells.height; ++y) {
    // Here two different programs compute the same colour, so one step of rounding per channel is
    // allowed, unlike in the comparison of cells above.
    for (int x = 0; x < cells.width; ++x) differing += Near(textured.At(x, y), cells.At(x, y), 1) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(GlRendererTest, TargetCamerasKeepTheirPictureWhenNotRedrawn) {
  const TextureHandle target = Target({16, 16});
  RenderFrame frame = Frame(FlatCamera());
  Camera picture = FlatCamera();
  picture.target = target;
  picture.clearColor = {1, 0, 0, 1};
  frame.cameras.push_back(picture);
  renderer().Render(frame);
  // The clear colour changes together with redraw, so a camera that was drawn anyway would give
  // itself away by turning the target green.
  frame.cameras[1].clearColor = {0, 1, 0, 1};
  frame.cameras[1].redraw = false;
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(*renderer().ReadTargetPixels(target)), RED));
  frame.cameras[1].redraw = true;
  renderer().Render(frame);
  EXPECT_TRUE(Near(Center(*renderer().ReadTargetPixels(target)), GREEN));
}

TEST_F(GlRendererTest, TheRenderScaleShrinksTheScenePassButNotTheScreenPass) {
  auto& gl = window().glRenderer();
  const MeshHandle quad = Mesh(QuadMesh({1, 1}));
  // Red over the view's left half but 3 pixels (off the 4-pixel grid of a quarter scale), a white
  // screen quad over the right half of the screen.
  RenderFrame frame = Frame(FlatCamera());
  const float aspect = static_cast<float>(screen().x) / screen().y;
  // The height of one screen pixel in world units, since the view is 2 units high.
  const float pixel = 2.0f / static_cast<float>(screen().y);
  // The quad runs from -aspect, the left edge of the view, to -3 pixels: its centre is at -aspect
  // / 2 - 1.5 pixels and half its width is aspect / 2 - 1.5 pixels. The scale applies before the
  // translation, so it does not stretch the offset.
  frame.meshes = {Draw(quad, {1, 0, 0, 1},
                       glm::scale(glm::translate(glm::mat4(1.0f), {-aspect / 2 - 1.5f * pixel, 0, 0}), {aspect - 3 * pixel, 2, 1}))};
  const float half = screen().x / 2.0f;
  frame.screenQuads.push_back({.rect = {half + 7.0f, 0.0f, 64.0f, static_cast<float>(screen().y)}});

  // Counts the blended pixels of the middle row from column from up to, but not including, to.
  // Sharp edges give 0, since the frame holds only red, black and white.
  const auto edgeWidth = [&](const Image& image, int from, int to) {
    // Columns between the two edges that are neither the one colour nor the other.
    int blended = 0;
    const int row = image.height / 2;
    for (int x = from; x < to; ++x) {
      const glm::u8vec4 p = image.At(x, row);
      if (!Near(p, RED, 8) && !Near(p, BLACK, 8) && !Near(p, {255, 255, 255, 255}, 8)) ++blended;
    }
    return blended;
  };
  gl.SetRenderScale(1.0f);
  renderer().Render(frame);
  const Image full = renderer().ReadPixels();
  EXPECT_EQ(edgeWidth(full, 0, screen().x), 0);

  gl.SetRenderScale(0.25f);
  EXPECT_EQ(gl.ScaledSize({960, 540}), glm::ivec2(240, 135));
  renderer().Render(frame);
  const Image scaled = renderer().ReadPixels();
  gl.SetRenderScale(1.0f);
  // The picture read back keeps the full size, because the reduced scene is enlarged before the
  // screen quads go on top.
  EXPECT_EQ(scaled.width, full.width);
  EXPECT_TRUE(Near(scaled.At(10, scaled.height / 2), RED, 8));
  // The scene's edge moved to the coarse grid or blurred: the strip around it differs.
  const int row = scaled.height / 2;
  int changed = 0;
  // These eight columns enclose the red edge, which at full scale falls between half - 4 and half
  // - 3, as checked below. A pixel at quarter scale spans four columns, so that edge cannot be
  // reproduced exactly.
  for (int x = static_cast<int>(half) - 8; x < static_cast<int>(half); ++x) changed += !Near(scaled.At(x, row), full.At(x, row), 8);
  EXPECT_GT(changed, 0) << "the scene pass is drawn at a quarter of the resolution";
  EXPECT_TRUE(Near(full.At(static_cast<int>(half) - 4, row), RED, 8));
  EXPECT_TRUE(Near(full.At(static_cast<int>(half) - 3, row), BLACK, 8));
  // The screen quad's edges stay one pixel sharp.
  EXPECT_TRUE(Near(scaled.At(static_cast<int>(half) + 7, scaled.height / 2), {255, 255, 255, 255}, 8));
  EXPECT_TRUE(Near(scaled.At(static_cast<int>(half) + 6, scaled.height / 2), BLACK, 8));
  // The quad covers half + 7 up to half + 71, so this span takes in both of its edges.
  EXPECT_EQ(edgeWidth(scaled, static_cast<int>(half) + 6, static_cast<int>(half) + 80), 0);

  // Scales below the minimum are raised to 0.25. NaN fails every ordered comparison and would slip
  // through a plain clamp, so it has to be caught separately, and it falls back to full scale.
  gl.SetRenderScale(0.01f);
  EXPECT_FLOAT_EQ(gl.renderScale(), 0.25f);
  gl.SetRenderScale(std::nanf(""));
  EXPECT_FLOAT_EQ(gl.renderScale(), 1.0f);
}

}  // namespace
}  // namespace lf
