#include "platform/java/ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/files/FileDescriptor.h"
#include "platform/java/ProgramLookup.h"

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

  // `output` becomes the program's stdout and stderr.
  void Configure(int output) {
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
    Check(posix_spawn_file_actions_adddup2(&_actions, output, STDOUT_FILENO));
    Check(posix_spawn_file_actions_adddup2(&_actions, output, STDERR_FILENO));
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

// PATH, or the system's default search path when it is not set, as the exec family takes it.
std::string SearchPath() {
  if (const char* path = std::getenv("PATH")) return path;
  std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
  confstr(_CS_PATH, fallback.data(), fallback.size());
  fallback.pop_back();
  return fallback;
}

}  // namespace

std::shared_ptr<ProgramExit> ProgramRunner::Start(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw std::invalid_argument("A program run needs the program");
  const auto notStarted = [](ProgramOutcome::Kind kind, int code) {
    auto exit = std::make_shared<ProgramExit>();
    exit->Tell({kind, code});
    return exit;
  };
  const auto program = FindProgram(arguments[0], SearchPath());
  if (!program) return notStarted(ProgramOutcome::Kind::NotFound, ENOENT);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  engine::FileDescriptor output(ends[0]);
  engine::FileDescriptor written(ends[1]);
  // Only the reading end: the program's writes block as they would on a terminal.
  if (fcntl(output.Get(), F_SETFL, O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "fcntl");
  SpawnSetup setup;
  setup.Configure(written.Get());
  pid_t child = 0;
  const int started = posix_spawn(&child, program->c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  written.Close();
  if (started == ENOENT || started == ENOTDIR) return notStarted(ProgramOutcome::Kind::NotFound, started);
  if (started != 0) return notStarted(ProgramOutcome::Kind::NotStarted, started);

  // Nothing else reaps it, so the pidfd is of this very program even after it has ended.
  engine::FileDescriptor ended(static_cast<int>(syscall(SYS_pidfd_open, child, 0)));
  if (!ended.IsOpen()) throw std::system_error(errno, std::generic_category(), "pidfd_open");
  return _watcher.Watch(child, std::move(ended), std::move(output), arguments[0]);
}

ProgramOutcome ProgramRunner::Run(const std::vector<std::string>& arguments, engine::Milliseconds longestWait) {
  if (const auto outcome = Start(arguments)->WaitFor(longestWait)) return *outcome;
  return {ProgramOutcome::Kind::StillRunning, 0};
}

}  // namespace platform::java
