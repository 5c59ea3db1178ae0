#pragma once

#include <string>

#include "engine/web/FileBodyHandler.h"
#include "engine/web/TransferShared.h"

namespace engine::detail {

// The path a local location names: a plain path as it is, a file:// address percent-decoded.
std::string LocalPathOfLocation(const std::string& location);

// Copies a local regular file into `body` on the calling (worker) thread, with copy_file_range in chunks
// so progress and aborts are seen between them, falling back to read/write blocks where the kernel
// refuses it. A missing source answers 404 like a server; fewer bytes than the source's size fail it.
TransferOutcome RunLocalFileTransfer(const std::string& path, FileBodyHandler& body, TransferShared& shared);

}  // namespace engine::detail
