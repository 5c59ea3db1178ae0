#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class TypeRegistry;

// A pressable element: a click (press and release on it) raises onClick while it is interactable, once the
// UI system's buttonClicked has told of it. Its
// target graphic (its own graphic unless set) shows the state: darker while pressed, dimmed while not
// interactable — by itself or through a canvas group above it.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.45f};

  Button() = default;
  Button(const Button& other);

  void Awake() override;
  void Update() override;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable by itself and through every canvas group above it, on an active object.
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;
  // A click without the pointer (the keys' Enter or Space): as one while it is interactable.
  void Click();

  static void RegisterType(TypeRegistry& registry);

 private:
  void RefreshTint();

  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace engine
