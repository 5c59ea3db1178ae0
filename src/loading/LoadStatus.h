#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "loading/LoadResult.h"

namespace Assets::Scripts::FileLoaders {

// The raw outcome of one transfer, as the copier saw it; classified into a LoadResult here.
struct LoadStatus {
  LoadStatus(std::int64_t responseCode, std::optional<std::string> error, std::optional<std::string> urlToFile);

  // Classifies the transfer and sends the reports its row names (debug log, analytics).
  ::Scripts::FileLoaders::LoadResult GetLoadResult() const;
  // The analytics event "Connection error" with the error text and the location, and the text to the log.
  void ReportEvent() const;
  // "<code> <error> <location>" to the log at error level and to analytics as an error report.
  void ReportError() const;

  std::int64_t ResponseCode;  // 200 for a good transfer, 0 when no response was received
  std::optional<std::string> Error;
  std::optional<std::string> UrlToFile;
};

}  // namespace Assets::Scripts::FileLoaders
