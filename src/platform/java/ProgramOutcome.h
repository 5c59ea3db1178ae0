#pragma once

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

}  // namespace platform::java
