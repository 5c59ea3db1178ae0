#pragma once

#include <array>
#include <utility>

#include "engine/content/EnumTraits.h"
#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class TypeRegistry;

// Space kept free inside a rectangle's edges.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumTraits<TextAnchor> {
  static constexpr std::array members = {
      std::pair{"UpperLeft", TextAnchor::UpperLeft},       std::pair{"UpperCenter", TextAnchor::UpperCenter},
      std::pair{"UpperRight", TextAnchor::UpperRight},     std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
      std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
      std::pair{"LowerLeft", TextAnchor::LowerLeft},       std::pair{"LowerCenter", TextAnchor::LowerCenter},
      std::pair{"LowerRight", TextAnchor::LowerRight}};
};

// Places its active children side by side, left to right, each at its own size: inside the padding,
// `spacing` apart, the row and each child aligned by childAlignment. With fitWidthToChildren the group's
// own width becomes the row's width plus the padding (a strip inside a scroll view).
class HorizontalLayoutGroup : public Component, public LayoutElement {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitWidthToChildren = false;

  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(); }

  // Positions the children now; the UI system does it every frame before pointer events and drawing.
  void Arrange();
  void UpdateLayout() override { Arrange(); }

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
