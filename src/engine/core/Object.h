#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Where an engine object is in its life; the object test is read from it. Scene objects and data assets go
// from Created to Destroyed (scene objects through DestroyPending); only components are awoken and started.
enum class LifeStage : std::uint8_t {
  Created,
  Awoken,
  Started,
  // Destroyed this frame after it awoke: its OnDestroy runs at the end of the frame.
  DestroyPending,
  // Destroyed this frame before it ever awoke: it ends with the frame, without OnDestroy, and never awakes.
  DiscardPending,
  Destroyed,
};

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
  bool IsAlive() const { return _stage != LifeStage::Destroyed; }
  // Destroy was called on it: it ends with this frame, and until then the object test still holds.
  bool IsDestroyPending() const { return _stage == LifeStage::DestroyPending || _stage == LifeStage::DiscardPending; }

 protected:
  LifeStage stage() const { return _stage; }
  void SetStage(LifeStage stage) { _stage = stage; }

 private:
  LifeStage _stage = LifeStage::Created;
};

// The object test for anything pointer-like: no object, or one the engine has destroyed, tests false.
inline bool Exists(const Object* object) { return object != nullptr && object->IsAlive(); }
template <class T>
bool Exists(const std::shared_ptr<T>& object) {
  return Exists(static_cast<const Object*>(object.get()));
}

}  // namespace engine
