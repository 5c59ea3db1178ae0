/*
 * Fills the caller's registry by passing it to the engine's and each area's own registration
 * function in turn; a new area's types can be named in content once its call joins these.
 */
#include "ApplicationTypes.h"

#include "ads/AdsTypes.h"
#include "catalog/CatalogTypes.h"
#include "engine/runtime/EngineTypes.h"
#include "minigame/MinigameTypes.h"
#include "platform/desktop/localization/LocalizedLabel.h"
#include "settings/SettingsTypes.h"
#include "shell/ShellTypes.h"
#include "widgets/UiTypes.h"

void RegisterApplicationTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  platform::localization::LocalizedLabel::RegisterType(registry);
  RegisterAdsTypes(registry);
  RegisterCatalogTypes(registry);
  RegisterShellTypes(registry);
  RegisterSettingsTypes(registry);
  RegisterUiTypes(registry);
  RegisterMinigameTypes(registry);
}
