/*
 * Checks how a scene of live nodes becomes a RenderFrame, using a renderer that keeps the last
 * frame for inspection. The fixture registers the render components and writes a Room template;
 * most scene tests instantiate it, step the runtime with Frame, call Render and then read the
 * frame back. That order matters, since Frame starts particle bursts and carries out pending
 * destruction before the frame is built. Other tests cover redraw timing, a renderer that discards
 * its frames, configuration errors and the names of the primitive meshes.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/RuntimeTestFixture.h"

namespace lf {
namespace {

// The components are registered before the template is used, because a template looks up its
// component types by name and reports unknown ones as errors.
class RenderSceneTest : public ::testing::Test, public test::RuntimeFixture {
 protected:
  RenderSceneTest() {
    RegisterRenderComponents(registry_);
    scene_ = std::make_unique<RenderScene>(runtime(), renderer_);
    // Room has one item for each case the tests count: a screen camera, a camera with its own
    // target, three lights, an emitter, two visible meshes and an inactive one. Torch names no
    // light kind and is expected to come out as a point light.
    WriteContent("templates/Room.json", R"({"children": [
        {"name": "Camera", "position": {"x": 0, "y": 5, "z": -8}, "euler": {"x": 30, "y": 0, "z": 0},
         "components": [{"type": "Camera", "fieldOfView": 50, "clearColor": "#101820"}]},
        {"name": "Minimap", "layer": 5, "components": [{"type": "Camera", "projection": "orthographic",
          "layers": [5], "targetSize": {"width": 128, "height": 64}}]},
        {"name": "Sky", "components": [{"type": "Light", "light": "ambient", "color": "#404040"}]},
        {"name": "Sun", "euler": {"x": 90, "y": 0, "z": 0}, "components": [{"type": "Light", "light": "directional"}]},
        {"name": "Torch", "position": {"x": 1, "y": 2, "z": 3},
         "components": [{"type": "Light", "color": "#ff8020", "range": 6}, {"type": "ParticleEmitter", "bursts": [{"time": 0, "count": 5}], "emissionRate": 0}]},
        {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#808080"}]},
        {"name": "Pillar", "position": {"x": 2, "y": 1, "z": 0}, "components": [{"type": "MeshRenderer", "mesh": "cylinder"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
  }
  // Declared before scene_ because members are destroyed in reverse order: the scene must go while
  // the renderer it uses still exists.
  NullRenderer renderer_;
  std::unique_ptr<RenderScene> scene_;
};

TEST_F(RenderSceneTest, TheFrameHoldsWhatIsLiveAtItsWorldPlacement) {
  ASSERT_NE(runtime().Instantiate("Room"), nullptr);
  runtime().Frame(1.0f / 60.0f);
  scene_->Render({640, 360});
  const RenderFrame& frame = renderer_.lastFrame();
  EXPECT_EQ(frame.screenSize, glm::ivec2(640, 360));
  ASSERT_EQ(frame.cameras.size(), 2u);
  EXPECT_EQ(frame.cameras[0].position, glm::vec3(0, 5, -8));
  EXPECT_EQ(frame.cameras[0].fieldOfView, 50.0f);
  EXPECT_FALSE(frame.cameras[0].target);
  // The minimap's targetSize gives it a texture to draw into, whereas the first camera has no
  // target and draws to the screen.
  EXPECT_TRUE(frame.cameras[1].target);
  EXPECT_EQ(frame.cameras[1].layerMask, LayerBit(5));
  EXPECT_EQ(renderer_.TextureSize(frame.cameras[1].target), glm::ivec2(128, 64));
  // The colour #404040 has 0x40 = 64 in each channel, so the ambient light is 64 / 255, about
  // 0.251.
  EXPECT_NEAR(frame.lighting.ambient.x, 64.0f / 255.0f, 1e-5f);
  ASSERT_EQ(frame.lighting.directional.size(), 1u);
  EXPECT_NEAR(frame.lighting.directional[0].direction.y, -1.0f, 1e-5f);  // the sun looks down
  ASSERT_EQ(frame.lighting.points.size(), 1u);
  EXPECT_EQ(frame.lighting.points[0].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(frame.meshes.size(), 2u);  // the inactive box is not drawn
  ASSERT_EQ(frame.particles.size(), 1u);
  // The burst of 5 at time 0 has fired in the single frame that ran, and an emission rate of 0
  // adds nothing to it.
  EXPECT_EQ(frame.particles[0].particles.size(), 5u);
  // The plane and the cylinder make two; the box of the inactive node must not be created, or the
  // count would be 3.
  EXPECT_EQ(renderer_.meshCount(), 2u);  // primitives are shared, made once
}

TEST_F(RenderSceneTest, PicturesAreRedrawnAtTheirIntervalOrWhenAskedFor) {
  Node* room = runtime().Instantiate("Room");
  ASSERT_NE(room, nullptr);
  auto* minimap = room->Find("Minimap")->GetComponent<CameraComponent>();
  // Runs the given number of frames and writes one character for each: x when the minimap is to be
  // redrawn, a dot when it keeps its old picture. The interval count carries over from one call to
  // the next.
  const auto redraws = [&](int frames) {
    std::string pattern;
    for (int i = 0; i < frames; ++i) {
      runtime().Frame(1.0f / 60.0f);
      scene_->Render({640, 360});
      const RenderFrame& frame = renderer_.lastFrame();
      EXPECT_TRUE(frame.cameras[0].redraw) << "screen cameras always draw";
      pattern += frame.cameras[1].redraw ? 'x' : '.';
    }
    return pattern;
  };
  EXPECT_EQ(redraws(3), "xxx");  // the default: every frame
  minimap->redrawInterval = 3;
  // The last redraw was the frame just before this run, so two frames pass and the third draws,
  // twice over.
  EXPECT_EQ(redraws(6), "..x..x");
  minimap->RequestRedraw();
  // The request draws at once and restarts the interval: two frames are skipped and the fourth
  // draws. Without the request the pattern would be "..x.".
  EXPECT_EQ(redraws(4), "x..x");
  minimap->redrawInterval = 0;  // only on request
  EXPECT_EQ(redraws(4), "....");
  minimap->RequestRedraw();
  // A request is used up by one redraw, so the second frame keeps the picture.
  EXPECT_EQ(redraws(2), "x.");
  minimap->node().SetActive(false);
  // Zero frames run here, so the camera goes off and on between two renders. The redraw below must
  // therefore come from the switch itself, not from a frame that noticed the camera was missing.
  redraws(0);
  minimap->node().SetActive(true);  // back on: its subject may have changed meanwhile
  EXPECT_EQ(redraws(2), "x.");
}

TEST_F(RenderSceneTest, DestroyedObjectsLeaveTheFrameAndScreensAddTheirQuads) {
  Node* room = runtime().Instantiate("Room");
  auto subscription = scene_->onBuildFrame.Subscribe([](RenderFrame& frame) { frame.screenQuads.push_back({}); });
  // Destroy takes effect at the end of the frame, so Frame has to run before Render for the room
  // to be gone.
  room->Destroy();
  runtime().Frame(1.0f / 60.0f);
  scene_->Render({640, 360});
  EXPECT_TRUE(renderer_.lastFrame().meshes.empty());
  EXPECT_TRUE(renderer_.lastFrame().cameras.empty());
  EXPECT_EQ(renderer_.lastFrame().screenQuads.size(), 1u);
  EXPECT_EQ(renderer_.textureCount(), 0u);  // the render target went with its camera
}

TEST_F(RenderSceneTest, ARendererThatShowsNothingGetsOnlyWhatScreensAdd) {
  // This renderer is a local and dies before the fixture's members do, which is why scene_ has to
  // be reset by hand at the end of the test.
  NullRenderer discarding(NullRendererMode::Discard);
  scene_ = std::make_unique<RenderScene>(runtime(), discarding);
  ASSERT_NE(runtime().Instantiate("Room"), nullptr);
  std::vector<std::string> seen;
  auto subscription = scene_->onBuildFrame.Subscribe([&](RenderFrame& frame) {
    // Records the width and the number of scene items, so "640 0" means that the frame reached the
    // handler with none of Room's cameras, meshes, point lights or particles in it.
    seen.push_back(std::to_string(frame.screenSize.x) + " " + std::to_string(frame.cameras.size() + frame.meshes.size() +
                                                                              frame.lighting.points.size() + frame.particles.size()));
    frame.screenQuads.push_back({});
  });
  runtime().Frame(1.0f / 60.0f);
  const RenderStats stats = scene_->Render({640, 360});
  scene_->Render({800, 600});
  EXPECT_EQ(seen, (std::vector<std::string>{"640 0", "800 0"}));
  EXPECT_EQ(scene_->screenSize(), glm::ivec2(800, 600));  // pointer rays still follow the screen
  // The handler added a quad to the frame, yet a discarding renderer counts no work for it.
  EXPECT_EQ(stats.meshDraws + stats.cameras + stats.screenQuads, 0);
  EXPECT_EQ(discarding.framesRendered(), 2u);
  scene_.reset();  // before the renderer it uses
}

TEST_F(RenderSceneTest, ConfigurationErrorsNameTheField) {
  // Three mistakes in two components, reported from one Instantiate: a bad field must not stop the
  // fields and components after it from being checked.
  WriteContent("templates/Bad.json", R"({"components": [{"type": "MeshRenderer", "mesh": "teapot", "color": "red"},
      {"type": "Light", "light": "laser"}]})");
  LogCapture log;
  runtime().Instantiate("Bad");
  EXPECT_TRUE(log.Contains("templates/Bad.json.components[0].mesh: no primitive mesh \"teapot\""));
  EXPECT_TRUE(log.Contains("templates/Bad.json.components[0].color: expected a colour \"#rrggbb\" or \"#rrggbbaa\""));
  EXPECT_TRUE(log.Contains("templates/Bad.json.components[1].light: expected \"ambient\", \"directional\" or \"point\""));
}

TEST(RenderScenePrimitives, OnlyTheBuiltInNamesArePrimitives) {
  for (std::string_view name : {"box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"}) {
    EXPECT_TRUE(RenderScene::IsPrimitive(name)) << name;
  }
  // Near misses in case, length and spacing, and a content path: a name has to match whole and
  // exactly.
  for (std::string_view name : {"", "Box", "boxes", "bo", "quad ", "meshes/Crate"}) {
    EXPECT_FALSE(RenderScene::IsPrimitive(name)) << name;
  }
}

}  // namespace
}  // namespace lf
