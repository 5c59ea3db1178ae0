#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform::java {

// What a started program writes to its standard output and error, into the log file (as details, which the
// console does not show) rather than this process's own output: line by line, each line after the program's name, up to
// kLoggedBytes in all. What comes after is only counted, and the count is said in one line at the end, so a chatty
// program cannot flood the log.
class ProgramOutputLog {
 public:
  static constexpr std::size_t kLoggedBytes = 4096;

  explicit ProgramOutputLog(std::string program) : _program(std::move(program)) {}

  void Append(std::string_view bytes);
  // The output has ended: an unfinished last line, and how much was left out, go to the log.
  void End();

 private:
  void LogLine(std::string_view line) const;

  std::string _program;
  std::string _line;
  std::size_t _taken = 0;
  std::size_t _dropped = 0;
};

}  // namespace platform::java
