/*
 * Start fits the padding once, and Update fits it again whenever the zone's width differs from the
 * one last used. Both go through FitPadding, which records the width and passes the result to
 * SetPadding. Awake has to find the RectTransform first, since the later steps use it unchecked.
 */
#include "widgets/ResponsiveScreenshotsLayoutPadding.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

void ResponsiveScreenshotsLayoutPadding::Awake() {
  _screenshotsViewZone = gameObject().GetComponent<engine::RectTransform>();
  if (!_screenshotsViewZone)
    throw std::logic_error("ResponsiveScreenshotsLayoutPadding on '" + gameObject().name() + "' needs a RectTransform");
}

void ResponsiveScreenshotsLayoutPadding::Start() { FitPadding(); }

void ResponsiveScreenshotsLayoutPadding::Update() {
  // Exact float comparison is enough here, because _fittedWidth is a copy of this same value.
  if (_screenshotsViewZone->rect().width != _fittedWidth) FitPadding();
}

void ResponsiveScreenshotsLayoutPadding::FitPadding() {
  // With a screenshot width of 600, a view of 1000 gives 100 on each side and a view of 500 gives
  // -25.
  _fittedWidth = _screenshotsViewZone->rect().width;
  // A quarter of the free width on each side, truncated toward zero; negative when the view is narrow.
  SetPadding(static_cast<int>((_fittedWidth - _screenshotWidth) * 0.25f));
}

void ResponsiveScreenshotsLayoutPadding::SetPadding(int padding) {
  // Replaces the group's whole padding, so top and bottom values set elsewhere become zero.
  _screenshotsLayoutGroup->padding = engine::RectOffset{padding, padding, 0, 0};
}

void ResponsiveScreenshotsLayoutPadding::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ResponsiveScreenshotsLayoutPadding>("ResponsiveScreenshotsLayoutPadding")
      .Field("_screenshotWidth", &ResponsiveScreenshotsLayoutPadding::_screenshotWidth)
      .Field("_screenshotsLayoutGroup", &ResponsiveScreenshotsLayoutPadding::_screenshotsLayoutGroup);
}
