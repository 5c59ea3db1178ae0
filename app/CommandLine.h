#pragma once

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
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<std::string> contentDir;
  std::optional<std::string> dataDir;
  std::optional<std::string> assets;
  std::optional<std::uint64_t> seed;
};

LaunchOptions ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
