// Synthesises clip recipes off the main thread, one at a time in the order asked. Music takes
// long to synthesise (a tenth of a second or more per theme), so themes are made when first
// needed without stalling a frame. The recipe is copied in and the samples are handed back whole:
// the worker shares nothing else with the game.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/PcmClip.h"
#include "platform/audio/SoundRecipe.h"

namespace lf {

class ClipSynthesisWorker {
 public:
  struct Finished {
    std::string name;
    PcmClip clip;
  };

  ClipSynthesisWorker() = default;
  // Waits for the recipe being synthesised; the ones still queued are dropped.
  ~ClipSynthesisWorker();
  ClipSynthesisWorker(const ClipSynthesisWorker&) = delete;
  ClipSynthesisWorker& operator=(const ClipSynthesisWorker&) = delete;

  // Queues the recipe (the thread starts with the first one).
  void Request(SoundRecipe recipe);
  // The clips finished since the last call, in the order they were finished.
  std::vector<Finished> TakeFinished();
  // Blocks until every queued recipe is synthesised (for tools and tests; the game never waits).
  void WaitIdle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<SoundRecipe> queue_;
  std::vector<Finished> finished_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace lf
