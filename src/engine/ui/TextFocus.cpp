/*
 * Keeps the focused field by weak pointer and routes each frame's edits to it. Focus blurs the old
 * field before telling the new one, and Process drops the field on an outside press or Return.
 */
#include "engine/ui/TextFocus.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TextField.h"

namespace engine {

namespace {

Rect AreaOf(const TextField& field) { return dynamic_cast<const RectTransform&>(field.transform()).worldRect(); }

}  // namespace

void TextFocus::Focus(TextField& field) {
  if (focused() == &field) return;
  Blur();
  _field = std::static_pointer_cast<TextField>(field.shared_from_this());
  field.SetFocused(true);
}

void TextFocus::Blur() {
  if (TextField* field = focused()) field->SetFocused(false);
  _field.reset();
}

TextField* TextFocus::focused() const {
  const auto field = _field.lock();
  return Exists(field) && field->gameObject().activeInHierarchy() ? field.get() : nullptr;
}

void TextFocus::Process(Input& input) {
  TextField* field = focused();
  // Checked before the edits, so typing from the same frame as an outside press is dropped.
  if (field != nullptr && input.DeviceMouseButtonDown(0) && !AreaOf(*field).Contains(input.mousePosition()))
    field = nullptr;
  for (const TextEdit& edit : input.textEdits()) {
    // Edits that follow a Return in the same frame are dropped too.
    if (field == nullptr) break;
    if (edit.kind == TextEdit::Kind::Key && edit.key == KeyCode::Return)
      field = nullptr;
    else
      field->Apply(edit, input);
  }
  if (field == nullptr) Blur();
  input.SetTextInputArea(field != nullptr ? std::optional(AreaOf(*field)) : std::nullopt);
}

}  // namespace engine
