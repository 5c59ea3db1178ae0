#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class TypeRegistry;

// Stacks its active children top to bottom. With fitHeightToChildren the group's own height becomes the
// column's height plus the padding (a list inside a scroll view).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  bool fitHeightToChildren = false;

  void Arrange() override { ArrangeAlong(true, fitHeightToChildren); }

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
