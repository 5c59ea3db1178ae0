#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical, bool fitToChildren) {
  auto* own = dynamic_cast<RectTransform*>(&transform());
  if (own == nullptr) return;
  // Each child's size is worked out from this rectangle rather than by walking up from every child: a long
  // list is arranged in time linear in its length.
  std::vector<RectTransform*> children;
  const Rect before = own->rect();
  float lineLength = 0;
  for (const auto& child : gameObject().children()) {
    auto* rect = dynamic_cast<RectTransform*>(&child->transform());
    if (rect == nullptr || !child->activeSelf()) continue;
    const Rect size = rect->RectWithin(before);
    lineLength += (children.empty() ? 0 : spacing) + (vertical ? size.height : size.width);
    children.push_back(rect);
  }
  if (fitToChildren) {
    const int paddingAlong = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    own->SetSizeWithCurrentAnchors(vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                   lineLength + static_cast<float>(paddingAlong));
  }

  const Rect area = own->rect();
  const auto anchor = static_cast<int>(childAlignment);
  const float horizontalShare = static_cast<float>(anchor % 3) / 2;    // 0 left, 0.5 centre, 1 right
  const float verticalShare = 1 - static_cast<float>(anchor / 3) / 2;  // 1 upper, 0.5 middle, 0 lower
  const float innerLeft = area.xMin() + static_cast<float>(padding.left);
  const float innerWidth = area.width - static_cast<float>(padding.left + padding.right);
  const float innerBottom = area.yMin() + static_cast<float>(padding.bottom);
  const float innerHeight = area.height - static_cast<float>(padding.top + padding.bottom);

  // The next child's left edge when horizontal, the last one's bottom edge when vertical.
  float along = vertical ? innerBottom + innerHeight - (innerHeight - lineLength) * (1 - verticalShare)
                         : innerLeft + (innerWidth - lineLength) * horizontalShare;
  for (auto* child : children) {
    const Rect size = child->RectWithin(area);
    float x = 0;
    float y = 0;
    if (vertical) {
      along -= size.height;
      x = innerLeft + (innerWidth - size.width) * horizontalShare;
      y = along;
      along -= spacing;
    } else {
      x = along;
      y = innerBottom + (innerHeight - size.height) * verticalShare;
      along += size.width + spacing;
    }
    // The child's pivot goes where its rectangle's corner lands, whatever its anchors are.
    child->PlaceWithin(area, {x + child->pivot.x * size.width, y + child->pivot.y * size.height});
  }
}

void HorizontalOrVerticalLayoutGroup::RegisterRectOffset(TypeRegistry& registry) {
  registry.RegisterRecord<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
