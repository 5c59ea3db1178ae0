#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace engine {

class TypeRegistry;

// A short message over everything on its canvas: it fades in, stays, and fades out; a new message replaces
// the one shown and starts its time again. The fade is the CanvasGroup on the toast's object, the text its
// label. It keeps unscaled time, so it plays out while the game clock is stopped (an ad on screen), and it
// never catches a touch.
//
// Its box fits the text: as wide as the text's widest line up to the maximum width (narrower on a narrow
// canvas), wrapping below it, with the margins its label's rectangle keeps from the box. It stands centred,
// as low in the screen's safe area as it can, but at least the bottom clearance above its lower edge and
// clear of every control that takes touches on its canvas, so a message never hides a button. The toast's
// object is anchored and pivoted at its bottom centre.
class Toast : public Component {
 public:
  static constexpr Seconds kFadeTime{0.25};
  static constexpr Seconds kStayTime{2.5};

  void Awake() override;
  void Update() override;

  void Show(std::string text);
  // Whether a message is on screen, and which one (the last shown).
  bool IsShowing() const { return _shownFor.has_value(); }
  const std::string& text() const;

  static void RegisterType(TypeRegistry& registry);

 private:
  // The opacity `shownFor` into a message.
  static float AlphaAt(Seconds shownFor);
  void FitToText();
  void PlaceClearOfControls();

  Ref<Label> _label;
  float _maxWidth = 900;
  float _bottomClearance = 0;
  float _spacing = 24;  // between the box and a control, and the canvas's sides
  Ref<CanvasGroup> _group;
  std::optional<Seconds> _shownFor;
};

}  // namespace engine
