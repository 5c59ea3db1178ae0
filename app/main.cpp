#include <atomic>
#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HostOptions.h"
#include "InstallCommand.h"
#include "SceneRun.h"
#include "host/ProgramHost.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested.store(true); }

int Run(const LaunchOptions& options) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  if (options.install) {
    ProgramHost host(HostOptionsFor(options));
    return RunInstallCommand(host, *options.install, g_stopRequested, std::cout, std::cerr);
  }
  SceneRun run(options);
  ProgramHost host(run.HostOptions());
  run.Play(host, g_stopRequested);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& error) {
    std::cerr << "addon-catalog: " << error.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::cerr << "addon-catalog: " << error.what() << "\n";
    return 1;
  }
}
