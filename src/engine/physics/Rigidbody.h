#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/EnumTraits.h"
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// Axes a body may not move along or turn about, as bits.
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints wanted) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) == static_cast<std::uint8_t>(wanted);
}

template <>
struct EnumTraits<RigidbodyConstraints> {
  static constexpr std::array members = {std::pair{"None", RigidbodyConstraints::None},
                                         std::pair{"FreezePosition", RigidbodyConstraints::FreezePosition},
                                         std::pair{"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                         std::pair{"FreezeAll", RigidbodyConstraints::FreezeAll}};
};

// Makes the colliders of its object a body: collisions are reported only for pairs of colliders where at
// least one side's object has a rigid body. Nothing in this application needs motion, so the physics phase
// moves no body; the constraints and the gravity switch are kept for the code that sets them.
class Rigidbody : public Component {
 public:
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool useGravity = true;

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
