#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything the scene or the content owns. Destroying an object ends its life in the scene
// (the object test turns false) while its memory lives on for as long as anything still holds it.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  // Copies never share engine identity: a clone starts alive.
  Object(const Object&) : std::enable_shared_from_this<Object>() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // The object test: true until the engine has destroyed the object.
  bool IsAlive() const { return !_destroyed; }
  // Marks a content object (a data asset) destroyed; scene objects go through engine::Destroy instead.
  void MarkDestroyed() { _destroyed = true; }

 private:
  bool _destroyed = false;
};

// The object test for anything pointer-like: no object, or one the engine has destroyed, tests false.
inline bool Exists(const Object* object) { return object != nullptr && object->IsAlive(); }
template <class T>
bool Exists(const std::shared_ptr<T>& object) {
  return Exists(static_cast<const Object*>(object.get()));
}

}  // namespace engine
