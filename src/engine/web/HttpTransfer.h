#pragma once

#include <string>

#include "engine/time/TimeTypes.h"
#include "engine/web/FileBodyHandler.h"
#include "engine/web/TransferShared.h"

namespace engine::detail {

// Runs one GET through libcurl's multi interface on the calling (worker) thread, storing the body of a
// response below 400 in `body`. `timeout` bounds the whole transfer; 0 means none. libcurl is in the HTTP
// module (web/curl/), loaded by the first transfer; a module that cannot be loaded is a WebAccessError.
TransferOutcome RunHttpTransfer(const std::string& url, FileBodyHandler& body, Seconds timeout, TransferShared& shared);

// The HTTP module's entry, RunHttpTransfer's work; a C function returns no C++ object, so the outcome comes
// back through its last argument.
using HttpTransferEntry = void(const std::string& url, FileBodyHandler& body, Seconds timeout, TransferShared& shared,
                               TransferOutcome& outcome);
inline constexpr const char* kHttpModule = "addon-http";
inline constexpr const char* kHttpTransferEntry = "addon_http_transfer";

}  // namespace engine::detail
