/*
 * Turns the program's arguments into a LaunchOptions, or throws a CommandLineError that says what
 * was wrong. ParseCommandLine walks the list once; an option that takes a value pulls in the next
 * argument, and numbers go through ParseNumber or ParseTime, which hold the syntax and time-range
 * rules. Conditions that involve several options are checked after the walk, so they hold whatever
 * order the options came in. Files and folders are not opened here: HostOptionsFor and SceneRun
 * take the values from the result.
 */
#include "CommandLine.h"

#include <charconv>
#include <string>

#include "HeadlessRunner.h"

namespace {

// The largest window or picture side: a 8192 × 8192 picture already takes 256 MiB, and SDL's software
// renderer crashed on larger ones instead of failing.
constexpr int kLargestSide = 8192;
constexpr double kLongestRun = HeadlessRunner::kLongestRunSeconds;
// 1,000,000 seconds × 60 frames per second gives 60,000,000, so --frames cannot ask for a longer
// run than --seconds can.
constexpr long long kMostFrames = static_cast<long long>(kLongestRun * HeadlessRunner::kFramesPerSecond);

// Converts the whole of `text` or throws, naming `option` in the message. The target type sets the
// range: a value too large for it is an error rather than being clamped, and an unsigned type
// refuses a minus sign.
template <class Number>
Number ParseNumber(const std::string& option, const std::string& text) {
  Number value{};
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it cannot use, so success alone is not enough:
  // "12x" parses as 12 with `stop` at the x, and only the comparison with `end` refuses it. Empty
  // text and leading spaces are already errors.
  if (error != std::errc() || stop != end) throw CommandLineError(option + " expects a number, not '" + text + "'");
  return value;
}

// A time of the run, within what the run can honour.
double ParseTime(const std::string& option, const std::string& text) {
  const double time = ParseNumber<double>(option, text);
  // Written as a negated range test because from_chars accepts "nan" for a double: every
  // comparison with NaN is false, so the negation refuses it, while `time < 0 || time >
  // kLongestRun` would let it through.
  if (!(time >= 0 && time <= kLongestRun))
    throw CommandLineError(option + " expects a time from 0 to " + std::to_string(static_cast<long long>(kLongestRun)) +
                           " seconds");
  return time;
}

}  // namespace

// This text is kept by hand beside ParseCommandLine, and nothing ties the two together: a new
// option needs a branch there and a line here. The defaults it quotes, such as scene.json and
// 540x960, repeat the initial values in LaunchOptions.
std::string UsageText() {
  return "Usage: addon-catalog [options]\n"
         "  --headless           run without a window, on the virtual clock (60 frames per second)\n"
         "  --seconds S          stop after S seconds of virtual time\n"
         "  --frames N           stop after N frames\n"
         "                       (without either, a run lasts until interrupted, paced in real time)\n"
         "  --real-time          headless: pace a bounded run in real time too, to watch it; the ad\n"
         "                       networks keep the virtual clock, so it plays the same either way\n"
         "  --content DIR        the content folder (scene, templates, assets)\n"
         "  --scene FILE         the scene to run, a file of the content folder (default scene.json;\n"
         "                       minigame.json is the snake mini-game)\n"
         "  --data-dir DIR       the persistent data folder (default: $XDG_DATA_HOME/<application id>)\n"
         "  --assets DIR_OR_URL  the packaged-assets root: a folder or an http(s):// base address\n"
         "  --seed N             seed of the engine's random numbers\n"
         "  --install FILE_KEY   install one packaged file into the data folder, print the result and exit\n"
         "  --list-installed     print each installed add-on: key, size in bytes, and installed, damaged\n"
         "                       (the file disagrees with the record) or update (the catalog has another)\n"
         "  --verify             read every installed file and check it against the record; one line per\n"
         "                       damaged file, and exit status 1 when there is one\n"
         "  --uninstall FILE_KEY remove an installed add-on's file and its record entry\n"
         "  --catalog URL        read the published catalog at URL (its index.signed, pictures and files)\n"
         "                       instead of the settings' catalogUrl\n"
         "  --catalog-key FILE   its publisher's public key: a .pub file of 64 hex digits, instead of the\n"
         "                       settings' catalogPublicKey\n"
         "  --list-catalog       print the catalog the app would show: where it came from and its version,\n"
         "                       then each add-on's key, name, size in bytes and state (installed, update,\n"
         "                       not installed)\n"
         "  --window             open a window (the default when a display exists and no --screenshot is given)\n"
         "  --screenshot PATH    headless: draw the app offscreen and write PNG pictures to PATH\n"
         "  --at SECONDS         when to take a picture (repeatable, and with the script's shots; several\n"
         "                       add the time to the name); without any, at the end of the run. Without\n"
         "                       --seconds or --frames the run ends after the last picture and the end of\n"
         "                       the script\n"
         "  --script FILE        play timed input: tap, drag, key, text, background, foreground, and\n"
         "                       the times of pictures: shot (see README)\n"
         "  --size WxH           window or picture size in pixels (default 540x960)\n"
         "  --safe-insets L,T,R,B  pixels covered at each edge, to try a notch (default 0,0,0,0)\n"
         "  --help               show this text\n"
         "Exit status: 0 a run that ended as asked; 1 a failure, such as a data folder that another\n"
         "running program holds (one run per folder; --install, --list-installed, --verify and\n"
         "--uninstall may run beside it), or --verify finding a damaged file; 2 a bad option\n";
}

// Expects the arguments without the program's name, since the element at index 0 is already read
// as an option. An option given twice keeps its last value, except --at, which collects them all.
LaunchOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Fetches the current option's value and moves `i` onto it, so the loop's own increment then
    // steps past it. Each call consumes an argument, so a branch must call it exactly once. The
    // next argument is taken whatever it looks like: "--scene --headless" names a scene
    // "--headless". `option` is bound to its element, not to `i`, and still names the option in
    // messages afterwards.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw CommandLineError(option + " needs a value");
      return arguments[++i];
    };
    // --help does not end the walk: later arguments are still parsed, and a bad one still throws.
    if (option == "--help" || option == "-h")
      options.help = true;
    else if (option == "--headless")
      options.headless = true;
    else if (option == "--real-time")
      options.realTime = true;
    else if (option == "--seconds")
      options.seconds = ParseTime(option, value());
    else if (option == "--frames") {
      options.frames = ParseNumber<long long>(option, value());
      // The count is parsed as a signed number, so "-5" converts and has to be refused here.
      if (*options.frames < 0 || *options.frames > kMostFrames)
        throw CommandLineError("--frames expects a count from 0 to " + std::to_string(kMostFrames));
    } else if (option == "--content")
      options.contentDir = value();
    else if (option == "--scene") {
      options.scene = value();
      // Without this test an empty value would replace the default scene.json with no name at all.
      if (options.scene.empty()) throw CommandLineError("--scene expects a file of the content folder");
    } else if (option == "--data-dir")
      options.dataDir = value();
    else if (option == "--assets")
      options.assets = value();
    else if (option == "--seed")
      options.seed = ParseNumber<std::uint64_t>(option, value());
    else if (option == "--install")
      options.install = value();
    else if (option == "--list-installed")
      options.listInstalled = true;
    else if (option == "--verify")
      options.verify = true;
    else if (option == "--uninstall")
      options.uninstall = value();
    else if (option == "--catalog") {
      options.catalog = value();
      if (options.catalog->empty()) throw CommandLineError("--catalog expects an http(s):// address");
    } else if (option == "--catalog-key")
      options.catalogKey = value();
    else if (option == "--list-catalog")
      options.listCatalog = true;
    else if (option == "--window")
      options.window = true;
    else if (option == "--screenshot")
      options.screenshot = value();
    else if (option == "--at")
      options.screenshotTimes.push_back(ParseTime(option, value()));
    else if (option == "--script")
      options.script = value();
    else if (option == "--size") {
      const std::string& size = value();
      // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second part is
      // "960x2", which ParseNumber refuses.
      const auto x = size.find('x');
      if (x == std::string::npos) throw CommandLineError("--size expects WIDTHxHEIGHT, not '" + size + "'");
      options.width = ParseNumber<int>(option, size.substr(0, x));
      options.height = ParseNumber<int>(option, size.substr(x + 1));
      if (options.width < 1 || options.height < 1 || options.width > kLargestSide || options.height > kLargestSide)
        throw CommandLineError("--size expects a width and height from 1 to " + std::to_string(kLargestSide) +
                               " pixels");
    } else if (option == "--safe-insets") {
      // The added comma ends the last number like the others, so each pass can cut up to a comma:
      // "0,80,0,40" becomes "0,80,0,40,", and four passes leave nothing. With "1,2,3" the fourth
      // pass finds no comma.
      std::string rest = value() + ",";
      for (int& inset : options.safeInsets) {
        const auto comma = rest.find(',');
        if (comma == std::string::npos) throw CommandLineError("--safe-insets expects LEFT,TOP,RIGHT,BOTTOM");
        inset = ParseNumber<int>(option, rest.substr(0, comma));
        if (inset < 0) throw CommandLineError("--safe-insets expects insets of 0 or more");
        rest.erase(0, comma + 1);
      }
      // Anything left means there were too many values: "1,2,3,4,5" leaves "5,".
      if (!rest.empty()) throw CommandLineError("--safe-insets expects LEFT,TOP,RIGHT,BOTTOM");
    } else
      throw CommandLineError("unknown option '" + option + "' (see --help)");
  }
  // Counts the distinct commands asked for: --verify with --list-catalog makes 2 and is refused,
  // while --install given twice still counts as 1.
  if ((options.install ? 1 : 0) + (options.listInstalled ? 1 : 0) + (options.verify ? 1 : 0) +
          (options.uninstall ? 1 : 0) + (options.listCatalog ? 1 : 0) >
      1)
    throw CommandLineError("--install, --list-installed, --verify, --uninstall and --list-catalog cannot be combined");
  // Both set the run's length, and SceneRun keeps a single frame count, where the seconds would
  // overwrite the frames.
  if (options.seconds && options.frames) throw CommandLineError("--seconds and --frames cannot be combined");
  if (options.window && options.headless) throw CommandLineError("--window and --headless cannot be combined");
  if (options.window && options.realTime)
    throw CommandLineError("--real-time is for headless runs; a window always runs in real time");
  // SceneRun plans pictures only when it has a path to write them to, so times alone would be
  // dropped without a word.
  if (!options.screenshotTimes.empty() && !options.screenshot) throw CommandLineError("--at needs --screenshot");
  const auto& insets = options.safeInsets;
  // Checked after the walk because --size may follow --safe-insets. The sum is widened first,
  // since two large insets could overflow an int. With a width of 540, left 300 and right 240 are
  // refused, while 300 and 239 leave one column of pixels.
  if (static_cast<long long>(insets[0]) + insets[2] >= options.width ||
      static_cast<long long>(insets[1]) + insets[3] >= options.height)
    throw CommandLineError("--safe-insets expects insets that leave part of the " + std::to_string(options.width) +
                           "x" + std::to_string(options.height) + " window or picture uncovered");
  return options;
}
