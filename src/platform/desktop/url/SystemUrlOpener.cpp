#include "platform/desktop/url/SystemUrlOpener.h"

#include <chrono>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"

namespace platform::url {

namespace {

// Whether `outcome` of handing `url` to `program` opened it; what went wrong goes to the log.
bool Opened(const java::ProgramOutcome& outcome, const std::string& url, const std::string& program) {
  switch (outcome.kind) {
    case java::ProgramOutcome::Kind::NotFound:
      engine::Log::Error("Cannot open {}: there is no program {}", engine::Printable(url), program);
      return false;
    case java::ProgramOutcome::Kind::NotStarted:
      engine::Log::Error("Cannot open {}: {} cannot be started: {}", engine::Printable(url), program,
                         std::system_category().message(outcome.code));
      return false;
    case java::ProgramOutcome::Kind::Exited:
      if (outcome.code == 0) break;
      engine::Log::Error("Cannot open {}: {} exited with status {}", engine::Printable(url), program, outcome.code);
      return false;
    case java::ProgramOutcome::Kind::Killed:
      engine::Log::Error("Cannot open {}: {} was ended by signal {}", engine::Printable(url), program, outcome.code);
      return false;
    case java::ProgramOutcome::Kind::StillRunning:
      break;
  }
  engine::Log::Info("Handed {} to {}", engine::Printable(url), program);
  return true;
}

// Polls the started opener once a frame. Not a member: the frames it waits may outlast the opener service.
engine::Task<bool> AwaitOpener(std::shared_ptr<java::ProgramExit> exit, std::string url, std::string program,
                               engine::Milliseconds longestWait) {
  // Headless frames on the virtual clock keep real time meanwhile, so a run plays alike however fast.
  const auto held = engine::Engine::Current().offThreadWork().Begin();
  const auto deadline = std::chrono::steady_clock::now() + longestWait;
  std::optional<java::ProgramOutcome> outcome;
  while (!(outcome = exit->WaitFor(engine::Milliseconds(0))) && std::chrono::steady_clock::now() < deadline)
    co_await engine::NextFrame();
  co_return Opened(outcome.value_or(java::ProgramOutcome{java::ProgramOutcome::Kind::StillRunning, 0}), url, program);
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program, std::vector<std::string> arguments,
                                 engine::Milliseconds longestWait)
    : _program(std::move(program)), _arguments(std::move(arguments)), _longestWait(longestWait) {}

engine::Task<bool> SystemUrlOpener::OpenUrl(const std::string& url) {
  // A NUL would end the address early and open another one.
  if (url.empty() || url.find('\0') != std::string::npos) {
    engine::Log::Error("Not opening the address '{}': it is empty or holds a NUL", engine::Printable(url));
    return engine::Task<bool>::FromResult(false);
  }
  std::vector<std::string> command{_program};
  command.insert(command.end(), _arguments.begin(), _arguments.end());
  command.push_back(url);
  return AwaitOpener(_runner.Start(command), url, _program, _longestWait);
}

}  // namespace platform::url
