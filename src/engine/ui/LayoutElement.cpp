/*
 * Remembers the UI system found on joining, so that leaving unregisters from that same one, and
 * does nothing when none was found.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::JoinLayout(Component& self) {
  _ui = self.services().Find<UiSystem>();
  if (_ui != nullptr) _ui->AddLayoutElement(self, *this);
}

void LayoutElement::LeaveLayout() {
  if (_ui != nullptr) _ui->RemoveLayoutElement(*this);
  _ui = nullptr;
}

}  // namespace engine
