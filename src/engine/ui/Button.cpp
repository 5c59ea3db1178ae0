#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The click listeners belong to the original: a clone starts with none, as a freshly made button would.
Button::Button(const Button& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerClickHandler(other),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      _interactable(other._interactable) {}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  RefreshTint();
}

void Button::Update() {
  // Out of sight its tint waits until it is seen again (a frame late at most).
  if (!gameObject().culledInHierarchy()) RefreshTint();
}

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) _pressed = false;
  RefreshTint();
}

bool Button::IsInteractable() const {
  return _interactable && enabled() && gameObject().activeInHierarchy() &&
         CanvasGroup::EffectAt(gameObject()).interactable;
}

void Button::RefreshTint() {
  const auto graphic = targetGraphic.Lock();
  if (!graphic) return;
  graphic->SetStateTint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
}

void Button::OnPointerDown(const PointerEventData&) {
  _pressed = IsInteractable();
  RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  _pressed = false;
  RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsInteractable()) return;
  // Clicks come from the UI system's pointer events, so it is there.
  services().Get<UiSystem>().buttonClicked.Invoke(*this);
  onClick.Invoke();
}

void Button::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Button>("Button")
      .Field("interactable", &Button::_interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
}

}  // namespace engine
