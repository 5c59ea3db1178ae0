/*
 * Folds the canvas groups from an object up to its root into one effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
  Effect effect;
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    const auto group = node->GetComponent<CanvasGroup>();
    // A disabled group is passed over whole, so its ignoreParentGroups does not stop the walk
    // either.
    if (!group || !group->enabled()) continue;
    // Alphas of 0.5 and 0.5 give 0.25, while a flag stays false once one group clears it.
    effect.alpha *= group->alpha;
    effect.interactable = effect.interactable && group->interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    // Checked last, so this group's own settings still count.
    if (group->ignoreParentGroups) break;
  }
  return effect;
}

void CanvasGroup::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
