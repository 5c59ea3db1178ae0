#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/TimeTypes.h"

namespace platform::java {

// How the desktop hands a file to the system's opener: the program (found on PATH when its name has no
// slash) and the arguments put before the file's path; the exit statuses by which it says that no
// application handles the file; and how long to wait for it to finish.
struct ContentOpenerSettings {
  std::string program = "xdg-open";
  std::vector<std::string> arguments;
  // xdg-open exits 3 when it finds no way to open the file, and 4 when the desktop's own opener it hands the
  // file to fails, which is how a desktop without an application for the file's type answers.
  std::vector<int> noHandlerExitStatuses{3, 4};
  engine::Milliseconds longestWait{10'000};

  // The settings file (such as content/settings/content_opener.json): an object with "program" and optionally
  // "arguments", "noHandlerExitStatuses" and "longestWaitMs". Any other key, a value of the wrong kind or out
  // of range throws an engine::ContentError naming the file and the place.
  static ContentOpenerSettings Read(const std::filesystem::path& file);
};

}  // namespace platform::java
