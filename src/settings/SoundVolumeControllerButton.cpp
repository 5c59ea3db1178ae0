#include "settings/SoundVolumeControllerButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"

bool SoundVolumeControllerButton::IsOnInPreferences(const engine::Preferences& preferences) {
  // The default of 1 makes a first run start with sound on; a stored 0 or 2 gives false.
  return preferences.GetInt(VolumeValue, 1) == 1;
}

void SoundVolumeControllerButton::InjectDependencies(engine::DiContainer& container) {
  container.Inject(_audioListener);
}

void SoundVolumeControllerButton::Awake() {
  _soundVolumeButton = gameObject().GetComponent<engine::Button>();
  _soundVolumeButton->onClick.AddListener(engine::WhileAlive(*this, &SoundVolumeControllerButton::Toggle));
  _isOn = IsOnInPreferences(engine().preferences());
  // Without this the icon would keep the sprite it was set up with until the first press.
  SetVolume();
}

void SoundVolumeControllerButton::Toggle() {
  _isOn = !_isOn;
  SavePlayerPref();
  SetVolume();
}

void SoundVolumeControllerButton::SetVolume() {
  if (_isOn)
    VolumeOn();
  else
    VolumeOff();
}

void SoundVolumeControllerButton::VolumeOn() {
  _audioListener->SetEnabled(true);
  _iconImage->sprite = _soundOnIcon;
}

void SoundVolumeControllerButton::VolumeOff() {
  _audioListener->SetEnabled(false);
  _iconImage->sprite = _soundOffIcon;
}

void SoundVolumeControllerButton::SavePlayerPref() { engine().preferences().SetInt(VolumeValue, _isOn ? 1 : 0); }

void SoundVolumeControllerButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<SoundVolumeControllerButton>("SoundVolumeControllerButton")
      .Field("_soundOnIcon", &SoundVolumeControllerButton::_soundOnIcon)
      .Field("_soundOffIcon", &SoundVolumeControllerButton::_soundOffIcon)
      .Field("_iconImage", &SoundVolumeControllerButton::_iconImage);
}
