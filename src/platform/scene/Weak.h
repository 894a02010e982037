// Weak handles: a reference to a node or component that knows when its target is gone.
#pragma once

#include <memory>

namespace lf {

// Base of everything a weak handle can point at; the token dies with the object.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

 protected:
  ~Trackable() = default;

 private:
  template <typename T>
  friend class Weak;
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : token_(target ? target->Trackable::token_ : nullptr), target_(target) {}  // NOLINT: implicit by design

  // The target while it lives, else nullptr.
  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    token_.reset();
    target_ = nullptr;
  }

 private:
  std::weak_ptr<const char> token_;
  T* target_ = nullptr;
};

}  // namespace lf
