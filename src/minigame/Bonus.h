/*
 * Declares a pickup of one of two kinds, and the table that pairs each kind with its text name.
 */
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/names/EnumTraits.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/TimeTypes.h"

namespace engine {
class TypeRegistry;
}

// A pickup the snake uses up: one more segment, or a speed boost.
class Bonus : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  enum class BonusType : std::int32_t { IncreaseLength = 0, SpeedBoost = 1 };

  BonusType bonusType = BonusType::IncreaseLength;
  engine::Seconds speedBoostDuration{5};

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void RegisterType(engine::TypeRegistry& registry);
};

template <>
struct engine::EnumTraits<Bonus::BonusType> {
  // A kind added to the enum needs its pair here too, as nothing ties the two lists together.
  // std::pair turns both names into const char*, so the array has one element type.
  static constexpr std::array members = {std::pair{"IncreaseLength", Bonus::BonusType::IncreaseLength},
                                         std::pair{"SpeedBoost", Bonus::BonusType::SpeedBoost}};
};
