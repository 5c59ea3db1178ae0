#pragma once

#include <string>
#include <vector>

#include "engine/runtime/UrlOpener.h"
#include "engine/time/TimeTypes.h"
#include "platform/java/ProgramRunner.h"

namespace platform::url {

// Opens addresses with the desktop's opener program, the one that opens files for the content opener
// (xdg-open): started with an argument vector, never through a shell, `arguments` first and the address
// last as one argument. Its exit status is awaited for at most `longestWait`, polled once a frame: a status
// other than 0 means nothing took the address, while an opener still running then has started a browser that
// may run as long as the user likes, which counts as opened. Failures are written to the log.
class SystemUrlOpener : public engine::UrlOpener {
 public:
  SystemUrlOpener(std::string program, std::vector<std::string> arguments, engine::Milliseconds longestWait);

  engine::Task<bool> OpenUrl(const std::string& url) override;

 private:
  std::string _program;
  std::vector<std::string> _arguments;
  engine::Milliseconds _longestWait;
  java::ProgramRunner _runner;
};

}  // namespace platform::url
