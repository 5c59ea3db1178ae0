#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A listener for an event of another object (a button's click, say) that calls `action` on `self` while
// `self` exists and does nothing once it has been destroyed, however long the event's owner lives.
// `action` is a member function of T or anything callable with a T&.
template <class T, class Action>
auto WhileAlive(T& self, Action action) {
  std::weak_ptr<Object> weak = self.weak_from_this();
  return [weak, action](auto&&...) {
    if (const auto alive = weak.lock(); Exists(alive)) std::invoke(action, static_cast<T&>(*alive));
  };
}

}  // namespace engine
