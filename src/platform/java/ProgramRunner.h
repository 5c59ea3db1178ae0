#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/time/TimeTypes.h"

namespace platform::java {

// How a program run went.
struct ProgramOutcome {
  enum class Kind {
    NotFound,      // no such program (on PATH, or at the path given)
    NotStarted,    // found but could not be started; `code` is the errno
    Exited,        // `code` is the exit status
    Killed,        // by the signal in `code`
    StillRunning,  // after the longest wait: left to run, and reaped once it ends
  };
  Kind kind;
  int code = 0;
};

// Starts programs with an argument vector, never through a shell, so no argument is ever read as shell
// text; a program name without a slash is looked up on PATH. The program gets no input (stdin is /dev/null),
// none of this process's other open files, the default signal handling and a process group of its own (the
// terminal's Ctrl+C is this program's, not the opener's). Callable from any thread.
class ProgramRunner {
 public:
  ProgramRunner() = default;
  // Reaps the programs that have ended since; the ones still running are left to the system.
  ~ProgramRunner();
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;

  // Runs `arguments` (the program first) and waits for it at most `longestWait`.
  ProgramOutcome Run(const std::vector<std::string>& arguments, engine::Milliseconds longestWait);

 private:
  void ReapEnded();

  std::mutex _mutex;
  std::vector<pid_t> _running;
};

}  // namespace platform::java
