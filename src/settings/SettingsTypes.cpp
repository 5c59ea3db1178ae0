/*
 * Registers the settings components in one call by handing the same registry to each class's own
 * RegisterType. A new settings component needs its line here as well, or this call leaves it
 * unknown to the registry.
 */
#include "settings/SettingsTypes.h"

#include "settings/ChangeLanguageByButton.h"
#include "settings/CurrentLanguageMark.h"
#include "settings/PrivacyOptionsButton.h"
#include "settings/RateUsButton.h"
#include "settings/ShareButton.h"
#include "settings/SoundVolumeControllerButton.h"
#include "settings/StoredSoundState.h"

void RegisterSettingsTypes(engine::TypeRegistry& registry) {
  ChangeLanguageByButton::RegisterType(registry);
  CurrentLanguageMark::RegisterType(registry);
  PrivacyOptionsButton::RegisterType(registry);
  RateUsButton::RegisterType(registry);
  ShareButton::RegisterType(registry);
  SoundVolumeControllerButton::RegisterType(registry);
  StoredSoundState::RegisterType(registry);
}
