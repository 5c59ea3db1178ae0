/*
 * Turns events, errors and unhandled exceptions into reports, appends each as one JSON line to a
 * file, and copies it to the captures alive at that moment. The public calls build a report and
 * pass it to Send, which does both deliveries under `_mutex`; that lock guards the file and the
 * list of captures. A capture owns its sink, and Analytics holds it weakly, so a capture that has
 * gone stops receiving without breaking a send.
 */
#include "platform/analytics/Analytics.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/files/FileDescriptor.h"
#include "engine/files/RegularFile.h"
#include "engine/names/TypeName.h"
#include "engine/runtime/Engine.h"

namespace platform {

namespace detail {

// Has its own lock, so reading a capture doesn't wait for a file write. Send calls Add while
// holding the Analytics lock; the sink never calls back into Analytics, which keeps the lock order
// one-way.
class AnalyticsCaptureSink {
 public:
  void Add(const AnalyticsReport& report) {
    std::lock_guard lock(_mutex);
    _reports.push_back(report);
  }
  // Returns a copy, which the caller can walk while other threads add reports.
  std::vector<AnalyticsReport> Reports() const {
    std::lock_guard lock(_mutex);
    return _reports;
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _reports.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<AnalyticsReport> _reports;
};

}  // namespace detail

namespace {

const char* KindName(AnalyticsReport::Kind kind) {
  switch (kind) {
    case AnalyticsReport::Kind::Event:
      return "event";
    case AnalyticsReport::Kind::Error:
      return "error";
    case AnalyticsReport::Kind::UnhandledException:
      return "exception";
  }
  return "unknown";
}

std::string JsonLine(const AnalyticsReport& report) {
  nlohmann::ordered_json line;
  // UTC, to the second, taken when the line is built.
  line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}",
                             fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
  line["kind"] = KindName(report.kind);
  switch (report.kind) {
    case AnalyticsReport::Kind::Event: {
      line["name"] = report.name;
      // Starts as an object so that an event without parameters writes {} rather than null.
      nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
      // A parameter without a value is kept as a JSON null, so its key still shows in the line.
      for (const auto& [key, value] : report.parameters)
        parameters[key] = value ? nlohmann::ordered_json(*value) : nullptr;
      line["parameters"] = std::move(parameters);
      break;
    }
    case AnalyticsReport::Kind::Error:
      line["condition"] = report.name;
      line["stackTrace"] = report.detail;
      break;
    case AnalyticsReport::Kind::UnhandledException:
      line["type"] = report.name;
      line["message"] = report.detail;
      break;
  }
  // Replacement keeps a report whose texts are not valid UTF-8 (a file name, say) instead of dropping it.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

Analytics::Analytics(const std::filesystem::path& file) { OpenFile(file); }

Analytics& Analytics::Running() { return engine::Engine::Current().Service<Analytics>(); }

void Analytics::Send(const AnalyticsReport& report) {
  // Formatted before the lock to keep the locked part short; two threads may therefore append in a
  // different order than their times.
  const std::string line = JsonLine(report);
  std::lock_guard lock(_mutex);
  // One write a report: appended whole, never interleaved with another writer's.
  if (_file.IsOpen()) static_cast<void>(_file.WriteAll(line + '\n'));
  // The predicate delivers as well as prunes: a live capture takes the report and stays, an
  // expired one is erased.
  std::erase_if(_captures, [&](const auto& weak) {
    const auto capture = weak.lock();
    if (capture) capture->Add(report);
    return !capture;
  });
}

void Analytics::SendEvent(std::string_view name, const AnalyticsParameters& parameters) {
  Send({AnalyticsReport::Kind::Event, std::string(name), parameters, {}});
}

void Analytics::ReportError(std::string_view condition, std::string_view stackTrace) {
  Send({AnalyticsReport::Kind::Error, std::string(condition), {}, std::string(stackTrace)});
}

// A null pointer, or a thrown value not derived from std::exception, is still sent, as "unknown
// exception" with an empty detail.
void Analytics::ReportUnhandledException(std::exception_ptr error) {
  AnalyticsReport report{AnalyticsReport::Kind::UnhandledException, "unknown exception", {}, {}};
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    // Caught by reference, so typeid gives the thrown type: a std::runtime_error("x") is named as
    // such, with "x" as its detail.
    report.name = engine::DemangledName(typeid(exception));
    report.detail = exception.what();
  } catch (...) {
  }
  Send(report);
}

void Analytics::OpenFile(const std::filesystem::path& file) {
  // Opened into a local without the lock; a FileAccessError leaves `_file` as it was.
  engine::FileDescriptor opened;
  try {
    opened = engine::OpenForAppendingLines(file);
  } catch (const engine::FileAccessError& error) {
    engine::Log::Error("Analytics: cannot open the reports file: {}; reports go to captures only",
                       engine::FileProblemLine(file.string(), "", std::string("the file ") + error.what()));
    return;
  }
  std::lock_guard lock(_mutex);
  _file = std::move(opened);
}

AnalyticsCapture::AnalyticsCapture(Analytics& analytics)
    : _analytics(analytics), _sink(std::make_shared<detail::AnalyticsCaptureSink>()) {
  std::lock_guard lock(_analytics._mutex);
  _analytics._captures.push_back(_sink);
}

// Takes the Analytics lock, so it waits for a send in progress, and `analytics` must outlive the
// capture. `_sink` is still held here, which lets its own entry be found by comparison.
AnalyticsCapture::~AnalyticsCapture() {
  std::lock_guard lock(_analytics._mutex);
  std::erase_if(_analytics._captures, [&](const auto& weak) { return weak.lock() == _sink || weak.expired(); });
}

std::vector<AnalyticsReport> AnalyticsCapture::Reports() const { return _sink->Reports(); }

std::size_t AnalyticsCapture::Count(AnalyticsReport::Kind kind) const {
  const auto reports = Reports();
  return static_cast<std::size_t>(std::count_if(reports.begin(), reports.end(),
                                                [&](const AnalyticsReport& report) { return report.kind == kind; }));
}

void AnalyticsCapture::Clear() { _sink->Clear(); }

}  // namespace platform
