#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Detail is what other programs and libraries say (an opener's output, the sound library's complaints): kept
// in the log file, never shown on the console, which carries only the program's own lines.
enum class LogLevel { Detail, Info, Error, Exception };

// The engine's debug log. Every function may be called from any thread, before any set-up.
namespace Log {

void Detail(std::string_view message);
void Info(std::string_view message);
void Error(std::string_view message);

// Writes the context, the exception's type name and its what(), followed by any nested causes.
void Exception(std::exception_ptr error, std::string_view context);
void Exception(const std::exception& error, std::string_view context);

template <class First, class... Rest>
void Detail(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  Detail(std::string_view(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)));
}

template <class First, class... Rest>
void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  Info(std::string_view(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)));
}

template <class First, class... Rest>
void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  Error(std::string_view(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)));
}

// Lowest level still written to stderr (Info unless set); std::nullopt silences the console (tests, benchmarks).
void SetConsoleLevel(std::optional<LogLevel> minimum);

// Also writes every entry to `file` (appending, parent folders created, a torn last line ended first).
// Calling it again moves the log to the new file. A file that cannot be opened, or is no regular file (a
// FIFO is refused, never waited on), is reported with Error and the previous one is kept.
void OpenFile(const std::filesystem::path& file);

}  // namespace Log

namespace detail {
class CaptureSink;
}

// While alive, every entry logged from any thread is also recorded here. Only one may exist at a time.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  bool Contains(LogLevel level, std::string_view substring) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  std::shared_ptr<detail::CaptureSink> _sink;
};

}  // namespace engine
