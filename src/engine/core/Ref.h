#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/names/TypeName.h"

namespace engine {

// Raised when code reaches through a reference whose target is gone or destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A weak engine reference to a scene object, component or asset: it never keeps its target alive and
// tests false once the target is destroyed, as fields pointing at other scene objects must.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : _target(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _target(other.Weak()) {}

  explicit operator bool() const { return Exists(_target.lock()); }

  // The target while it exists; null otherwise.
  std::shared_ptr<T> Lock() const {
    auto target = _target.lock();
    return Exists(target) ? target : nullptr;
  }
  // Reaching through a dead reference is a programming error in the caller, reported by type.
  std::shared_ptr<T> operator->() const { return Required(); }
  T& operator*() const { return *Required(); }
  std::shared_ptr<T> Required() const {
    auto target = Lock();
    if (!target)
      throw MissingReferenceError("The " + TypeName<T>() + " being accessed has been destroyed or was never set");
    return target;
  }

  const std::weak_ptr<T>& Weak() const { return _target; }
  // Identity, also for destroyed targets whose memory still lives.
  const void* Address() const { return _target.lock().get(); }

  friend bool operator==(const Ref& a, const Ref& b) {
    return !a._target.owner_before(b._target) && !b._target.owner_before(a._target);
  }

 private:
  std::weak_ptr<T> _target;
};

}  // namespace engine
