/*
 * Turns a recorded game into JSON text and back, and plays its steps into the input state. Write
 * stores what ToText builds; Read passes a file's text to FromText, which checks the fields before
 * it hands out a recording. ApplyInputStep makes the one InputState call that a step stands for,
 * so steps take effect in the order the caller passes them. Reading and writing report failure by
 * an empty result or false, with a line in `error`.
 */
#include "autoplay/InputRecording.h"

#include <fstream>
#include <sstream>

#include "platform/input/InputState.h"
#include "platform/json/Json.h"

namespace lf {

void ApplyInputStep(const InputStep& step, InputState& input) {
  const glm::vec2 pixel(static_cast<float>(step.x), static_cast<float>(step.y));
  switch (step.op) {
    case InputStep::Op::Key:
      // FromText accepts any integer as the code, so the range is tested here, before the cast to
      // the enum; a code outside it is ignored. Buttons and axes below get the same test.
      if (step.code >= 0 && step.code < KEY_COUNT) input.SetKey(static_cast<Key>(step.code), step.x != 0);
      break;
    case InputStep::Op::MouseDown: input.PointerDown(MOUSE_POINTER, PointerKind::Mouse, pixel); break;
    case InputStep::Op::MouseMove: input.PointerMove(MOUSE_POINTER, PointerKind::Mouse, pixel); break;
    case InputStep::Op::MouseUp: input.PointerUp(MOUSE_POINTER, pixel); break;
    case InputStep::Op::PadButton:
      if (step.code >= 0 && step.code < GAMEPAD_BUTTON_COUNT) {
        input.SetGamepadButton(static_cast<GamepadButton>(step.code), step.x != 0);
      }
      break;
    case InputStep::Op::PadAxis:
      if (step.code >= 0 && step.code < GAMEPAD_AXIS_COUNT) {
        // Thousandths back to a deflection: 500 becomes 0.5 and -1000 becomes -1.0.
        input.SetGamepadAxis(static_cast<GamepadAxis>(step.code), static_cast<float>(step.x) / 1000.0f);
      }
      break;
    case InputStep::Op::PadConnect: input.SetGamepadConnected(step.x != 0); break;
  }
}

std::string InputRecording::ToText() const {
  Json steps = Json::array();
  for (const InputStep& step : this->steps) {
    // FromText reads these five numbers by position, and the op by its enum value, so neither the
    // order nor the values can change without making existing recordings unreadable or wrong.
    steps.push_back(Json::array({step.frame, static_cast<int>(step.op), step.code, step.x, step.y}));
  }
  Json root = Json::object();
  root["version"] = VERSION;
  root["seed"] = seed;
  root["until"] = untilFloor;
  root["frames"] = frames;
  root["steps"] = std::move(steps);
  root["save"] = save;
  return root.dump() + "\n";
}

std::optional<InputRecording> InputRecording::FromText(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which the next test turns
  // into an error.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Looks a field up and checks its type. The parser stores a non-negative integer such as 7 as
  // unsigned and -7 as signed, so an integer field has to accept both.
  const auto field = [&](const char* name, Json::value_t type) -> const Json* {
    const auto found = root.find(name);
    const bool ok = found != root.end() && (found->type() == type ||
                                            (type == Json::value_t::number_integer && found->is_number_unsigned()));
    if (!ok) error = std::string("field \"") + name + "\" is missing or of the wrong type";
    return ok ? &*found : nullptr;
  };
  const Json* version = field("version", Json::value_t::number_integer);
  if (!version) return std::nullopt;
  // Tested before the other fields are looked up, so a recording of another version is reported as
  // that and not as a missing field.
  if (version->get<int>() != VERSION) {
    error = "field \"version\" is " + version->dump() + ", not " + std::to_string(VERSION);
    return std::nullopt;
  }
  InputRecording recording;
  const Json* seed = field("seed", Json::value_t::number_integer);
  const Json* until = field("until", Json::value_t::number_integer);
  const Json* frames = field("frames", Json::value_t::number_integer);
  const Json* steps = field("steps", Json::value_t::array);
  const Json* save = field("save", Json::value_t::string);
  if (!seed || !until || !frames || !steps || !save) return std::nullopt;
  recording.seed = seed->get<std::uint64_t>();
  recording.untilFloor = until->get<int>();
  recording.frames = frames->get<long>();
  recording.save = save->get<std::string>();
  long previous = 0;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const Json& entry = (*steps)[i];
    bool ok = entry.is_array() && entry.size() == 5;
    for (std::size_t k = 0; ok && k < 5; ++k) ok = entry[k].is_number_integer();
    const int op = ok ? entry[1].get<int>() : -1;
    // Frames may repeat but not go back: 3, 3, 5 passes, 3, 2 is refused. Since `previous` starts
    // at 0, a negative frame is refused too.
    ok = ok && op >= 0 && op <= static_cast<int>(InputStep::Op::PadConnect) && entry[0].get<long>() >= previous;
    if (!ok) {
      error = "field \"steps[" + std::to_string(i) + "]\" is not [frame, op, code, x, y] in frame order";
      return std::nullopt;
    }
    previous = entry[0].get<long>();
    recording.steps.push_back({previous, static_cast<InputStep::Op>(op), entry[2].get<int>(), entry[3].get<int>(),
                               entry[4].get<int>()});
  }
  return recording;
}

bool InputRecording::Write(const std::filesystem::path& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ToText();
  // Flushed before the test, so that an error in writing buffered data still shows in the stream's
  // state. A file that failed to open is caught by the same test.
  out.flush();
  if (!out) error = "can't write the recording " + path.string();
  return static_cast<bool>(out);
}

std::optional<InputRecording> InputRecording::Read(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the recording " + path.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<InputRecording> recording = FromText(text.str(), error);
  if (!recording) error = path.string() + ": " + error;
  return recording;
}

}  // namespace lf
