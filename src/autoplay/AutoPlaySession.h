// One scripted run as the app drives it: the scripted player (optionally recording its input) or
// the replay of a recording, the frames they are given, and at the end the report, the recording
// with the run's save document, or the check that a replay ended with the recorded document.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoPlayHands.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/InputRecording.h"

namespace lf {

class InputState;
class Runtime;

struct AutoPlaySessionOptions {
  bool autoplay = false;
  AutoPlayOptions play;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
};

class AutoPlaySession {
 public:
  // Before the runtime exists: reads a replay's recording (its seed is the run's). Nothing, with
  // the reason in `error`, when the recording cannot be read.
  static std::unique_ptr<AutoPlaySession> Prepare(AutoPlaySessionOptions options, std::string& error);

  // The seed the runtime must be made with.
  std::uint64_t seed() const;
  // The runtime and the input state the game reads (which the session alone writes).
  void Attach(Runtime& runtime, InputState& input);

  // Before each frame, after the input state's NextFrame. True when the run is over: the frame is
  // not to be played, and the app quits (which saves).
  bool BeforeFrame(long frame);
  // Ends the run from outside (a fatal error).
  void Abort(const std::string& reason);

  // After the app quit and its save points ran: `saved` is the stored document. Writes the report
  // and the recording, checks a replay, prints the summary; the process's exit code (0: completed,
  // or the replay ended with the recorded document).
  int End(const std::string& saved);

  AutoPlayer* player() { return player_.get(); }
  const std::optional<InputRecording>& recording() const { return recording_; }
  bool replaying() const { return options_.replay.has_value(); }

 private:
  explicit AutoPlaySession(AutoPlaySessionOptions options) : options_(std::move(options)) {}
  double WallSeconds() const;

  AutoPlaySessionOptions options_;
  std::optional<InputRecording> recording_;  // being made, or being replayed
  std::unique_ptr<AutoPlayHands> hands_;
  std::unique_ptr<AutoPlayer> player_;
  InputState* input_ = nullptr;
  std::size_t nextStep_ = 0;  // a replay's next step
  long frames_ = 0;
  std::optional<std::string> aborted_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace lf
