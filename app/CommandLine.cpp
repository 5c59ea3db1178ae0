#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

template <class Number>
Number ParseNumber(const std::string& option, const std::string& text) {
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) throw CommandLineError(option + " expects a number, not '" + text + "'");
  return value;
}

}  // namespace

std::string UsageText() {
  return "Usage: addon-catalog [options]\n"
         "  --headless           run without a window, on the virtual clock (60 frames per second)\n"
         "  --seconds S          stop after S seconds of virtual time\n"
         "  --frames N           stop after N frames\n"
         "                       (without either, a run lasts until interrupted, paced in real time)\n"
         "  --content DIR        the content folder (scene, templates, assets)\n"
         "  --data-dir DIR       the persistent data folder (default: $XDG_DATA_HOME/<application id>)\n"
         "  --assets DIR_OR_URL  the packaged-assets root: a folder or an http(s):// base address\n"
         "  --seed N             seed of the engine's random numbers\n"
         "  --help               show this text\n";
}

LaunchOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw CommandLineError(option + " needs a value");
      return arguments[++i];
    };
    if (option == "--help" || option == "-h") options.help = true;
    else if (option == "--headless") options.headless = true;
    else if (option == "--seconds") {
      options.seconds = ParseNumber<double>(option, value());
      if (!std::isfinite(*options.seconds) || *options.seconds < 0) throw CommandLineError("--seconds expects a time of 0 or more");
    } else if (option == "--frames") {
      options.frames = ParseNumber<long long>(option, value());
      if (*options.frames < 0) throw CommandLineError("--frames expects a count of 0 or more");
    } else if (option == "--content") options.contentDir = value();
    else if (option == "--data-dir") options.dataDir = value();
    else if (option == "--assets") options.assets = value();
    else if (option == "--seed") options.seed = ParseNumber<std::uint64_t>(option, value());
    else throw CommandLineError("unknown option '" + option + "' (see --help)");
  }
  if (options.seconds && options.frames) throw CommandLineError("--seconds and --frames cannot be combined");
  return options;
}
