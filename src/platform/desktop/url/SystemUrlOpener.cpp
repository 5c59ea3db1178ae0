#include "platform/desktop/url/SystemUrlOpener.h"

#include <system_error>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"

namespace platform::url {

SystemUrlOpener::SystemUrlOpener(std::string program, std::vector<std::string> arguments)
    : _program(std::move(program)), _arguments(std::move(arguments)) {}

void SystemUrlOpener::OpenUrl(const std::string& url) {
  // A NUL would end the address early and open another one.
  if (url.empty() || url.find('\0') != std::string::npos) {
    engine::Log::Error("Not opening the address '{}': it is empty or holds a NUL", engine::Printable(url));
    return;
  }
  std::vector<std::string> command{_program};
  command.insert(command.end(), _arguments.begin(), _arguments.end());
  command.push_back(url);
  const java::ProgramOutcome outcome = _runner.Run(command, engine::Milliseconds(0));
  switch (outcome.kind) {
    case java::ProgramOutcome::Kind::NotFound:
      engine::Log::Error("Cannot open {}: there is no program {}", engine::Printable(url), _program);
      return;
    case java::ProgramOutcome::Kind::NotStarted:
      engine::Log::Error("Cannot open {}: {} cannot be started: {}", engine::Printable(url), _program,
                         std::system_category().message(outcome.code));
      return;
    case java::ProgramOutcome::Kind::Exited:
      if (outcome.code == 0) break;
      engine::Log::Error("Cannot open {}: {} exited with status {}", engine::Printable(url), _program, outcome.code);
      return;
    case java::ProgramOutcome::Kind::Killed:
      engine::Log::Error("Cannot open {}: {} was ended by signal {}", engine::Printable(url), _program, outcome.code);
      return;
    case java::ProgramOutcome::Kind::StillRunning:
      break;
  }
  engine::Log::Info("Handed {} to {}", engine::Printable(url), _program);
}

}  // namespace platform::url
