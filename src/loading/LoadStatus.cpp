/*
 * Turns a transfer's response code and error text into a LoadResult, reporting some failures on
 * the way. The code is looked at first; the text decides only when no response came. Connection
 * trouble is sent as an event, unrecognised failures as an error report, and a cancel, an SSL
 * failure or a 404 is returned without any report.
 */
#include "loading/LoadStatus.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/analytics/Analytics.h"

namespace Assets::Scripts::FileLoaders {

using ::Scripts::FileLoaders::LoadResult;

namespace {

// Matched as case-sensitive substrings of the transfer's error text, so they must keep its exact
// wording.
constexpr std::array kConnectionFailures = {"Cannot resolve destination host", "Cannot connect to destination host",
                                            "Failed to receive data", "Received no data in response"};
constexpr std::array kSslFailures = {"SSL CA certificate error", "Unable to complete SSL connection"};

bool ContainsAny(const std::string& text, const auto& phrases) {
  for (std::string_view phrase : phrases)
    if (text.find(phrase) != std::string::npos) return true;
  return false;
}

}  // namespace

LoadStatus::LoadStatus(std::int64_t responseCode, std::optional<std::string> error,
                       std::optional<std::string> urlToFile)
    : ResponseCode(responseCode), Error(std::move(error)), UrlToFile(std::move(urlToFile)) {}

LoadResult LoadStatus::GetLoadResult() const {
  if (ResponseCode == 200) return LoadResult::Success;
  // Code 0 without a text has nothing to match and falls through to the error report at the end.
  if (ResponseCode == 0 && Error && !Error->empty()) {
    const std::string& text = *Error;
    if (text.find("Request aborted") != std::string::npos) return LoadResult::Cancel;
    if (ContainsAny(text, kConnectionFailures)) {
      ReportEvent();
      return LoadResult::ConnectionError;
    }
    if (ContainsAny(text, kSslFailures)) return LoadResult::InternalError;
    if (text.find("502 HTTP/1.1 502 Bad Gateway") != std::string::npos) {
      ReportEvent();
      return LoadResult::InternalError;
    }
    if (text.find("Request timeout") != std::string::npos) {
      ReportEvent();
      return LoadResult::ConnectionError;
    }
    // A text that matched nothing is sent both ways, as an error report and as an event.
    ReportError();
    ReportEvent();
    return LoadResult::UnknownError;
  }
  if (ResponseCode == 404) return LoadResult::InternalError;
  // Any other code ends here: a 206 or a 503, for example, gives UnknownError.
  ReportError();
  return LoadResult::UnknownError;
}

void LoadStatus::ReportEvent() const {
  platform::Analytics::Running().SendEvent("Connection error", {{"Error", Error}, {"UrlToFile", UrlToFile}});
  engine::Log::Info(Error.value_or(""));
}

void LoadStatus::ReportError() const {
  // An absent text or location leaves its place empty, but both separating spaces stay.
  const std::string message = std::to_string(ResponseCode) + " " + Error.value_or("") + " " + UrlToFile.value_or("");
  engine::Log::Error(message);
  platform::Analytics::Running().ReportError(message, "");
}

}  // namespace Assets::Scripts::FileLoaders
