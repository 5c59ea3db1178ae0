#pragma once

#include <memory>

#include "platform/share/Clipboard.h"

namespace platform::share {

// The desktop's clipboard, through SDL's video subsystem, which the window has started; from the media module
// (engine/render/MediaModule.h), loaded by the first call.
std::unique_ptr<Clipboard> OpenSdlClipboard();

namespace media_entry {
using OpenClipboard = void(std::unique_ptr<Clipboard>& clipboard);
}  // namespace media_entry

}  // namespace platform::share
