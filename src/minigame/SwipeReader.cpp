/*
 * Keeps the point where the button went down and turns the move up to its release into a key,
 * forgetting the press either way.
 */
#include "minigame/SwipeReader.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

std::optional<engine::KeyCode> SwipeReader::Read(const engine::Input& input, const engine::Screen& screen) {
  if (input.GetMouseButtonDown(0)) _pressedAt = input.mousePosition();
  if (!input.GetMouseButtonUp(0) || !_pressedAt) return std::nullopt;
  const engine::Vector2 move = input.mousePosition() - *_pressedAt;
  _pressedAt.reset();
  // On a 1080 by 1920 screen this is 72: a move of 71 is a tap.
  const float least = static_cast<float>(std::min(screen.width(), screen.height())) / 15;
  if (std::max(std::abs(move.x), std::abs(move.y)) < least) return std::nullopt;
  // Pointer positions grow upwards.
  if (std::abs(move.y) > std::abs(move.x)) return move.y > 0 ? engine::KeyCode::W : engine::KeyCode::S;
  return move.x > 0 ? engine::KeyCode::D : engine::KeyCode::A;
}
