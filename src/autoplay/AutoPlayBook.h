// The scripted player's bookkeeping, apart from its decisions: after every frame it takes note of
// what changed (the counts, the floor entered with the hero's level, the time spent per floor, each
// death with where and by what), and ends the run when it is over: the floor asked for, the final
// screen, too many deaths, no progress for the softlock span, the time limit.
#pragma once

#include <cstdint>
#include <string>

#include "autoplay/AutoPlayReport.h"

namespace lf {

class PlayerController;
class Runtime;

struct AutoPlayOptions {
  std::uint64_t seed = 1;
  int untilFloor = 0;                // stop on arriving below this floor (1-based); 0 plays to the end
  float softlockSeconds = 120.0f;    // game time without progress that ends the run
  float timeLimitSeconds = 10.0f * 3600.0f;  // game time; the script's whole games take 6.5 to 8 hours
  int maxDeaths = 25;
};

class AutoPlayBook {
 public:
  AutoPlayBook(Runtime& runtime, const AutoPlayOptions& options);

  // After a frame: `gameTime` is the seconds of frames played, `wallSeconds` the real time since
  // the run began. `player` may be null (the menu).
  void Observe(long frame, float gameTime, double wallSeconds, PlayerController* player);
  // Ends the run (a softlock keeps where the hero stood and what the player was after).
  void Finish(AutoPlayOutcome outcome, std::string detail, PlayerController* player);
  bool finished() const { return report_.outcome != AutoPlayOutcome::Playing; }
  // What the player is after, for a softlock's report.
  void Aim(std::string target) { target_ = std::move(target); }
  const std::string& target() const { return target_; }
  // The floor the hero is on (0-based), -1 in the town, -2 before the game shows.
  int floorIndex() const { return floorIndex_; }
  AutoPlayReport& report() { return report_; }

 private:
  void EnterFloor(int floorIndex, double wallSeconds, PlayerController* player);
  void NoteDeath(PlayerController& player);
  std::string ProgressSignature(PlayerController* player) const;
  void Check(PlayerController* player);

  Runtime& runtime_;
  const AutoPlayOptions& options_;
  AutoPlayReport report_;
  float gameTime_ = 0.0f;
  bool heroWasAlive_ = true;
  int floorIndex_ = -2;
  double floorWall_ = 0.0;
  float floorPlay_ = 0.0f;
  std::size_t floorLine_ = 0;  // the report's line of the current floor
  std::string progress_;
  float lastProgress_ = 0.0f;
  std::string target_;
};

}  // namespace lf
