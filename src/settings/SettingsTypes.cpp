#include "settings/SettingsTypes.h"

#include "settings/SoundVolumeControllerButton.h"
#include "settings/StoredSoundState.h"

void RegisterSettingsTypes(engine::TypeRegistry& registry) {
  SoundVolumeControllerButton::RegisterType(registry);
  StoredSoundState::RegisterType(registry);
}
