#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/names/EnumTraits.h"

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

template <>
struct EnumTraits<RigidbodyConstraints> {
  static constexpr std::array members = {std::pair{"None", RigidbodyConstraints::None},
                                         std::pair{"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                         std::pair{"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                         std::pair{"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                         std::pair{"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                         std::pair{"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                         std::pair{"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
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
