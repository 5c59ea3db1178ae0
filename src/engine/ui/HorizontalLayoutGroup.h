#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class TypeRegistry;

// Places its active children side by side, left to right. With fitWidthToChildren the group's own width
// becomes the row's width plus the padding (a strip inside a scroll view).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool fitWidthToChildren = false;

  void Arrange() override { ArrangeAlong(false, fitWidthToChildren); }

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
