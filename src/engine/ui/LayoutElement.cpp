/*
 * Joining remembers the UI system it finds, so leaving goes to that one; without one, or on
 * leaving twice, nothing happens.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/app/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::JoinLayout(Component& self) {
  _ui = self.engine().FindService<UiSystem>();
  if (_ui != nullptr) _ui->AddLayoutElement(self, *this);
}

void LayoutElement::LeaveLayout() {
  if (_ui != nullptr) _ui->RemoveLayoutElement(*this);
  _ui = nullptr;
}

}  // namespace engine
