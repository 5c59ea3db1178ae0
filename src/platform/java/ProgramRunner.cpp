/*
 * Starts a child process and polls for its end until a deadline. SpawnSetup prepares what the
 * child inherits, Run starts it and waits, and OutcomeOf translates the wait status. A child that
 * outlives the deadline goes into _running, which the mutex guards, and ReapEnded collects it at
 * the start of a later Run or in the destructor. Until then an ended child stays in the process
 * table.
 */
#include "platform/java/ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform::java {

namespace {

// posix_spawn's attributes and file actions, destroyed with it.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&_attributes);
    posix_spawn_file_actions_init(&_actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&_actions);
    posix_spawnattr_destroy(&_attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Has to run before the spawn. The child starts with no signal blocked and default handlers,
  // whatever the calling thread had set; group 0 means a new group with the child's own pid. The
  // attributes take effect only through the flags, so a new one needs its flag as well.
  void Configure() {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    Check(posix_spawnattr_setsigmask(&_attributes, &none));
    Check(posix_spawnattr_setsigdefault(&_attributes, &all));
    Check(posix_spawnattr_setpgroup(&_attributes, 0));
    Check(
        posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP));
    Check(posix_spawn_file_actions_addopen(&_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    // Closes descriptors from 3 upwards, leaving stdout and stderr shared with this process.
    Check(posix_spawn_file_actions_addclosefrom_np(&_actions, STDERR_FILENO + 1));
  }

  const posix_spawnattr_t* attributes() const { return &_attributes; }
  const posix_spawn_file_actions_t* actions() const { return &_actions; }

 private:
  static void Check(int result) {
    if (result != 0) throw std::system_error(result, std::generic_category(), "Setting up a program start");
  }

  posix_spawnattr_t _attributes;
  posix_spawn_file_actions_t _actions;
};

ProgramOutcome OutcomeOf(int status) {
  if (WIFEXITED(status)) return {ProgramOutcome::Kind::Exited, WEXITSTATUS(status)};
  // Run waits without WUNTRACED, so a status that is not an exit is the end by a signal, not a
  // stop.
  return {ProgramOutcome::Kind::Killed, WTERMSIG(status)};
}

}  // namespace

ProgramRunner::~ProgramRunner() { ReapEnded(); }

ProgramOutcome ProgramRunner::Run(const std::vector<std::string>& arguments, engine::Milliseconds longestWait) {
  if (arguments.empty()) throw std::invalid_argument("A program run needs the program");
  ReapEnded();
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which outlive the call; posix_spawnp takes char*
  // but does not write through it.
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  setup.Configure();
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
  if (started == ENOENT || started == ENOTDIR) return {ProgramOutcome::Kind::NotFound, started};
  if (started != 0) return {ProgramOutcome::Kind::NotStarted, started};

  // Openers return within moments; polling keeps this free of SIGCHLD handling, which is the process's.
  const auto end = std::chrono::steady_clock::now() + longestWait;
  auto pause = std::chrono::milliseconds(1);
  while (true) {
    int status = 0;
    // The child is asked before the clock, so even a wait of 0 ms checks once whether it has
    // ended.
    const pid_t waited = waitpid(child, &status, WNOHANG);
    if (waited == child) return OutcomeOf(status);
    if (waited < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(pause);
    // The pauses grow as 1, 2, 4, 8, 16 and then stay at 20 ms: a quick program is noticed at once
    // and a slow one costs little.
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  std::lock_guard lock(_mutex);
  _running.push_back(child);
  return {ProgramOutcome::Kind::StillRunning, 0};
}

void ProgramRunner::ReapEnded() {
  std::lock_guard lock(_mutex);
  // Zero means still running, so the entry stays. A reaped child, or one that can no longer be
  // waited for, has to leave the list, because the system may give its pid to another process.
  std::erase_if(_running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace platform::java
