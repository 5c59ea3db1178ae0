/*
 * Sends log entries through one spdlog logger to a fan-out sink, which passes them to the console
 * and, when attached, a log file and an in-memory capture. The Log functions translate the
 * engine's levels to spdlog's; exceptions are first turned into text with readable type names and
 * their nested causes. OpenFile and LogCapture add and remove their sinks while the program runs,
 * and other threads may be logging meanwhile.
 */
#include "engine/diagnostics/Log.h"

#include <cxxabi.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/diagnostics/PrintableText.h"
#include "engine/files/FileDescriptor.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace detail {

// Keeps entries in memory. spdlog's base_sink holds mutex_ around sink_it_, so the reading methods
// take the same mutex and must not be called from within sink_it_.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Returns a copy, which stays valid while further entries arrive.
  std::vector<LogCapture::Entry> Entries() {
    std::lock_guard lock(mutex_);
    return _entries;
  }

  bool Contains(LogLevel level, std::string_view substring) {
    std::lock_guard lock(mutex_);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogCapture::Entry& entry) {
      return entry.level == level && entry.message.find(substring) != std::string::npos;
    });
  }

  std::size_t Count(LogLevel level) {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [&](const LogCapture::Entry& entry) { return entry.level == level; }));
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    _entries.clear();
  }

 protected:
  // The payload is only a view that may end with the call, so its text is copied. It is the bare
  // message, without the time and level of a pattern.
  void sink_it_(const spdlog::details::log_msg& message) override {
    _entries.push_back({ToLogLevel(message.level), std::string(message.payload.data(), message.payload.size())});
  }

  void flush_() override {}

 private:
  // The reverse of ToSpdlogLevel. Levels the engine does not use itself, such as spdlog's warn,
  // count as Info.
  static LogLevel ToLogLevel(spdlog::level::level_enum level) {
    switch (level) {
      case spdlog::level::critical:
        return LogLevel::Exception;
      case spdlog::level::err:
        return LogLevel::Error;
      case spdlog::level::debug:
        return LogLevel::Detail;
      default:
        return LogLevel::Info;
    }
  }

  std::vector<LogCapture::Entry> _entries;
};

}  // namespace detail

namespace {

// Appends each entry to a regular file opened without waiting on it: a FIFO as the log would hold the
// program in open() for ever, before anything could say why.
class AppendingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit AppendingFileSink(FileDescriptor file) : _file(std::move(file)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t formatted;
    // Applies the pattern given to set_pattern and adds the line ending, so the buffer holds a
    // complete line.
    formatter_->format(message, formatted);
    // A log line that cannot be written has nowhere else to be reported.
    static_cast<void>(_file.WriteAll(std::string_view(formatted.data(), formatted.size())));
  }

  // Nothing is held back in this class: sink_it_ hands each line to the file at once.
  void flush_() override {}

 private:
  FileDescriptor _file;
};

constexpr auto kExceptionLevel = spdlog::level::critical;

spdlog::level::level_enum ToSpdlogLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Detail:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Exception:
      return kExceptionLevel;
  }
  // Reached only by a value outside the enum. Without a default case in the switch, compilers can
  // warn when a new level is not handled.
  return spdlog::level::info;
}

// All sinks hang off one fan-out sink because spdlog's logger does not guard changes to its own sink list.
struct LogState {
  LogState()
      : fanOut(std::make_shared<spdlog::sinks::dist_sink_mt>()),
        console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
        logger("engine", fanOut) {
    console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // Detail entries stay off the console until SetConsoleLevel lowers this, while a log file
    // still receives them.
    console->set_level(ToSpdlogLevel(LogLevel::Info));
    fanOut->add_sink(console);
    // The logger lets every engine level through, leaving each sink to filter for itself.
    logger.set_level(ToSpdlogLevel(LogLevel::Detail));
    // A crash must not swallow the last lines written to the log file.
    logger.flush_on(ToSpdlogLevel(LogLevel::Detail));
  }

  // Must stay above logger: members are initialised in the order of declaration, and logger is
  // built from this pointer.
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  // Guards the exchange of `file` only; the fan-out sink locks its own list.
  std::mutex fileMutex;
  std::shared_ptr<spdlog::sinks::sink> file;
  spdlog::logger logger;
};

// Never destroyed, so that destructors of other statics may still log during shutdown.
LogState& State() {
  static LogState* const state = new LogState();
  return *state;
}

void Write(spdlog::level::level_enum level, std::string_view message) {
  // This overload takes the text as it is, so braces in a message are not read as format
  // placeholders.
  State().logger.log(level, spdlog::string_view_t(message.data(), message.size()));
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with std::free.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // A name that cannot be demangled is still useful, so the raw one is returned.
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

void Describe(const std::exception& error, std::string& out);

// Appends the nested cause of `error`, if std::throw_with_nested attached one.
void DescribeCause(const std::exception& error, std::string& out) {
  try {
    // Does nothing when no cause is attached, which is what ends the recursion between this
    // function and Describe.
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    out += "; caused by ";
    Describe(cause, out);
  } catch (...) {
    out += "; caused by an exception of type ";
    // Gives the type of a thrown value that is no std::exception, such as an int. It works only
    // inside a handler and may return null.
    const std::type_info* type = abi::__cxa_current_exception_type();
    out += type != nullptr ? Demangle(type->name()) : std::string("unknown");
  }
}

// typeid looks through the reference to the type actually thrown. A nested std::logic_error saying
// "bad key" adds "; caused by std::logic_error: bad key", and its own cause would follow in the
// same way.
void Describe(const std::exception& error, std::string& out) {
  out += Demangle(typeid(error).name());
  out += ": ";
  out += error.what();
  DescribeCause(error, out);
}

std::string WithContext(std::string_view context, const std::string& description) {
  // No context means no prefix; otherwise "Loading" and "failed" become "Loading: failed".
  if (context.empty()) {
    return description;
  }
  std::string message(context);
  message += ": ";
  message += description;
  return message;
}

std::atomic<bool> captureActive{false};

}  // namespace

namespace Log {

void Detail(std::string_view message) { Write(ToSpdlogLevel(LogLevel::Detail), message); }

void Info(std::string_view message) { Write(spdlog::level::info, message); }

void Error(std::string_view message) { Write(spdlog::level::err, message); }

void Exception(const std::exception& error, std::string_view context) {
  std::string description;
  Describe(error, description);
  Write(kExceptionLevel, WithContext(context, description));
}

void Exception(std::exception_ptr error, std::string_view context) {
  // Rethrowing a null exception_ptr is undefined behaviour, so it is logged as a case of its own.
  if (!error) {
    Write(kExceptionLevel, WithContext(context, "no exception was stored"));
    return;
  }
  try {
    // An exception_ptr cannot be inspected directly; throwing it again lets the handlers sort it
    // by type.
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    Exception(caught, context);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::string typeName = type != nullptr ? Demangle(type->name()) : std::string("unknown");
    Write(kExceptionLevel, WithContext(context, "exception of type " + typeName));
  }
}

void SetConsoleLevel(std::optional<LogLevel> minimum) {
  // An empty `minimum` silences the console alone; the file and a capture keep receiving entries.
  State().console->set_level(minimum ? ToSpdlogLevel(*minimum) : spdlog::level::off);
}

void OpenFile(const std::filesystem::path& file) {
  LogState& state = State();
  std::shared_ptr<spdlog::sinks::sink> opened;
  try {
    // The new file is opened before the old sink is touched, so a failure leaves logging as it
    // was.
    opened = std::make_shared<AppendingFileSink>(OpenForAppendingLines(file));
  } catch (const FileAccessError& error) {
    Error("Log: cannot open the log file: {}; the previous one is kept",
          FileProblemLine(file.string(), "", std::string("the file ") + error.what()));
    return;
  }
  // Set before the sink is attached, so no entry reaches the file in the default format.
  opened->set_pattern("%Y-%m-%d %H:%M:%S.%e [%t] %l %v");

  std::lock_guard lock(state.fileMutex);
  // Added before the old one is removed: an entry logged in between lands in both files rather
  // than in neither.
  state.fanOut->add_sink(opened);
  if (state.file) {
    state.fanOut->remove_sink(state.file);
  }
  state.file = std::move(opened);
}

}  // namespace Log

LogCapture::LogCapture() : _sink(std::make_shared<detail::CaptureSink>()) {
  // exchange returns the previous value, so it sets the flag and detects a second capture in one
  // step. The variable goes unused where NDEBUG removes the assert.
  [[maybe_unused]] const bool anotherWasActive = captureActive.exchange(true);
  assert(!anotherWasActive && "only one LogCapture may exist at a time");
  State().fanOut->add_sink(_sink);
}

LogCapture::~LogCapture() {
  // Detached before the flag is cleared, so a capture created afterwards does not overlap with
  // this one.
  State().fanOut->remove_sink(_sink);
  captureActive.store(false);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const { return _sink->Entries(); }

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
  return _sink->Contains(level, substring);
}

std::size_t LogCapture::Count(LogLevel level) const { return _sink->Count(level); }

void LogCapture::Clear() { _sink->Clear(); }

}  // namespace engine
