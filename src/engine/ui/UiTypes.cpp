/*
 * Passes one registry through the UI's component classes in turn; each class registers itself, and
 * this list decides which of them content can use.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/CameraView2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toast.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  RectTransform::RegisterType(registry);
  Canvas::RegisterType(registry);
  CanvasGroup::RegisterType(registry);
  RectMask2D::RegisterType(registry);
  Image::RegisterType(registry);
  Label::RegisterType(registry);
  Button::RegisterType(registry);
  // Called on the base class that the layout groups share, so it stands here once, ahead of the
  // groups, and not inside either group's own registration.
  HorizontalOrVerticalLayoutGroup::RegisterRectOffset(registry);
  HorizontalLayoutGroup::RegisterType(registry);
  VerticalLayoutGroup::RegisterType(registry);
  ScrollRect::RegisterType(registry);
  TextField::RegisterType(registry);
  Toast::RegisterType(registry);
  CameraView2D::RegisterType(registry);
}

}  // namespace engine
