// The room elements' sounds on the shipped view templates: each view sounds its clip once when it
// acts, and a light's looping sound follows the light.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/elements/Door.h"
#include "level/elements/Lever.h"
#include "level/elements/Portal.h"
#include "level/elements/RoomElementGates.h"
#include "level/elements/RoomElementLight.h"
#include "level/rooms/Room.h"
#include "level/rooms/RoomTestRuntime.h"
#include "presentation/effects/PlayedClips.h"
#include "presentation/sound/AudioSource.h"

namespace lf {
namespace {

// GoogleTest builds a new fixture for each test, so sounds and nodes do not carry over between
// tests, though they do between the cases of one table.
class ElementSoundsTest : public ::testing::Test {
 protected:
  template <typename T>
  T* Element(const char* name) {
    // One frame runs before the element is returned, so callers set fields such as prefab after
    // that frame and then call Init.
    T* element = runtime_.scene().CreateNode(name)->AddComponent<T>();
    runtime_.Run(1);
    return element;
  }
  long Sounding(const char* clip) { return test::Sounding(runtime_.audio(), runtime_.silentAudio(), clip); }

  test::RoomTestRuntime runtime_;
};

// Each case holds a lambda that builds its element and uses it within the same call. Elements from
// earlier cases stay in the scene, and the door and the gates share the clip "DoorOpen", so a case
// must start from silence for its count to mean anything.
TEST_F(ElementSoundsTest, EachViewSoundsItsClipOnceWhenItActs) {
  Node* hero = runtime_.scene().CreateNode("Hero");
  Room* room = Element<Room>("Room");
  const struct {
    const char* what;
    std::function<void()> act;
    const char* clip;
  } cases[] = {
      {"a wooden door opening",
       [&] {
         auto* door = Element<Door>("Door");
         door->prefab = "DoorWooden";
         door->Init([](Direction) { return true; });
         door->Interact(*hero);
       },
       "DoorOpen"},
      {"a portal opening",
       [&] {
         auto* portal = Element<Portal>("Portal");
         portal->prefab = "PortalRune";
         portal->Init([](Destination) { return true; });
         portal->Interact(*hero);
       },
       "Portal"},
      {"a lever pulled",
       [&] {
         auto* lever = Element<Lever>("Lever");
         lever->prefab = "LeverWall";
         lever->Init(*room, [] {});
         lever->Interact(*hero);
       },
       "LeverPull"},
      {"closed gates opening",
       [&] {
         auto* gates = Element<RoomElementGates>("Gates");
         gates->prefab = "GateBars";
         gates->Init();
         // The gates have to be closed first, since opening gates that were never closed makes no
         // sound.
         gates->SetStageTrigger(true);
         gates->SetStageTrigger(false);
       },
       "DoorOpen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtime_.Run(180);  // what sounded before has ended
    ASSERT_EQ(Sounding(c.clip), 0);
    c.act();
    // No frame has run since the action, so the sound has to start inside the call itself.
    EXPECT_EQ(Sounding(c.clip), 1);
    runtime_.Run(2);
    EXPECT_EQ(Sounding(c.clip), 1) << "once, not again while the animation plays";
  }
}

TEST_F(ElementSoundsTest, GatesSwitchedOffWithoutClosingMakeNoSound) {
  auto* gates = Element<RoomElementGates>("Gates");
  gates->prefab = "GateBars";
  gates->Init();
  gates->SetStageTrigger(false);
  runtime_.Run(2);
  EXPECT_EQ(Sounding("DoorOpen"), 0);
}

TEST_F(ElementSoundsTest, ALightsLoopFollowsTheLightWithoutStartingOver) {
  Node* node = runtime_.scene().CreateNode("Brazier");
  auto* view = node->AddComponent<LightView>();
  auto* source = node->AddComponent<AudioSource>();
  // The source is wired to the view by hand here, with no template involved.
  source->clip = "Step";
  source->settings.loop = true;
  view->audioSource = source;
  runtime_.Run(1);

  view->Turn(true);
  ASSERT_TRUE(source->isPlaying());
  runtime_.Run(3);
  // The position is read after three frames, so it is above zero and a restart would show as a
  // smaller value.
  const float position = runtime_.silentAudio().ActiveVoices().back().position;
  EXPECT_GT(position, 0.0f);
  // Turning on a light that is already on must neither add a second voice, which the count of 1
  // checks, nor rewind the first, which the position checks.
  view->Turn(true);
  ASSERT_EQ(Sounding("Step"), 1);
  EXPECT_GE(runtime_.silentAudio().ActiveVoices().back().position, position) << "lit again, the loop goes on";

  view->Turn(false);
  EXPECT_FALSE(source->isPlaying());
  runtime_.Run(1);
  EXPECT_EQ(Sounding("Step"), 0);
}

}  // namespace
}  // namespace lf
