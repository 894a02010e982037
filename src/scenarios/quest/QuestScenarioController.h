// Base of the quest controllers: the component of a quest room that owns the room's mechanisms
// (levers, platforms, blocks, the gateway, water, traps). Its scenario runs it, and it tells the
// scenario through the callback when the quest is done.
#pragma once

#include <functional>

#include "core/object/AObject.h"

namespace lf {

class QuestScenarioController : public AObject {
 public:
  using Callback = std::function<void()>;

  void Init(Callback callback) { callback_ = std::move(callback); }
  // Arms the puzzle for a visit; the base does nothing.
  virtual void Run() {}
  // The puzzle is done: the base runs the callback.
  virtual void Finish() {
    if (callback_) callback_();
  }

 protected:
  Callback callback_;
};

}  // namespace lf
