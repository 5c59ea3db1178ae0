#include "platform/java/ProgramOutputLog.h"

#include <algorithm>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"

namespace platform::java {

void ProgramOutputLog::Append(std::string_view bytes) {
  const std::size_t taken = std::min(bytes.size(), kLoggedBytes - _taken);
  _taken += taken;
  _dropped += bytes.size() - taken;
  for (const char byte : bytes.substr(0, taken)) {
    if (byte != '\n') {
      _line += byte;
      continue;
    }
    LogLine(_line);
    _line.clear();
  }
}

void ProgramOutputLog::End() {
  if (!_line.empty()) LogLine(_line);
  _line.clear();
  if (_dropped > 0) engine::Log::Detail("{}: {} more bytes of output left out of the log", _program, _dropped);
  _dropped = 0;
}

void ProgramOutputLog::LogLine(std::string_view line) const {
  engine::Log::Detail("{}: {}", _program, engine::Printable(line));
}

}  // namespace platform::java
