#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::admob {

// An SDK object's event: handlers are added and removed from any thread while it is raised on the SDK
// thread. Raising calls the handlers present when it began, except those removed meanwhile (a handler may
// remove itself).
template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) {
    const std::lock_guard lock(_mutex);
    _entries.push_back(std::make_shared<Entry>(++_lastId, std::move(handler)));
    return _lastId;
  }

  void Remove(Id id) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_entries, [&](const std::shared_ptr<Entry>& entry) {
      if (entry->id != id) return false;
      entry->removed = true;
      return true;
    });
  }

  void Clear() {
    const std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) entry->removed = true;
    _entries.clear();
  }

  void Invoke(Args... args) const {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
      const std::lock_guard lock(_mutex);
      snapshot = _entries;
    }
    for (const auto& entry : snapshot) {
      bool removed = false;
      {
        const std::lock_guard lock(_mutex);
        removed = entry->removed;
      }
      if (!removed) entry->handler(args...);
    }
  }

 private:
  struct Entry {
    Entry(Id entryId, Handler entryHandler) : id(entryId), handler(std::move(entryHandler)) {}
    Id id;
    Handler handler;
    bool removed = false;
  };

  mutable std::mutex _mutex;
  std::vector<std::shared_ptr<Entry>> _entries;
  Id _lastId = 0;
};

}  // namespace platform::admob
