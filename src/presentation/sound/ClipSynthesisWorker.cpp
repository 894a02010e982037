// The background synthesis of music clips.
#include "presentation/sound/ClipSynthesisWorker.h"

#include "platform/audio/SoundSynthesizer.h"

namespace lf {

// Runs one thread that takes recipes from a queue, synthesises each with the mutex released and
// keeps the samples until they are collected. Request feeds the queue, TakeFinished empties the
// results, and WaitIdle blocks while anything is queued or being made. One mutex guards all the
// state the two sides share.
ClipSynthesisWorker::~ClipSynthesisWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipSynthesisWorker::Request(SoundRecipe recipe) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(recipe));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

std::vector<ClipSynthesisWorker::Finished> ClipSynthesisWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void ClipSynthesisWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void ClipSynthesisWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) break;
    SoundRecipe recipe = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Released so that Request and TakeFinished are not held up for a whole synthesis; busy_ keeps
    // WaitIdle waiting meanwhile.
    lock.unlock();
    PcmClip clip = Synthesize(recipe);
    lock.lock();
    busy_ = false;
    finished_.push_back({std::move(recipe.name), std::move(clip)});
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace lf
