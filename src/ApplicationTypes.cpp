#include "ApplicationTypes.h"

#include "ads/AdsTypes.h"
#include "catalog/CatalogTypes.h"
#include "engine/content/EngineTypes.h"
#include "platform/localization/LocalizedLabel.h"
#include "shell/ShellTypes.h"
#include "ui/UiTypes.h"

void RegisterApplicationTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  platform::localization::LocalizedLabel::RegisterType(registry);
  RegisterAdsTypes(registry);
  RegisterCatalogTypes(registry);
  RegisterShellTypes(registry);
  RegisterUiTypes(registry);
}
