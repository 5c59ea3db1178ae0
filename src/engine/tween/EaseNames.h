/*
 * A compile-time table that pairs the curves of Ease with their names as text, given as the
 * specialization of EnumTraits for that enum. Code that uses the traits of Ease has to include
 * this header, since Ease.h alone does not bring the specialization in.
 */
#pragma once

#include <array>
#include <utility>

#include "engine/names/EnumTraits.h"
#include "engine/tween/Ease.h"

// Lets content name an ease by its member name ("OutQuad").
template <>
struct engine::EnumTraits<engine::Ease> {
  // A curve added to Ease needs a pair here too. The array takes its length and element type from
  // the list, so no count has to be kept, but the pairs must all have one type.
  static constexpr std::array members = {
      std::pair{"Linear", Ease::Linear},          std::pair{"InSine", Ease::InSine},
      std::pair{"OutSine", Ease::OutSine},        std::pair{"InOutSine", Ease::InOutSine},
      std::pair{"InQuad", Ease::InQuad},          std::pair{"OutQuad", Ease::OutQuad},
      std::pair{"InOutQuad", Ease::InOutQuad},    std::pair{"InCubic", Ease::InCubic},
      std::pair{"OutCubic", Ease::OutCubic},      std::pair{"InOutCubic", Ease::InOutCubic},
      std::pair{"InQuart", Ease::InQuart},        std::pair{"OutQuart", Ease::OutQuart},
      std::pair{"InOutQuart", Ease::InOutQuart},  std::pair{"InQuint", Ease::InQuint},
      std::pair{"OutQuint", Ease::OutQuint},      std::pair{"InOutQuint", Ease::InOutQuint},
      std::pair{"InExpo", Ease::InExpo},          std::pair{"OutExpo", Ease::OutExpo},
      std::pair{"InOutExpo", Ease::InOutExpo},    std::pair{"InCirc", Ease::InCirc},
      std::pair{"OutCirc", Ease::OutCirc},        std::pair{"InOutCirc", Ease::InOutCirc},
      std::pair{"InBack", Ease::InBack},          std::pair{"OutBack", Ease::OutBack},
      std::pair{"InOutBack", Ease::InOutBack},    std::pair{"InElastic", Ease::InElastic},
      std::pair{"OutElastic", Ease::OutElastic},  std::pair{"InOutElastic", Ease::InOutElastic},
      std::pair{"InBounce", Ease::InBounce},      std::pair{"OutBounce", Ease::OutBounce},
      std::pair{"InOutBounce", Ease::InOutBounce}};
};
