#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/FileDescriptor.h"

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

namespace detail {
class AnalyticsCaptureSink;
}

// The analytics service stand-in, one of the engine's services: every report is appended as one JSON line
// to the file it was opened on (the application opens analytics.jsonl in its persistent data directory)
// and given to live captures. Callable from any thread; reports are written whole, in the order they were
// made.
class Analytics {
 public:
  // Reports go only to captures.
  Analytics() = default;
  // Appends to `file` (parent folders created; a line torn by a killed run is ended first, so each report
  // starts on a line of its own). A file that cannot be opened, or is no regular file (a FIFO is refused,
  // never waited on), is logged and reports go only to captures.
  explicit Analytics(const std::filesystem::path& file);
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // The running engine's, for code with no engine at hand (a loader, an SDK callback on its own thread);
  // throws std::logic_error when no engine runs or it has no analytics.
  static Analytics& Running();

  void SendEvent(std::string_view name, const AnalyticsParameters& parameters);
  void ReportError(std::string_view condition, std::string_view stackTrace);
  void ReportUnhandledException(std::exception_ptr error);

 private:
  friend class AnalyticsCapture;

  void OpenFile(const std::filesystem::path& file);
  void Send(const AnalyticsReport& report);

  std::mutex _mutex;
  engine::FileDescriptor _file;
  std::vector<std::weak_ptr<detail::AnalyticsCaptureSink>> _captures;
};

// While alive, records every report `analytics` is sent from any thread. Captures may nest.
class AnalyticsCapture {
 public:
  explicit AnalyticsCapture(Analytics& analytics);
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  std::vector<AnalyticsReport> Reports() const;
  std::size_t Count(AnalyticsReport::Kind kind) const;
  void Clear();

 private:
  Analytics& _analytics;
  std::shared_ptr<detail::AnalyticsCaptureSink> _sink;
};

}  // namespace platform
