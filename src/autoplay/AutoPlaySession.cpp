/*
 * Drives one run from start to exit code, either live through the scripted player or as a replay
 * that feeds recorded input steps back in. The calls go in order: Prepare, seed for making the
 * runtime, Attach, BeforeFrame for each frame, then End with the stored save. The frame count and
 * save that a recorded live run leaves in its recording are what a replay later stops at and
 * compares with.
 */
#include "autoplay/AutoPlaySession.h"

#include <cstdio>

#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace lf {

// A replay takes precedence over recording when both are asked for; with neither, the recording
// stays empty.
std::unique_ptr<AutoPlaySession> AutoPlaySession::Prepare(AutoPlaySessionOptions options, std::string& error) {
  std::unique_ptr<AutoPlaySession> session(new AutoPlaySession(std::move(options)));
  if (session->options_.replay) {
    session->recording_ = InputRecording::Read(*session->options_.replay, error);
    if (!session->recording_) return nullptr;
  } else if (session->options_.record) {
    session->recording_.emplace();
    session->recording_->seed = session->options_.play.seed;
    session->recording_->untilFloor = session->options_.play.untilFloor;
  }
  return session;
}

std::uint64_t AutoPlaySession::seed() const {
  return options_.replay && recording_ ? recording_->seed : options_.play.seed;
}

// Restarts the clock, so time spent before this call is not counted. A replay creates no hands or
// player, so player() stays null there. The hands keep a pointer into recording_, which must stay
// in place while they live.
void AutoPlaySession::Attach(Runtime& runtime, InputState& input) {
  input_ = &input;
  start_ = std::chrono::steady_clock::now();
  if (options_.replay) return;
  hands_ = std::make_unique<AutoPlayHands>(input, recording_ ? &*recording_ : nullptr);
  player_ = std::make_unique<AutoPlayer>(runtime, *hands_, options_.play);
}

double AutoPlaySession::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool AutoPlaySession::BeforeFrame(long frame) {
  if (aborted_) return true;
  if (options_.replay) {
    if (frame >= recording_->frames) return true;
    const auto& steps = recording_->steps;
    // Applies every step due by now, which relies on the steps being in frame order.
    for (; nextStep_ < steps.size() && steps[nextStep_].frame <= frame; ++nextStep_) {
      ApplyInputStep(steps[nextStep_], *input_);
    }
    frames_ = frame + 1;
    return false;
  }
  player_->Step(frame, WallSeconds());
  if (player_->finished()) return true;
  // Counts played frames only: if the player finishes at frame 600, frames 0 to 599 were played
  // and the count stays 600.
  frames_ = frame + 1;
  return false;
}

void AutoPlaySession::Abort(const std::string& reason) {
  aborted_ = reason;
  if (player_) player_->Finish(AutoPlayOutcome::Crashed, reason);
}

int AutoPlaySession::End(const std::string& saved) {
  if (options_.replay) {
    if (aborted_) {
      std::fprintf(stderr, "replay: stopped: %s\n", aborted_->c_str());
      return 1;
    }
    if (saved == recording_->save) {
      std::printf("replay: %ld frames, the save document equals the recording's (%zu bytes)\n", frames_, saved.size());
      return 0;
    }
    std::size_t at = 0;
    while (at < saved.size() && at < recording_->save.size() && saved[at] == recording_->save[at]) ++at;
    // The excerpts, recording first, start up to 40 bytes before the difference: at byte 100 they
    // begin at 60, at byte 25 at 0.
    std::fprintf(stderr, "replay: the save document differs from the recording's from byte %zu: ...%s... / ...%s...\n",
                 at, recording_->save.substr(at > 40 ? at - 40 : 0, 120).c_str(),
                 saved.substr(at > 40 ? at - 40 : 0, 120).c_str());
    return 1;
  }
  AutoPlayReport& report = player_->report();
  if (report.outcome == AutoPlayOutcome::Playing) {
    // The app stopped the run (a frame count, a quit): the time it had.
    player_->Finish(AutoPlayOutcome::TimeLimit, "the run was stopped after " + std::to_string(frames_) + " frames");
  }
  report.wallSeconds = WallSeconds();
  report.frames = frames_;
  if (report.outcome == AutoPlayOutcome::Softlock || report.outcome == AutoPlayOutcome::Crashed) report.save = saved;
  std::fputs(report.Summary().c_str(), stdout);
  std::fflush(stdout);
  int code = report.outcome == AutoPlayOutcome::Completed ? 0 : 3;
  std::string error;
  if (options_.report && !report.Write(*options_.report, error)) {
    Log::Error(error);
    code = 1;
  }
  // Written whatever the outcome, so a softlock or crash can be replayed too.
  if (recording_ && options_.record) {
    recording_->frames = frames_;
    recording_->save = saved;
    if (!recording_->Write(*options_.record, error)) {
      Log::Error(error);
      code = 1;
    }
  }
  return code;
}

}  // namespace lf
