// A held reference to a Ref object: retains on taking, releases on letting go,
// so that whatever keeps one keeps the object alive.
#pragma once

#include <utility>

namespace engine {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  // Takes a new reference (the object may be shared with others). Implicit,
  // so that a plain pointer from the cache is held just by storing it.
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->release();
  }

  // Holds an object made with its first reference (count 1) without adding another.
  static RefPtr adopt(T* object) {
    RefPtr held;
    held.object_ = object;
    return held;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { *this = RefPtr(); }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
