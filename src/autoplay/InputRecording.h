// A recorded game: the seed, how the scripted run was set up, every write into the input state by
// frame, and the save document the run ended with. Replaying the steps on the same seed must end
// with the same document, byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lf {

class InputState;

// One write into the input state. Values are whole pixels and thousandths of a stick's
// deflection, so what is written to the file is exactly what was applied.
struct InputStep {
  enum class Op : int { Key = 0, MouseDown = 1, MouseMove = 2, MouseUp = 3, PadButton = 4, PadAxis = 5, PadConnect = 6 };

  long frame = 0;
  Op op = Op::Key;
  int code = 0;  // the key, the button or the axis; for keys and buttons `x` is 1 down, 0 up
  int x = 0;     // pixel, thousandths of an axis, or down/up
  int y = 0;

  bool operator==(const InputStep&) const = default;
};

// Writes the step into the input state.
void ApplyInputStep(const InputStep& step, InputState& input);

struct InputRecording {
  static constexpr int VERSION = 1;

  std::uint64_t seed = 0;
  int untilFloor = 0;  // 0: to the end
  long frames = 0;     // frames the run lasted
  std::vector<InputStep> steps;
  std::string save;  // the save document at the end of the run

  std::string ToText() const;
  // Nothing, and a line naming the field in `error`, for a text that is not a recording.
  static std::optional<InputRecording> FromText(const std::string& text, std::string& error);

  bool Write(const std::filesystem::path& path, std::string& error) const;
  static std::optional<InputRecording> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace lf
