// One input script in, its actions and picture times or one clean error out: a script that parses must end
// within the longest run (so the frame count made of it cannot overflow), and one that does not must fail with a
// ScriptError of one printable line of bounded length.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "HeadlessRunner.h"
#include "Script.h"
#include "engine/diagnostics/PrintableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Script script = ParseScript(text, "fuzzed.script");
    double end = ScriptPlayer(script.actions).EndTime();
    for (const double shot : script.shotTimes) end = std::max(end, shot);
    if (!(end >= 0 && end <= HeadlessRunner::kLongestRunSeconds)) __builtin_trap();
    // As the program makes an open-ended run's frame count of it; the sanitizer checks the conversion.
    volatile const long long frames = static_cast<long long>(std::ceil((end + 0.5) * HeadlessRunner::kFramesPerSecond));
    static_cast<void>(frames);
  } catch (const ScriptError& error) {
    const std::string message = error.what();
    if (message.size() > 2048 || engine::HoldsControlCharacter(message)) __builtin_trap();
  }
  return 0;
}
