#include "settings/StoredSoundState.h"

#include "engine/content/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "settings/SoundVolumeControllerButton.h"

void StoredSoundState::InjectDependencies(engine::DiContainer& container) { container.Inject(_audioListener); }

void StoredSoundState::Awake() {
  // With nothing stored the rule gives true, so the listener is enabled.
  _audioListener->SetEnabled(SoundVolumeControllerButton::IsOnInPreferences(engine().preferences()));
}

void StoredSoundState::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<StoredSoundState>("StoredSoundState");
}
