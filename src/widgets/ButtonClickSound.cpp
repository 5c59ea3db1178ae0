/*
 * Joins the audio source on this object to the UI system's shared click event, from Awake until
 * OnDestroy takes the listener off again.
 */
#include "widgets/ButtonClickSound.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"

void ButtonClickSound::Awake() {
  _clickSource = gameObject().GetComponent<engine::AudioSource>();
  // A run without the UI system takes no clicks.
  if (auto* ui = engine().FindService<engine::UiSystem>())
    _subscription = ui->buttonClicked.AddListener(
        engine::WhileAlive(*this, [](ButtonClickSound& self) { self._clickSource->Play(); }));
}

void ButtonClickSound::OnDestroy() {
  // The subscription is set only if Awake found a UI system, so a run without one never asks for
  // the service here.
  if (_subscription) engine().Service<engine::UiSystem>().buttonClicked.RemoveListener(*_subscription);
}

void ButtonClickSound::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ButtonClickSound>("ButtonClickSound");
}
