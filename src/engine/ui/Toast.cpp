#include "engine/ui/Toast.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/time/GameClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLayout.h"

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
  // The page under it may still be moving in, or the screen changing.
  PlaceClearOfControls();
  *_shownFor += clock().unscaledDeltaTime();
  _group->alpha = AlphaAt(*_shownFor);
  if (*_shownFor >= kFadeTime + kStayTime + kFadeTime) _shownFor.reset();
}

void Toast::Show(std::string text) {
  _label->SetText(std::move(text));
  FitToText();
  PlaceClearOfControls();
  _shownFor = Seconds(0);
  _group->alpha = 0;
}

void Toast::FitToText() {
  auto& box = static_cast<RectTransform&>(transform());
  const RectTransform* parent = box.parentRect();
  const float room = parent != nullptr ? parent->rect().width - 2 * _spacing : _maxWidth;
  const float widest = std::max(0.0f, std::min(_maxWidth, room));
  box.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, widest);
  const Rect text = _label->rectTransform().rect();
  const Vector2 margins{widest - text.width, box.rect().height - text.height};
  // Glyphs drawn at the screen's whole pixel sizes come out up to a few hundredths larger than measured in
  // canvas units; laid out with a tenth to spare, the drawn text breaks its lines where the measured one does
  // and fits the box.
  constexpr float kSpare = 1.1f;
  box.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, margins.x + std::max(0.0f, text.width / kSpare));
  const TextLayout layout = _label->Layout();
  box.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, std::min(widest, layout.width * kSpare + margins.x));
  box.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, layout.height * kSpare + margins.y);
}

void Toast::PlaceClearOfControls() {
  auto& box = static_cast<RectTransform&>(transform());
  const RectTransform* parent = box.parentRect();
  if (parent == nullptr) return;
  // In the parent's units from its bottom-left corner, where the toast's anchor is.
  const Rect area = parent->worldRect();
  const float scale = parent->lossyScale().x > 0 ? parent->lossyScale().x : 1;
  const auto local = [&](const Rect& world) {
    return Rect{(world.x - area.x) / scale, (world.y - area.y) / scale, world.width / scale, world.height / scale};
  };
  const Rect safe = local(area.Intersection(services().Get<Screen>().safeArea()));
  const Vector2 size = box.rect().size();
  const float left = parent->rect().width / 2 + box.anchoredPosition().x - size.x / 2;

  std::vector<Rect> controls;
  Canvas* canvas = Canvas::NearestCanvas(gameObject());
  if (canvas == nullptr) return;
  const Scene* scene = gameObject().scene();
  if (scene == nullptr) return;
  for (const auto& button : scene->FindObjectsOfType<Button>(false)) {
    Canvas* its = Canvas::NearestCanvas(button->gameObject());
    if (!button->IsInteractable() || its == nullptr || &its->rootCanvas() != &canvas->rootCanvas()) continue;
    const auto* rect = button->gameObject().GetComponent<RectTransform>().get();
    if (rect == nullptr) continue;
    const Rect control = local(rect->worldRect());
    if (control.xMax() > left && control.x < left + size.x) controls.push_back(control);
  }
  // Up from the lowest place, past each control the box would meet, until it meets none.
  const float lowest = safe.y + _bottomClearance;
  float bottom = lowest;
  for (bool moved = true; moved;) {
    moved = false;
    for (const Rect& control : controls)
      if (control.yMax() + _spacing > bottom && control.y - _spacing < bottom + size.y) {
        bottom = control.yMax() + _spacing;
        moved = true;
      }
  }
  // No room between the controls and the top: the lowest place, over them.
  if (bottom + size.y > safe.yMax()) bottom = lowest;
  box.SetAnchoredPosition({box.anchoredPosition().x, bottom});
}

const std::string& Toast::text() const { return _label->text; }

float Toast::AlphaAt(Seconds shownFor) {
  const Seconds fadingOut = shownFor - kFadeTime - kStayTime;
  // During the stay fadingOut is negative, so the result exceeds 1 and is clamped. At 2.875
  // seconds fadingOut is 0.125, which gives 0.5.
  const double alpha = shownFor < kFadeTime ? shownFor / kFadeTime : 1 - fadingOut / kFadeTime;
  return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void Toast::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Toast>("Toast")
      .Field("_label", &Toast::_label)
      .Field("_maxWidth", &Toast::_maxWidth)
      .Field("_bottomClearance", &Toast::_bottomClearance)
      .Field("_spacing", &Toast::_spacing);
}

}  // namespace engine
