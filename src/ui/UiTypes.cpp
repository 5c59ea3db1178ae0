/*
 * Calls each component's own registration, which holds its content name and fields; this list
 * decides only which classes take part.
 */
#include "ui/UiTypes.h"

#include "ui/ButtonClickSound.h"
#include "ui/ResponsiveScreenshotsLayoutPadding.h"
#include "ui/SafeZoneFitter.h"
#include "ui/ScrollViewSwipeController.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
  ScrollViewSwipeController::RegisterType(registry);
  ResponsiveScreenshotsLayoutPadding::RegisterType(registry);
  SafeZoneFitter::RegisterType(registry);
  ButtonClickSound::RegisterType(registry);
}
