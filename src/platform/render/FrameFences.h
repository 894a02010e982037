// Keeps the CPU at most one frame ahead of the GPU. A frame is fenced when its commands are
// issued; before the next frame starts, the previous frame's fence is waited on, so offscreen runs
// (where nothing else waits for the GPU) cannot queue up frames and the memory they hold.
#pragma once

#include <cstdint>

namespace lf {

// What a back end offers to fence its work. A fence id of 0 means the driver gave none; the
// frame is then finished outright.
class FenceApi {
 public:
  virtual ~FenceApi() = default;
  virtual std::uint64_t Insert() = 0;
  // Blocks until every command issued before the fence is done, then releases the fence.
  virtual void WaitAndDelete(std::uint64_t fence) = 0;
  // Blocks until every command issued so far is done.
  virtual void Finish() = 0;
};

class FrameFences {
 public:
  explicit FrameFences(FenceApi& api) : api_(&api) {}
  ~FrameFences() = default;
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  // Before a frame's first command: waits on the previous frame's fence.
  void BeginFrame();
  // After a frame's last command: fences it (or, without fences, finishes it). A fence still
  // pending (EndFrame twice in a row) is waited on first, so one frame at most is in flight.
  void EndFrame();
  // Waits until every frame ended so far is done (frame timing, screenshots).
  void WaitForAll();

  // Frames issued whose completion nobody has waited for yet: never more than one.
  int framesInFlight() const { return pending_ != 0 ? 1 : 0; }
  std::uint64_t framesWaited() const { return waited_; }

 private:
  FenceApi* api_;
  std::uint64_t pending_ = 0;
  std::uint64_t waited_ = 0;
};

}  // namespace lf
