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

  Ref<Label> _label;
  Ref<CanvasGroup> _group;
  std::optional<Seconds> _shownFor;
};

}  // namespace engine
