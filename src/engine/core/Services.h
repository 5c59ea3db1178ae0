#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/names/TypeName.h"

namespace engine {

// The engine's services, one of each type: the systems (UI, sound, physics, ...), the screen and input, and
// the plug-in services. The engine fills it; components reach it through their scene. Finding is callable
// from any thread; services go in reverse order of adding.
class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Throws std::logic_error when a service of that type is there already.
  template <class T>
  void Add(std::shared_ptr<T> service) {
    AddSlot(typeid(T), TypeName<T>(), std::shared_ptr<void>(std::move(service)));
  }
  // The service of type T; throws std::logic_error naming the services there are.
  template <class T>
  T& Get() const {
    if (T* found = Find<T>()) return *found;
    ThrowMissing(TypeName<T>());
  }
  // The service of type T, or null.
  template <class T>
  T* Find() const {
    return static_cast<T*>(FindSlot(typeid(T)));
  }

  // Lets go of every service, the last added first.
  void ReleaseAll();

 private:
  struct Slot {
    std::type_index type;
    std::string name;
    std::shared_ptr<void> service;
  };

  void AddSlot(std::type_index type, std::string name, std::shared_ptr<void> service);
  void* FindSlot(std::type_index type) const;
  [[noreturn]] void ThrowMissing(const std::string& name) const;

  mutable std::mutex _mutex;
  std::vector<Slot> _slots;
};

}  // namespace engine
