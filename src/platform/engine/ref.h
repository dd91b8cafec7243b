#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace engine {

// A handle to a scene object or component that never dangles: it tests false once its target has been
// destroyed. Scene references, static instance fields and anything kept across frames use Ref, never a
// raw pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->liveness() : nullptr) {}

  explicit operator bool() const { return ptr_ != nullptr && life_->alive; }
  // The target, or nullptr once it is gone.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Two refs are equal when they name the same live target (or are both empty or dead).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& Checked() const {
    if (!*this) {
      std::fputs("engine: use of a reference whose object is gone (test the Ref first)\n", stderr);
      std::abort();
    }
    return *ptr_;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<const Liveness> life_;
};

}  // namespace engine
