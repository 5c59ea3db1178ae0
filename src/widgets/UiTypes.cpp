/*
 * Passes one registry to each widget's own RegisterType, so a widget that should join this group
 * needs both its include and its call here.
 */
#include "widgets/UiTypes.h"

#include "widgets/ButtonClickSound.h"
#include "widgets/NeighbourGapFiller.h"
#include "widgets/ResponsiveScreenshotsLayoutPadding.h"
#include "widgets/SafeZoneFitter.h"
#include "widgets/ScrollViewSwipeController.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
  ScrollViewSwipeController::RegisterType(registry);
  ResponsiveScreenshotsLayoutPadding::RegisterType(registry);
  SafeZoneFitter::RegisterType(registry);
  ButtonClickSound::RegisterType(registry);
  NeighbourGapFiller::RegisterType(registry);
}
