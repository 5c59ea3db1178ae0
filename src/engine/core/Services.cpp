#include "engine/core/Services.h"

#include <stdexcept>

namespace engine {

void Services::AddSlot(std::type_index type, std::string name, std::shared_ptr<void> service) {
  const std::lock_guard lock(_mutex);
  for (const auto& slot : _slots)
    if (slot.type == type) throw std::logic_error("The engine has a " + name + " service already");
  _slots.push_back({type, std::move(name), std::move(service)});
}

void* Services::FindSlot(std::type_index type) const {
  const std::lock_guard lock(_mutex);
  for (const auto& slot : _slots)
    if (slot.type == type) return slot.service.get();
  return nullptr;
}

void Services::ThrowMissing(const std::string& name) const {
  std::string present;
  {
    const std::lock_guard lock(_mutex);
    for (const auto& slot : _slots) present += (present.empty() ? "" : ", ") + slot.name;
  }
  throw std::logic_error("The engine has no " + name + " service (it has: " + (present.empty() ? "none" : present) +
                         ")");
}

void Services::ReleaseAll() {
  // One at a time and outside the lock: a service may still look up those added before it while it goes
  // (an SDK's thread reporting to analytics until it is joined).
  for (;;) {
    std::shared_ptr<void> last;
    {
      const std::lock_guard lock(_mutex);
      if (_slots.empty()) return;
      last = std::move(_slots.back().service);
      _slots.pop_back();
    }
  }
}

}  // namespace engine
