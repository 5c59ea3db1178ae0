#include <atomic>
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HostOptions.h"
#include "InstallCommand.h"
#include "InstalledCommands.h"
#include "SceneRun.h"
#include "engine/diagnostics/PrintableText.h"
#include "host/ProgramHost.h"

namespace {

// What ends a run is said on one line of at most this many bytes, control characters escaped.
constexpr std::size_t kErrorLineLimit = 2048;

std::atomic<bool> g_stopRequested{false};
// Raised while a loop that polls g_stopRequested runs (the frame loop, the install command's). Only then
// can a stop be honoured gracefully.
std::atomic<bool> g_stopPolled{false};

// A stop asked for outside a polling loop (starting, ending), or asked for a second time, ends the process
// at once, as the signal does by default: nothing else would see it.
void RequestStop(int signal) {
  if (!g_stopPolled.load() || g_stopRequested.exchange(true)) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// Marks the scope of a loop that polls g_stopRequested.
class StopPolled {
 public:
  StopPolled() { g_stopPolled.store(true); }
  ~StopPolled() { g_stopPolled.store(false); }
  StopPolled(const StopPolled&) = delete;
  StopPolled& operator=(const StopPolled&) = delete;
};

int Run(const LaunchOptions& options) {
  if (options.install) {
    ProgramHost host(HostOptionsFor(options));
    const StopPolled polled;
    return RunInstallCommand(host, *options.install, g_stopRequested, std::cout, std::cerr);
  }
  if (options.listInstalled || options.verify || options.uninstall || options.listCatalog) {
    ProgramHost host(HostOptionsFor(options));
    if (options.listInstalled) return RunListInstalledCommand(host, std::cout);
    if (options.listCatalog) return RunListCatalogCommand(host, std::cout);
    if (options.verify) return RunVerifyCommand(host, std::cout);
    return RunUninstallCommand(host, *options.uninstall, std::cout);
  }
  SceneRun run(options);
  ProgramHost host(run.HostOptions());
  const StopPolled polled;
  run.Play(host, g_stopRequested);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  // A write past the file-size limit then fails with EFBIG, which a copy reports, instead of ending the
  // process with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  LaunchOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "addon-catalog: " << engine::PrintableLine(error.what(), kErrorLineLimit) << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cerr << "addon-catalog: " << engine::PrintableLine(error.what(), kErrorLineLimit) << "\n";
    return 1;
  }
}
