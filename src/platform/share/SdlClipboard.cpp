/*
 * Gets the desktop's clipboard from the media module, whose entry function fills the pointer that
 * is passed to it.
 */
#include "platform/share/SdlClipboard.h"

#include "engine/modules/LibraryModule.h"
#include "engine/render/MediaModule.h"

namespace platform::share {

std::unique_ptr<Clipboard> OpenSdlClipboard() {
  std::unique_ptr<Clipboard> clipboard;
  engine::ModuleFunction<media_entry::OpenClipboard>(engine::kMediaModule, "addon_media_open_clipboard")(clipboard);
  return clipboard;
}

}  // namespace platform::share
