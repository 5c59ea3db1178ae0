#include "engine/ui/Toast.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/GameClock.h"

namespace engine {

void Toast::Awake() {
  _group = gameObject().GetComponent<CanvasGroup>();
  if (!_group) throw std::logic_error("The toast '" + gameObject().name() + "' has no CanvasGroup");
  if (!_label) throw std::logic_error("The toast '" + gameObject().name() + "' has no label");
  _group->alpha = 0;
  _group->interactable = false;
  _group->blocksRaycasts = false;
}

void Toast::Update() {
  if (!_shownFor) return;
  *_shownFor += clock().unscaledDeltaTime();
  _group->alpha = AlphaAt(*_shownFor);
  if (*_shownFor >= kFadeTime + kStayTime + kFadeTime) _shownFor.reset();
}

void Toast::Show(std::string text) {
  _label->SetText(std::move(text));
  _shownFor = Seconds(0);
  _group->alpha = 0;
}

const std::string& Toast::text() const { return _label->text; }

float Toast::AlphaAt(Seconds shownFor) {
  const Seconds fadingOut = shownFor - kFadeTime - kStayTime;
  const double alpha = shownFor < kFadeTime ? shownFor / kFadeTime : 1 - fadingOut / kFadeTime;
  return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void Toast::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Toast>("Toast").Field("_label", &Toast::_label);
}

}  // namespace engine
