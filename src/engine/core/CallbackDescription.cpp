/*
 * Builds a readable label for a component's callback from its type and its object's path.
 */
#include "engine/core/CallbackDescription.h"

#include "engine/core/GameObject.h"
#include "engine/names/TypeName.h"

namespace engine {

namespace {
// Walks up to the root, putting each parent in front: "Hand" becomes "Arm/Hand", then
// "Body/Arm/Hand".
std::string PathOf(const GameObject* object) {
  std::string path;
  for (; object != nullptr; object = object->parent())
    path = path.empty() ? object->name() : object->name() + "/" + path;
  return path;
}
}  // namespace

std::string DescribeCallback(const Component& component, const char* callback) {
  std::string owner;
  try {
    owner = PathOf(&component.gameObject());
  } catch (const std::exception&) {
    // A throwing gameObject() still yields a description.
    owner = "a destroyed object";
  }
  return std::string(callback) + " of " + DemangledName(typeid(component)) + " on '" + owner + "'";
}

}  // namespace engine
