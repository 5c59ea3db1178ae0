#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileDescriptor.h"
#include "engine/time/TimeTypes.h"
#include "platform/java/ProgramOutcome.h"

namespace platform::java {

// How a watched program ended, told by the watcher to whoever waits for it.
class ProgramExit {
 public:
  // The outcome once the program has ended, waiting for that at most `longest`; none if it still runs.
  std::optional<ProgramOutcome> WaitFor(engine::Milliseconds longest);
  void Tell(ProgramOutcome outcome);

 private:
  std::mutex _mutex;
  std::condition_variable _told;
  std::optional<ProgramOutcome> _outcome;
};

// A thread of its own that watches the programs it is given: it sends what each writes to the log
// (ProgramOutputLog) and reaps each the moment it ends, so none is left a zombie however long it runs, and
// only then tells its ProgramExit. Destruction stops the watch: programs still running are left to the
// system, and what they write after that is lost.
class ProgramWatcher {
 public:
  ProgramWatcher();
  ~ProgramWatcher();
  ProgramWatcher(const ProgramWatcher&) = delete;
  ProgramWatcher& operator=(const ProgramWatcher&) = delete;

  // Takes the started program `child` with a pidfd of it and the read end of its output; any thread.
  std::shared_ptr<ProgramExit> Watch(pid_t child, engine::FileDescriptor ended, engine::FileDescriptor output,
                                     std::string name);

 private:
  struct Watched;

  void WatchUntilStopped();
  void Wake() const;

  engine::FileDescriptor _wake;
  std::mutex _mutex;
  bool _stopping = false;
  std::vector<Watched> _arrived;
  std::thread _thread;
};

}  // namespace platform::java
