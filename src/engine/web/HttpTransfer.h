#pragma once

#include <string>

#include "engine/time/TimeTypes.h"
#include "engine/web/FileBodyHandler.h"
#include "engine/web/HttpValidators.h"
#include "engine/web/TransferShared.h"

namespace engine::detail {

// Runs one GET through libcurl's multi interface on the calling (worker) thread, storing the body of a
// response below 400 in `body`. `timeout` bounds the whole transfer; 0 means none. libcurl is in the HTTP
// module (web/curl/, engine/web/HttpModule.h), loaded by the first transfer; a module that cannot be loaded
// or offers another interface version is a WebAccessError. Non-empty `conditions` make the request conditional.
TransferOutcome RunHttpTransfer(const std::string& url, FileBodyHandler& body, Seconds timeout,
                                const HttpValidators& conditions, TransferShared& shared);

}  // namespace engine::detail
