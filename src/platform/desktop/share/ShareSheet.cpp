#include "platform/desktop/share/ShareSheet.h"

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Toast.h"
#include "platform/desktop/localization/Localization.h"

namespace platform::share {

ShareSheet::ShareSheet(engine::Engine& engine, engine::Clipboard& clipboard) : _engine(engine), _clipboard(clipboard) {}

void ShareSheet::ShareText(const std::string& text) {
  _clipboard.SetText(text);
  engine::Log::Info("Shared by the clipboard: {}", engine::Printable(text));
  const auto toasts = _engine.scene().FindObjectsOfType<engine::Toast>(false);
  if (toasts.empty()) return;
  const auto* localization = _engine.FindService<localization::Localization>();
  toasts.front()->Show(localization != nullptr ? localization->Translate(LINK_COPIED_TRANSLATION_KEY)
                                               : LINK_COPIED_TRANSLATION_KEY);
}

}  // namespace platform::share
