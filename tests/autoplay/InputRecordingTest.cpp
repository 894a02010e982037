// The recording file and the scripted player's hands: what is written is what is applied.
#include <gtest/gtest.h>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/InputRecording.h"
#include "platform/input/Controls.h"
#include "platform/input/InputState.h"

namespace lf {
namespace {

// The values are picked to strain the text form: a seed that needs all 64 bits, two steps in one
// frame, a negative axis value, and a save that is itself JSON.
InputRecording Sample() {
  InputRecording recording;
  recording.seed = 18446744073709551615ull;  // the largest seed survives the text
  recording.untilFloor = 2;
  recording.frames = 300;
  // A step is its frame, its operation and three integers that the operation reads in its own way:
  // for a key they start with the key code and 1 for down or 0 for up, for the mouse they end with
  // the position.
  recording.steps = {{0, InputStep::Op::Key, static_cast<int>(Key::E), 1, 0},
                     {1, InputStep::Op::Key, static_cast<int>(Key::E), 0, 0},
                     {1, InputStep::Op::MouseDown, 0, 640, 360},
                     {7, InputStep::Op::PadAxis, static_cast<int>(GamepadAxis::LeftX), -707, 0}};
  // The save already holds quotes and a backslash, so writing it as a JSON string escapes them a
  // second time; reading must undo exactly one level.
  recording.save = "{\"dungeons\": [\"quoted \\\" text\"]}";
  return recording;
}

TEST(InputRecording, TheTextReadsBackAsTheSameRecording) {
  const InputRecording recording = Sample();
  std::string error;
  const std::optional<InputRecording> read = InputRecording::FromText(recording.ToText(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, recording.seed);
  EXPECT_EQ(read->untilFloor, 2);
  EXPECT_EQ(read->frames, 300);
  EXPECT_EQ(read->steps, recording.steps);
  EXPECT_EQ(read->save, recording.save);
}

// Each text departs from a readable recording in the place that `field` names. In the out-of-order
// case frame 5 is followed by frame 2, so the blame falls on the second step, steps[1].
TEST(InputRecording, ABadTextIsRefusedWithTheField) {
  struct Case {
    const char* name;
    std::string text;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{\"seed\": ", "JSON"},
      {"another version", R"({"version": 9, "seed": 1, "until": 0, "frames": 1, "steps": [], "save": ""})", "version"},
      {"no seed", R"({"version": 1, "until": 0, "frames": 1, "steps": [], "save": ""})", "seed"},
      {"a negative seed", R"({"version": 1, "seed": "x", "until": 0, "frames": 1, "steps": [], "save": ""})", "seed"},
      {"a short step", R"({"version": 1, "seed": 1, "until": 0, "frames": 1, "steps": [[0, 0, 1]], "save": ""})",
       "steps[0]"},
      {"an unknown operation",
       R"({"version": 1, "seed": 1, "until": 0, "frames": 1, "steps": [[0, 99, 0, 0, 0]], "save": ""})", "steps[0]"},
      {"steps out of frame order",
       R"({"version": 1, "seed": 1, "until": 0, "frames": 9, "steps": [[5, 0, 4, 1, 0], [2, 0, 4, 0, 0]], "save": ""})",
       "steps[1]"},
      {"no save", R"({"version": 1, "seed": 1, "until": 0, "frames": 1, "steps": []})", "save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(InputRecording::FromText(c.text, error));
    // Only a part of the message is compared, so its wording may change as long as it still names
    // the field.
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

// The codes lie outside their ranges on either side: beyond KEY_COUNT, below zero, and
// GAMEPAD_BUTTON_COUNT itself, which is the first value past the last button. A recording is plain
// text, so such codes can reach the step function.
TEST(InputRecording, AnUnknownKeyOrAxisInAStepIsIgnored) {
  InputState input;
  ApplyInputStep({0, InputStep::Op::Key, KEY_COUNT + 5, 1, 0}, input);
  ApplyInputStep({0, InputStep::Op::PadAxis, -1, 500, 0}, input);
  ApplyInputStep({0, InputStep::Op::PadButton, GAMEPAD_BUTTON_COUNT, 1, 0}, input);
  for (int key = 0; key < KEY_COUNT; ++key) EXPECT_FALSE(input.KeyHeld(static_cast<Key>(key)));
}

// The hands work the controls the way the game reads them: one press per tap, one click per click.
TEST(AutoPlayHands, ATapIsOnePressAndAClickIsAPressAndARelease) {
  // The hands write each action to the live input and to the recording alike, which is what lets
  // the end of this test compare a replay with the original.
  InputState input;
  InputRecording recording;
  AutoPlayHands hands(input, &recording);
  const Controls controls;
  hands.BeginFrame(0);
  hands.Tap(Key::Space);
  // The position is rounded to whole pixels, because steps store integers: 100.4 becomes 100 and
  // 200.6 becomes 201. The live pointer gets the rounded value too, otherwise a replay would
  // differ from the run it recorded.
  hands.Click({100.4f, 200.6f});
  EXPECT_TRUE(controls.Read(input).WentDown(Control::Attack));
  ASSERT_TRUE(input.FindPointer(MOUSE_POINTER));
  EXPECT_TRUE(input.FindPointer(MOUSE_POINTER)->wentDown);
  EXPECT_EQ(input.FindPointer(MOUSE_POINTER)->position, glm::vec2(100.0f, 201.0f));
  hands.Click({300.0f, 300.0f});  // still held: no second press
  // The order matters: NextFrame ends the "went down" marks of frame 0, then BeginFrame lets go of
  // what was tapped and clicked in that frame, so the release shows in frame 1.
  input.NextFrame();
  hands.BeginFrame(1);
  hands.Tap(Key::Space);  // went up this frame: the next tap waits for the next frame
  const ControlState second = controls.Read(input);
  EXPECT_TRUE(second.WentUp(Control::Attack));
  EXPECT_FALSE(second.WentDown(Control::Attack));
  EXPECT_TRUE(input.FindPointer(MOUSE_POINTER)->wentUp);
  EXPECT_EQ(input.FindPointer(MOUSE_POINTER)->position, glm::vec2(100.0f, 201.0f));

  // The steps replayed on a fresh input state give the same input, frame by frame.
  InputState replayed;
  // Frame 0 alone is replayed, because the steps of frame 1 hold the releases and would end the
  // presses checked below.
  for (const InputStep& step : recording.steps) {
    if (step.frame == 0) ApplyInputStep(step, replayed);
  }
  EXPECT_TRUE(replayed.KeyWentDown(Key::Space));
  EXPECT_TRUE(replayed.FindPointer(MOUSE_POINTER)->wentDown);
}

TEST(AutoPlayHands, TheStickConnectsTheControllerOnceAndWritesOnlyChanges) {
  InputState input;
  InputRecording recording;
  AutoPlayHands hands(input, &recording);
  const Controls controls;
  hands.BeginFrame(0);
  hands.Stick({0.0f, 1.0f});
  EXPECT_GT(controls.Read(input).move.y, 0.9f);
  // The count is taken after the first push, which had to connect the controller and move the
  // axis. Holding the stick at the same place must add nothing, or a recording would grow on every
  // frame.
  const std::size_t steps = recording.steps.size();
  hands.Stick({0.0f, 1.0f});
  EXPECT_EQ(recording.steps.size(), steps);
  hands.Stick({0.0f, 0.0f});
  EXPECT_EQ(controls.Read(input).move, glm::vec2(0.0f));
  int connects = 0;
  // The comparison adds 1 for each connect step; three calls of Stick, the return to the centre
  // included, must leave a single one.
  for (const InputStep& step : recording.steps) connects += step.op == InputStep::Op::PadConnect;
  EXPECT_EQ(connects, 1);
}

}  // namespace
}  // namespace lf
