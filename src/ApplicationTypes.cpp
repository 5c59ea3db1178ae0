#include "ApplicationTypes.h"

#include "ads/AdsTypes.h"
#include "catalog/CatalogTypes.h"
#include "engine/app/EngineTypes.h"
#include "minigame/MinigameTypes.h"
#include "platform/localization/LocalizedLabel.h"
#include "settings/SettingsTypes.h"
#include "shell/ShellTypes.h"
#include "ui/UiTypes.h"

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
