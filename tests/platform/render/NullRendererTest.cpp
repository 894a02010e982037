// The recording renderer: resources, bad input, what a frame would draw.
#include "platform/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/PrimitiveMeshes.h"

namespace lf {
namespace {

// Exercises a renderer whose results are read from its records instead of from a display. Meshes
// and textures go in through create calls that return handles, frames refer to them by handle, and
// Render turns a frame into statistics, camera plans and a kept copy. Rejected input shows up as a
// false result plus a log line, which LogCapture collects. Pixel reads follow a Render call
// because they depend on the frame's size and clear colours.
TEST(NullRendererTest, KeepsMeshesUntilDestroyedAndNeverReusesHandles) {
  NullRenderer renderer;
  const MeshHandle box = renderer.CreateMesh(BoxMesh());
  ASSERT_TRUE(box);
  ASSERT_NE(renderer.FindMesh(box), nullptr);
  EXPECT_EQ(renderer.FindMesh(box)->vertexCount(), 24u);

  std::vector<glm::vec4> red(24, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(renderer.UpdateMeshColors(box, red));
  EXPECT_EQ(renderer.FindMesh(box)->colors[5], glm::vec4(1, 0, 0, 1));
  // The handle survives an update that changes the vertex count, here from 24 to 4, so holders of
  // it need not be told.
  EXPECT_TRUE(renderer.UpdateMesh(box, QuadMesh()));
  EXPECT_EQ(renderer.FindMesh(box)->vertexCount(), 4u);

  renderer.DestroyMesh(box);
  EXPECT_EQ(renderer.FindMesh(box), nullptr);
  const MeshHandle next = renderer.CreateMesh(BoxMesh());
  // If the number were reused, a stale copy of the old handle would silently name the new mesh.
  EXPECT_NE(next, box);
  EXPECT_EQ(renderer.meshCount(), 1u);
}

TEST(NullRendererTest, RejectsBadInputWithAWarning) {
  NullRenderer renderer;
  LogCapture log;
  MeshData broken = QuadMesh();
  // The quad's 6 indices become 7, and the added 9 is also out of range for 4 vertices. The
  // expected message shows that the count is checked before the range.
  broken.indices.push_back(9);
  EXPECT_FALSE(renderer.CreateMesh(broken));
  EXPECT_TRUE(log.Contains("Renderer: mesh rejected (indices: 7 is not a multiple of 3)"));

  const MeshHandle quad = renderer.CreateMesh(QuadMesh());
  std::vector<glm::vec4> tooFew(3, glm::vec4(1.0f));
  EXPECT_FALSE(renderer.UpdateMeshColors(quad, tooFew));
  EXPECT_TRUE(log.Contains("Renderer: mesh colours rejected (3 colours for 4 vertices)"));
  // The colour count is unsuitable here too, but the unknown handle is what gets reported, since
  // there is no mesh to compare the count with.
  EXPECT_FALSE(renderer.UpdateMeshColors(MeshHandle{77}, tooFew));
  EXPECT_TRUE(log.Contains("Renderer: recolour of unknown mesh 77"));

  Image shortImage = Image::Filled(4, 4, glm::vec4(1.0f));
  // A 4 x 4 image with four bytes per pixel needs 64 bytes, so 10 cannot cover it.
  shortImage.pixels.resize(10);
  EXPECT_FALSE(renderer.CreateTexture(shortImage));
  EXPECT_TRUE(log.Contains("Renderer: texture rejected (4 x 4 with 10 bytes)"));
  EXPECT_FALSE(renderer.CreateRenderTarget({0, 64}));
  EXPECT_TRUE(log.Contains("Renderer: texture size 0 x 64 is outside 1..8192"));
  // The renderer still holds only the good mesh.
  EXPECT_EQ(renderer.meshCount(), 1u);
  EXPECT_EQ(renderer.textureCount(), 0u);
}

TEST(NullRendererTest, CountsWhatEachCameraWouldDrawAndReportsMissingHandlesOnce) {
  NullRenderer renderer;
  const MeshHandle box = renderer.CreateMesh(BoxMesh());
  const TextureHandle map = renderer.CreateRenderTarget({64, 64});
  RenderFrame frame;
  frame.screenSize = {320, 240};
  Camera main;
  main.position = {0, 0, -5};
  // Copying the main camera gives both the same view, so their draw counts differ only through the
  // layer mask.
  Camera mapCamera = main;
  mapCamera.target = map;
  mapCamera.layerMask = LayerBit(5);
  frame.cameras = {main, mapCamera};
  frame.meshes.push_back({.mesh = box});
  frame.meshes.push_back({.mesh = box, .layer = 5});
  frame.meshes.push_back({.mesh = MeshHandle{1234}});
  frame.particles.push_back({.particles = std::vector<BillboardParticle>(7)});
  frame.screenQuads.push_back({.rect = {0, 0, 10, 10}, .texture = TextureHandle{555}});

  LogCapture log;
  // The second pass shows that missing handles are counted again in every frame's statistics while
  // the log stays at two lines.
  for (int i = 0; i < 2; ++i) {
    const RenderStats stats = renderer.Render(frame);
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.meshDraws, 3);  // two for the main camera, one on the map's layer
    // Three box draws of 12 triangles each; the unknown mesh adds none.
    EXPECT_EQ(stats.triangles, 36u);
    EXPECT_EQ(stats.particles, 7);  // the map camera does not see layer 0
    EXPECT_EQ(stats.screenQuads, 1);
    EXPECT_EQ(stats.missing, 2);    // the unknown mesh (on a layer only the main camera sees), the texture
  }
  EXPECT_EQ(log.lines().size(), 2u) << "each unknown handle is reported once";
  EXPECT_TRUE(log.Contains("Renderer: draw of unknown mesh 1234"));
  EXPECT_TRUE(log.Contains("Renderer: draw of unknown texture 555"));
  ASSERT_EQ(renderer.lastPlans().size(), 2u);
  EXPECT_EQ(renderer.lastPlans()[0].camera, 1u) << "the render-target camera goes first";
  EXPECT_EQ(renderer.framesRendered(), 2u);
  EXPECT_EQ(renderer.lastFrame().meshes.size(), 3u);
}

TEST(NullRendererTest, DiscardingAsksForNoDrawListsAndPlansNothingGiven) {
  EXPECT_TRUE(NullRenderer().WantsDrawLists());
  NullRenderer renderer(NullRendererMode::Discard);
  EXPECT_FALSE(renderer.WantsDrawLists());
  const MeshHandle box = renderer.CreateMesh(BoxMesh());
  const TextureHandle map = renderer.CreateRenderTarget({64, 32});
  ASSERT_TRUE(box);
  EXPECT_EQ(renderer.TextureSize(map), glm::ivec2(64, 32));  // resources are still made and kept

  RenderFrame frame;
  frame.screenSize = {320, 240};
  frame.cameras.push_back({});
  frame.meshes.push_back({.mesh = box});
  // An unknown mesh would normally be counted and logged, so the zero count and the empty log
  // below show that the draw list was not examined.
  frame.meshes.push_back({.mesh = MeshHandle{1234}});
  LogCapture log;
  const RenderStats stats = renderer.Render(frame);
  EXPECT_EQ(stats.cameras + stats.meshDraws + stats.missing, 0);
  EXPECT_TRUE(renderer.lastPlans().empty());
  EXPECT_TRUE(renderer.lastFrame().meshes.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(renderer.framesRendered(), 1u);
  // The frame's size is remembered even though its contents are dropped, so a read-back still has
  // the right dimensions.
  EXPECT_EQ(renderer.ReadPixels().width, 320);
}

TEST(NullRendererTest, ReadsBackClearColoursOverViewports) {
  NullRenderer renderer;
  const TextureHandle target = renderer.CreateRenderTarget({8, 4});
  RenderFrame frame;
  frame.screenSize = {10, 10};
  Camera left;
  left.clearColor = {1, 0, 0, 1};
  left.viewport = {0, 0, 0.5f, 1};
  Camera overlay;  // draws over the left camera without clearing
  // If this mode cleared colour as well, green would replace the red at (2, 5) and the black at
  // (8, 5).
  overlay.clear = CameraClear::DepthOnly;
  overlay.clearColor = {0, 1, 0, 1};
  Camera toTexture;
  toTexture.clearColor = {0, 0, 1, 1};
  toTexture.target = target;
  frame.cameras = {left, overlay, toTexture};
  renderer.Render(frame);

  const Image screen = renderer.ReadPixels();
  ASSERT_EQ(screen.width, 10);
  // Half of 10 pixels is 5, so the left camera clears columns 0 to 4. Column 8 lies outside and
  // keeps opaque black.
  EXPECT_EQ(screen.At(2, 5), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(screen.At(8, 5), glm::u8vec4(0, 0, 0, 255));
  const auto pixels = renderer.ReadTargetPixels(target);
  ASSERT_TRUE(pixels.has_value());
  // The last pixel of the 8 x 4 target, which shows that the clear reaches the far corner.
  EXPECT_EQ(pixels->At(7, 3), glm::u8vec4(0, 0, 255, 255));
  EXPECT_FALSE(renderer.ReadTargetPixels(TextureHandle{999}).has_value());
}

}  // namespace
}  // namespace lf
