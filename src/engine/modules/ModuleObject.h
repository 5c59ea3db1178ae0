#pragma once

#include <memory>
#include <stdexcept>

#include "engine/modules/TextSink.h"

namespace engine {

// An object a module made and hands out through a pure virtual interface. Only the module frees it, with
// the allocator and runtime it was made with, so the program never deletes it: it calls Release.
class ModuleObject {
 public:
  ModuleObject() = default;
  ModuleObject(const ModuleObject&) = delete;
  ModuleObject& operator=(const ModuleObject&) = delete;

  virtual void Release() = 0;

 protected:
  virtual ~ModuleObject() = default;
};

struct ReleaseModuleObject {
  void operator()(ModuleObject* object) const { object->Release(); }
};

// Owns a module's object; null when the module made none.
template <class T>
using ModulePtr = std::unique_ptr<T, ReleaseModuleObject>;

// What `make(error)` has a module make; std::runtime_error with the reason the module wrote to `error` when it
// makes nothing.
template <class T, class Make>
ModulePtr<T> ModuleMade(Make make) {
  TextCollector error;
  ModulePtr<T> made(make(error));
  if (!made) throw std::runtime_error(error.text());
  return made;
}

}  // namespace engine
