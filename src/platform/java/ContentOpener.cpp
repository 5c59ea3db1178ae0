/*
 * Puts a desktop opener program behind a Java static method. DefineContentOpener registers the
 * method with its parameter types; when the bridge calls it, OpenContent checks the path, runs the
 * configured program on it and turns the outcome into a plain return or a JavaBridgeError. The
 * call holds the calling thread until the program ends or the longest wait is over. One opener
 * object, with its settings and its runner, serves every call.
 */
#include "platform/java/ContentOpener.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/java/JavaBridgeError.h"
#include "platform/java/PlayerActivity.h"
#include "platform/java/ProgramRunner.h"

namespace platform::java {

namespace {

constexpr const char* kActivityNotFound = "android.content.ActivityNotFoundException";
constexpr const char* kRuntimeException = "java.lang.RuntimeException";

class DesktopContentOpener {
 public:
  explicit DesktopContentOpener(ContentOpenerSettings settings) : _settings(std::move(settings)) {}

  void OpenContent(std::span<const JavaValue> arguments) {
    // The bridge matches the arguments to the declared parameters before it calls the body, so
    // both are present with the right types. It lets a null object through, which is refused here.
    if (!std::get<JavaObject>(arguments[0]))
      throw JavaBridgeError("java.lang.NullPointerException", "OpenContent needs the activity, not null");
    const auto& path = std::get<std::string>(arguments[1]);
    // A NUL would cut the path short and open another file.
    if (path.empty() || path.find('\0') != std::string::npos)
      throw JavaBridgeError("java.lang.IllegalArgumentException", "OpenContent needs a file path without NUL");
    // A relative path is resolved against this process's working directory. Whether the file
    // exists is not checked here.
    const std::string file = std::filesystem::absolute(path).string();

    std::vector<std::string> command{_settings.program};
    command.insert(command.end(), _settings.arguments.begin(), _settings.arguments.end());
    command.push_back(file);
    const ProgramOutcome outcome = _runner.Run(command, _settings.longestWait);
    const std::string opener = "the opener " + _settings.program;
    switch (outcome.kind) {
      case ProgramOutcome::Kind::Exited:
        if (outcome.code == 0) return;
        // With the default statuses 3 and 4, an exit with 3 becomes an ActivityNotFoundException,
        // while an exit with 1 goes on to the RuntimeException below.
        if (std::ranges::find(_settings.noHandlerExitStatuses, outcome.code) != _settings.noHandlerExitStatuses.end())
          throw JavaBridgeError(kActivityNotFound, "No application found to open " + file + " (" + opener +
                                                       " exited with status " + std::to_string(outcome.code) + ")");
        throw JavaBridgeError(kRuntimeException,
                              opener + " exited with status " + std::to_string(outcome.code) + " opening " + file);
      case ProgramOutcome::Kind::NotFound:
        throw JavaBridgeError(kActivityNotFound, "No application found to open " + file + " (no program " +
                                                     _settings.program + " to open files with)");
      case ProgramOutcome::Kind::NotStarted:
        throw JavaBridgeError(kRuntimeException,
                              opener + " cannot be started: " + std::system_category().message(outcome.code));
      case ProgramOutcome::Kind::Killed:
        throw JavaBridgeError(kRuntimeException,
                              opener + " was ended by signal " + std::to_string(outcome.code) + " opening " + file);
      case ProgramOutcome::Kind::StillRunning:
        engine::Log::Info("The opener {} still runs {} ms after being given {}: taken as opened", _settings.program,
                          _settings.longestWait.count(), file);
        return;
    }
  }

 private:
  ContentOpenerSettings _settings;
  // Kept across calls, because it remembers the openers that outlived their wait and reaps them in
  // a later run.
  ProgramRunner _runner;
};

}  // namespace

void DefineContentOpener(JavaClassRegistry& classes, ContentOpenerSettings settings) {
  // A std::function needs a copyable target and the runner cannot be copied, so the lambda shares
  // ownership of the opener, which lives as long as the method does.
  auto opener = std::make_shared<DesktopContentOpener>(std::move(settings));
  classes.Define(kContentOpenerClass)
      .staticMethods.emplace(
          kOpenContentMethod,
          JavaStaticMethod{{JavaParameter::Object(kContextType), JavaParameter::String()},
                           [opener](std::span<const JavaValue> arguments) { opener->OpenContent(arguments); }});
}

}  // namespace platform::java
