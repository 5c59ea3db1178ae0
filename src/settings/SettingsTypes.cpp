#include "settings/SettingsTypes.h"

#include "settings/SoundVolumeControllerButton.h"

void RegisterSettingsTypes(engine::TypeRegistry& registry) { SoundVolumeControllerButton::RegisterType(registry); }
