#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

// Sets the screenshot strip's left and right padding from the visible width, on start and again whenever the
// view's width changes, so the screenshots sit inside the view on any screen and after a resize.
class ResponsiveScreenshotsLayoutPadding : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetPadding(int padding);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void FitPadding();

  float _screenshotWidth = 0;
  engine::Ref<engine::HorizontalLayoutGroup> _screenshotsLayoutGroup;
  engine::Ref<engine::RectTransform> _screenshotsViewZone;
  float _fittedWidth = 0;
};
