// Multicast callbacks. Handlers may unsubscribe themselves or others while the event is raised;
// a handler added while raising is first called on the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lf {

// Ends its subscription when destroyed or reset. Safe to outlive the event.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (cancel_) std::exchange(cancel_, {})();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

// A bag of subscriptions that ends them all together (a component's subscriptions end with it).
class SubscriptionSet {
 public:
  void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
  void Clear() { items_.clear(); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The returned subscription ends the handler when it is destroyed.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state_->slots.push_back(slot);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot] {
      auto state = weakState.lock();
      auto slot = weakSlot.lock();
      if (!state || !slot) return;
      slot->alive = false;
      std::erase(state->slots, slot);
    });
  }

  // Calls every handler attached when the raise began and still attached when its turn comes.
  void Raise(Args... args) const {
    if (state_->slots.empty()) return;
    auto snapshot = state_->slots;
    for (const auto& slot : snapshot) {
      if (slot->alive) slot->handler(args...);
    }
  }

  bool empty() const { return state_->slots.empty(); }
  std::size_t size() const { return state_->slots.size(); }

  void Clear() {
    for (auto& slot : state_->slots) slot->alive = false;
    state_->slots.clear();
  }

 private:
  struct Slot {
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
  };
  std::shared_ptr<State> state_;
};

}  // namespace lf
