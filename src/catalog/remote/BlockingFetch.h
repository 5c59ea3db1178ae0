#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/time/TimeTypes.h"
#include "engine/web/HttpValidators.h"

// How one GET ended: the response code (0 for a transport failure), the transfer's error text and the
// response's validators.
struct FetchOutcome {
  std::int64_t code = 0;
  std::string error;
  engine::HttpValidators validators;
};

// Removes `file`, if there is one, when it goes: a download's body once read.
struct FileRemovedAtEnd {
  const std::filesystem::path& file;
  ~FileRemovedAtEnd();
};

// Blocks until a GET of `url` with `conditions` ends, its body written to `body` (removed when the transfer
// fails); `timeout` bounds it. Throws what storing the body throws. Off the main thread.
FetchOutcome FetchToFile(const std::string& url, const std::filesystem::path& body,
                         const engine::HttpValidators& conditions, engine::Seconds timeout);
