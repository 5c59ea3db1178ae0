#include "platform/java/ProgramWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/diagnostics/Log.h"
#include "platform/java/ProgramOutputLog.h"

namespace platform::java {

namespace {

ProgramOutcome OutcomeOf(int status) {
  if (WIFEXITED(status)) return {ProgramOutcome::Kind::Exited, WEXITSTATUS(status)};
  return {ProgramOutcome::Kind::Killed, WTERMSIG(status)};
}

// Reads that one ending program's output may take before its end is told: all it wrote fits in a pipe's
// buffer, while a program it started and that still writes could keep the drain going for ever.
constexpr int kReadsAtExit = 16;

}  // namespace

std::optional<ProgramOutcome> ProgramExit::WaitFor(engine::Milliseconds longest) {
  std::unique_lock lock(_mutex);
  _told.wait_for(lock, longest, [this] { return _outcome.has_value(); });
  return _outcome;
}

void ProgramExit::Tell(ProgramOutcome outcome) {
  {
    const std::lock_guard lock(_mutex);
    _outcome = outcome;
  }
  _told.notify_all();
}

struct ProgramWatcher::Watched {
  pid_t child;
  engine::FileDescriptor ended;   // readable once the program has ended; closed once it is reaped
  engine::FileDescriptor output;  // closed at the end of the output
  ProgramOutputLog log;
  std::shared_ptr<ProgramExit> exit;

  // One read of what is there; false when there was nothing (yet) or the output has ended.
  bool ReadOutput() {
    std::array<char, 4096> buffer;
    const ssize_t got = read(output.Get(), buffer.data(), buffer.size());
    if (got > 0) {
      log.Append(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
      return true;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    log.End();
    output.Close();
    return false;
  }

  void Reap() {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ended.Close();
    // What it wrote before it ended goes to the log before anyone hears of the end.
    for (int reads = 0; output.IsOpen() && reads < kReadsAtExit && ReadOutput(); ++reads) {
    }
    exit->Tell(OutcomeOf(status));
  }

  bool Done() const { return !ended.IsOpen() && !output.IsOpen(); }
};

ProgramWatcher::ProgramWatcher() : _wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (!_wake.IsOpen()) throw std::system_error(errno, std::generic_category(), "eventfd");
  _thread = std::thread([this] { WatchUntilStopped(); });
}

ProgramWatcher::~ProgramWatcher() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  Wake();
  _thread.join();
}

std::shared_ptr<ProgramExit> ProgramWatcher::Watch(pid_t child, engine::FileDescriptor ended,
                                                   engine::FileDescriptor output, std::string name) {
  auto exit = std::make_shared<ProgramExit>();
  {
    const std::lock_guard lock(_mutex);
    _arrived.push_back({child, std::move(ended), std::move(output), ProgramOutputLog(std::move(name)), exit});
  }
  Wake();
  return exit;
}

void ProgramWatcher::Wake() const {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(_wake.Get(), &one, sizeof one);
}

void ProgramWatcher::WatchUntilStopped() {
  std::vector<Watched> watched;
  while (true) {
    {
      const std::lock_guard lock(_mutex);
      for (auto& program : _arrived) watched.push_back(std::move(program));
      _arrived.clear();
      if (_stopping) break;
    }
    // Descriptors of -1 (a program reaped, or its output ended) are ignored by poll.
    std::vector<pollfd> waits{{_wake.Get(), POLLIN, 0}};
    for (const auto& program : watched) {
      waits.push_back({program.ended.Get(), POLLIN, 0});
      waits.push_back({program.output.Get(), POLLIN, 0});
    }
    if (poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      // Out of memory for the wait: the programs left are as good as still running.
      engine::Log::Error("Watching started programs stopped: {}", std::system_category().message(errno));
      break;
    }
    if (waits[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = read(_wake.Get(), &count, sizeof count);
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (waits[2 * i + 2].revents != 0) watched[i].ReadOutput();
      if (waits[2 * i + 1].revents != 0) watched[i].Reap();
    }
    std::erase_if(watched, [](const Watched& program) { return program.Done(); });
  }
  for (auto& program : watched) {
    if (program.ended.IsOpen()) waitpid(program.child, nullptr, WNOHANG);
    if (program.output.IsOpen()) program.log.End();
  }
}

}  // namespace platform::java
