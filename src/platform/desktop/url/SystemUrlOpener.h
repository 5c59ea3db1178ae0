#pragma once

#include <string>
#include <vector>

#include "engine/runtime/UrlOpener.h"
#include "platform/java/ProgramRunner.h"

namespace platform::url {

// Opens addresses with the desktop's opener program, the one that opens files for the content opener
// (xdg-open): started with an argument vector, never through a shell, `arguments` first and the address
// last as one argument. It is not waited for, since a browser it starts may run as long as the user likes;
// a program that cannot be started is written to the log.
class SystemUrlOpener : public engine::UrlOpener {
 public:
  SystemUrlOpener(std::string program, std::vector<std::string> arguments);

  void OpenUrl(const std::string& url) override;

 private:
  std::string _program;
  std::vector<std::string> _arguments;
  java::ProgramRunner _runner;
};

}  // namespace platform::url
