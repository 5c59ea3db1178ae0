#pragma once

#include <array>
#include <utility>

#include "engine/core/Component.h"
#include "engine/names/EnumTraits.h"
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

// Places its active children one after another along one axis, each at its own size: inside the padding,
// `spacing` apart, the line and each child aligned by childAlignment. Fitted to its children, the group's own
// length along that axis becomes the line's plus the padding (a strip or a list inside a scroll view).
class HorizontalOrVerticalLayoutGroup : public Component, public LayoutElement {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(); }

  // Positions the children now; the UI system does it every frame before pointer events and drawing.
  virtual void Arrange() = 0;
  void UpdateLayout() override { Arrange(); }

  // The fields every such group has, for the registration of each kind.
  template <class Builder>
  static Builder& RegisterCommonFields(Builder& builder) {
    return builder.Field("padding", &HorizontalOrVerticalLayoutGroup::padding)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
  }
  static void RegisterRectOffset(TypeRegistry& registry);

 protected:
  // Left to right when horizontal, top to bottom when vertical.
  void ArrangeAlong(bool vertical, bool fitToChildren);
};

}  // namespace engine
