#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be run; the message is one line for the user.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LaunchOptions {
  bool help = false;
  bool headless = false;
  bool realTime = false;  // pace a bounded headless run in real time
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<std::string> contentDir;
  std::string scene = "scene.json";  // the scene file, in the content folder
  std::optional<std::string> dataDir;
  std::optional<std::string> assets;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> install;  // a file key: install it headless and exit
  bool listInstalled = false;
  bool verify = false;
  std::optional<std::string> uninstall;   // a file key: remove it and exit
  std::optional<std::string> catalog;     // a published catalog's address
  std::optional<std::string> catalogKey;  // the .pub file of its publisher's key
  bool listCatalog = false;
  bool window = false;                    // insist on a window (fails without a display)
  std::optional<std::string> screenshot;  // PNG path of the pictures taken offscreen
  std::vector<double> screenshotTimes;    // --at, repeatable
  std::optional<std::string> script;      // timed input to play
  int width = 540;                        // window or offscreen picture size in pixels
  int height = 960;
  std::array<int, 4> safeInsets{};  // left, top, right, bottom in pixels
};

LaunchOptions ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
