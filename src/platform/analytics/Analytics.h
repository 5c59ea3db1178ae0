#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An event's parameters in the order they were given; a value may be none.
using AnalyticsParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct AnalyticsReport {
  enum class Kind { Event, Error, UnhandledException };
  Kind kind;
  // Event: its name. Error: the condition. Unhandled exception: the exception's type name.
  std::string name;
  AnalyticsParameters parameters;  // events only
  std::string detail;              // error: the stack trace; exception: its message
};

// The analytics service stand-in: every report is appended as one JSON line to the file it was opened on
// (the application opens analytics.jsonl in its persistent data directory) and given to live captures.
// Callable from any thread; reports are written whole, in the order they were made.
namespace Analytics {

void SendEvent(std::string_view name, const AnalyticsParameters& parameters);
void ReportError(std::string_view condition, std::string_view stackTrace);
void ReportUnhandledException(std::exception_ptr error);

// Appends to `file` from now on (parent folders created; a line torn by a killed run is ended first, so
// each report starts on a line of its own). A file that cannot be opened, or is no regular file (a FIFO is
// refused, never waited on), is logged and reports go only to captures.
void OpenFile(const std::filesystem::path& file);
void CloseFile();

}  // namespace Analytics

namespace detail {
class AnalyticsCaptureSink;
}

// While alive, records every report sent from any thread. Captures may nest.
class AnalyticsCapture {
 public:
  AnalyticsCapture();
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  std::vector<AnalyticsReport> Reports() const;
  std::size_t Count(AnalyticsReport::Kind kind) const;
  void Clear();

 private:
  std::shared_ptr<detail::AnalyticsCaptureSink> _sink;
};

}  // namespace platform
