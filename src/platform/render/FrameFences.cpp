/*
 * Tracks unfinished work through one fence id, zero meaning none, and counts frames finished
 * outright as already waited for.
 */
#include "platform/render/FrameFences.h"

namespace lf {

void FrameFences::BeginFrame() { WaitForAll(); }

void FrameFences::EndFrame() {
  WaitForAll();
  pending_ = api_->Insert();
  if (pending_ == 0) {
    api_->Finish();
    ++waited_;
  }
}

void FrameFences::WaitForAll() {
  if (pending_ == 0) return;
  api_->WaitAndDelete(pending_);
  pending_ = 0;
  ++waited_;
}

}  // namespace lf
