#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Listeners that an event calls in subscription order. A call works on the listeners present when it
// began: one added meanwhile waits for the next call, one removed meanwhile is not called. An exception
// from a listener goes to whoever raised the event (the engine's callback boundary logs it).
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Subscription = std::uint64_t;

  Subscription AddListener(Listener listener) {
    _entries.push_back(std::make_shared<Entry>(Entry{++_lastSubscription, std::move(listener), false}));
    return _lastSubscription;
  }

  void RemoveListener(Subscription subscription) {
    std::erase_if(_entries, [&](const auto& entry) {
      if (entry->subscription != subscription) return false;
      entry->removed = true;
      return true;
    });
  }

  void Invoke(Args... args) const {
    const auto snapshot = _entries;
    for (const auto& entry : snapshot)
      if (!entry->removed) entry->listener(args...);
  }

  std::size_t ListenerCount() const { return _entries.size(); }

 private:
  struct Entry {
    Subscription subscription;
    Listener listener;
    bool removed;
  };

  std::vector<std::shared_ptr<Entry>> _entries;
  Subscription _lastSubscription = 0;
};

}  // namespace engine
