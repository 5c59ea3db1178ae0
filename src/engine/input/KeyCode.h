/*
 * Lists the keys the input code knows and pairs each with its name as text. The enum values double
 * as indexes into the per-key arrays of the input state, so they have to stay dense and start at
 * 0. The enum, the count and the name table are separate and have to be kept in step by hand.
 */
#pragma once

#include <array>
#include <utility>

#include "engine/content/EnumTraits.h"

namespace engine {

// The keys the application reads. Escape is the phone's back key.
enum class KeyCode {
  Escape, Return, Space, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};

// The values run from 0 without gaps, so the last one plus one is the count: Alpha9 is 44, which
// gives 45. A key added after Alpha9 needs this line changed too, or arrays of this size would
// have no place for it.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Alpha9) + 1;

template <>
struct EnumTraits<KeyCode> {
  // The array's length is deduced from its entries, so a key left out still compiles and merely
  // has no name here.
  static constexpr std::array members = {
      std::pair{"Escape", KeyCode::Escape}, std::pair{"Return", KeyCode::Return}, std::pair{"Space", KeyCode::Space},
      std::pair{"Backspace", KeyCode::Backspace}, std::pair{"Tab", KeyCode::Tab},
      std::pair{"LeftArrow", KeyCode::LeftArrow}, std::pair{"RightArrow", KeyCode::RightArrow},
      std::pair{"UpArrow", KeyCode::UpArrow}, std::pair{"DownArrow", KeyCode::DownArrow},
      std::pair{"A", KeyCode::A}, std::pair{"B", KeyCode::B}, std::pair{"C", KeyCode::C}, std::pair{"D", KeyCode::D},
      std::pair{"E", KeyCode::E}, std::pair{"F", KeyCode::F}, std::pair{"G", KeyCode::G}, std::pair{"H", KeyCode::H},
      std::pair{"I", KeyCode::I}, std::pair{"J", KeyCode::J}, std::pair{"K", KeyCode::K}, std::pair{"L", KeyCode::L},
      std::pair{"M", KeyCode::M}, std::pair{"N", KeyCode::N}, std::pair{"O", KeyCode::O}, std::pair{"P", KeyCode::P},
      std::pair{"Q", KeyCode::Q}, std::pair{"R", KeyCode::R}, std::pair{"S", KeyCode::S}, std::pair{"T", KeyCode::T},
      std::pair{"U", KeyCode::U}, std::pair{"V", KeyCode::V}, std::pair{"W", KeyCode::W}, std::pair{"X", KeyCode::X},
      std::pair{"Y", KeyCode::Y}, std::pair{"Z", KeyCode::Z},
      std::pair{"Alpha0", KeyCode::Alpha0}, std::pair{"Alpha1", KeyCode::Alpha1}, std::pair{"Alpha2", KeyCode::Alpha2},
      std::pair{"Alpha3", KeyCode::Alpha3}, std::pair{"Alpha4", KeyCode::Alpha4}, std::pair{"Alpha5", KeyCode::Alpha5},
      std::pair{"Alpha6", KeyCode::Alpha6}, std::pair{"Alpha7", KeyCode::Alpha7}, std::pair{"Alpha8", KeyCode::Alpha8},
      std::pair{"Alpha9", KeyCode::Alpha9}};
};

}  // namespace engine
