/*
 * Two stateless helpers: one quotes text for a shell command line, the other loads a file into a
 * string.
 */
#include "support/ProgramRun.h"

#include <fstream>
#include <sstream>

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
