#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class TypeRegistry;

// Settings for a whole subtree: its opacity, whether its buttons take input, and whether its graphics catch
// touches at all. Groups multiply down the hierarchy unless one ignores the groups above it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of every enabled group at or above `object`.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectAt(const GameObject& object);

  static void RegisterType(TypeRegistry& registry);
};

}  // namespace engine
