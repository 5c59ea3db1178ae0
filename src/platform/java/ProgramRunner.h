#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/TimeTypes.h"
#include "platform/java/ProgramOutcome.h"
#include "platform/java/ProgramWatcher.h"

namespace platform::java {

// Starts programs with an argument vector, never through a shell, so no argument is ever read as shell
// text; a program name without a slash is looked up in the absolute folders of PATH only (FindProgram), never
// in the current folder. The program gets no input (stdin is /dev/null), none of this process's other open
// files, the default signal handling and a process group of its own (the terminal's Ctrl+C is this
// program's, not the opener's). What it writes goes to the log, bounded, and it is reaped when it ends,
// however long after the wait. Callable from any thread; Run blocks its caller for the wait.
class ProgramRunner {
 public:
  // Starts `arguments` (the program first) and returns at once. A program that could not be started has its
  // exit told already (NotFound, NotStarted); one that started is told once it has ended and been reaped.
  std::shared_ptr<ProgramExit> Start(const std::vector<std::string>& arguments);
  // Starts `arguments` and waits for it at most `longestWait`.
  ProgramOutcome Run(const std::vector<std::string>& arguments, engine::Milliseconds longestWait);

 private:
  ProgramWatcher _watcher;
};

}  // namespace platform::java
