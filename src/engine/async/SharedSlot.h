#pragma once

#include <memory>
#include <mutex>

namespace engine {

// One shared pointer that several threads read, replace and take. A plain lock rather than
// std::atomic<std::shared_ptr>, whose libstdc++ 12 form the thread sanitizer cannot see through.
template <typename T>
class SharedSlot {
 public:
  std::shared_ptr<T> Load() const {
    const std::lock_guard lock(_mutex);
    return _value;
  }

  void Store(std::shared_ptr<T> value) { Exchange(std::move(value)); }

  std::shared_ptr<T> Exchange(std::shared_ptr<T> value) {
    const std::lock_guard lock(_mutex);
    _value.swap(value);
    return value;  // released by the caller, outside the lock
  }

 private:
  mutable std::mutex _mutex;
  std::shared_ptr<T> _value;
};

}  // namespace engine
