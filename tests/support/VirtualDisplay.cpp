/*
 * Starts Xvfb with one end of a pipe, reads back the display number it chose, and stops and reaps
 * it in the destructor.
 */
#include "support/VirtualDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp", nullptr};
  if (posix_spawnp(&_pid, "Xvfb", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    _pid = 0;
    close(fds[0]);
    close(fds[1]);
    return;
  }
  // With our copy of the write end closed, the read below ends when Xvfb exits without reporting a
  // number.
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) _display = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
}
