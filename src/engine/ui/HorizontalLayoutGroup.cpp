#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
  auto* own = dynamic_cast<RectTransform*>(&transform());
  if (own == nullptr) return;
  std::vector<RectTransform*> children;
  float rowWidth = 0;
  for (const auto& child : gameObject().children()) {
    auto* rect = dynamic_cast<RectTransform*>(&child->transform());
    if (rect == nullptr || !child->activeSelf()) continue;
    rowWidth += (children.empty() ? 0 : spacing) + rect->rect().width;
    children.push_back(rect);
  }
  if (fitWidthToChildren)
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   rowWidth + static_cast<float>(padding.left + padding.right));

  const Rect area = own->rect();
  const auto anchor = static_cast<int>(childAlignment);
  const float horizontal = static_cast<float>(anchor % 3) / 2;    // 0 left, 0.5 centre, 1 right
  const float vertical = 1 - static_cast<float>(anchor / 3) / 2;  // 1 upper, 0.5 middle, 0 lower
  const float innerLeft = area.xMin() + static_cast<float>(padding.left);
  const float innerWidth = area.width - static_cast<float>(padding.left + padding.right);
  const float innerBottom = area.yMin() + static_cast<float>(padding.bottom);
  const float innerHeight = area.height - static_cast<float>(padding.top + padding.bottom);

  float x = innerLeft + (innerWidth - rowWidth) * horizontal;
  for (auto* child : children) {
    const Rect size = child->rect();
    const float y = innerBottom + (innerHeight - size.height) * vertical;
    // The child's pivot goes where its rectangle's corner lands, whatever its anchors are.
    child->SyncLayout();
    child->localPosition.x = x + child->pivot.x * size.width;
    child->localPosition.y = y + child->pivot.y * size.height;
    child->SyncLayout();
    x += size.width + spacing;
  }
}

void HorizontalLayoutGroup::RegisterType(TypeRegistry& registry) {
  registry.RegisterRecord<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  registry.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Field("padding", &HorizontalLayoutGroup::padding)
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
      .Field("fitWidthToChildren", &HorizontalLayoutGroup::fitWidthToChildren);
}

}  // namespace engine
