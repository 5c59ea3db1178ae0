#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/diagnostics/Log.h"
#include "engine/runtime/Engine.h"
#include "loading/InstalledAddons.h"
#include "platform/analytics/Analytics.h"
#include "support/TestWorld.h"

namespace loading_test {

using namespace std::chrono_literals;

// A headless program host for the loading pipeline with its own packaged-assets root (assets/ in a scratch
// folder unless an address is given) and data directory (data/), capturing the log and analytics.
class LoadingWorld {
 public:
  explicit LoadingWorld(std::optional<std::string> assetsRoot = std::nullopt);
  ~LoadingWorld();

  engine::Engine& engine() { return _host->engine(); }
  Scripts::FileLoaders::InstalledAddons& installed() { return _host->installed(); }
  engine::LogCapture& log() { return _log; }
  platform::AnalyticsCapture& analytics() { return *_analytics; }
  const std::filesystem::path& root() const { return _root.path(); }
  std::filesystem::path assetsDir() const { return _root.path() / "assets"; }
  std::filesystem::path dataDir() const { return _root.path() / "data"; }

  void Step(double seconds = 1.0 / 60.0);
  // Steps frames until `done` holds; false when `limit` of real time passed first.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s);

  // Steps until the task ends; fails the test on time-out. Rethrows the task's error.
  template <class T>
  T Run(engine::Task<T> task, std::chrono::milliseconds limit = 30s);

 private:
  engine::LogCapture _log;
  TempDir _root;
  std::unique_ptr<ProgramHost> _host;
  std::unique_ptr<platform::AnalyticsCapture> _analytics;
};

template <class T>
engine::Task<void> AwaitInto(engine::Task<T> task, std::optional<T>& value, std::exception_ptr& error) {
  try {
    value.emplace(co_await task);
  } catch (...) {
    error = std::current_exception();
  }
}

void FailRunTimedOut();

template <class T>
T LoadingWorld::Run(engine::Task<T> task, std::chrono::milliseconds limit) {
  std::optional<T> value;
  std::exception_ptr error;
  auto waiting = AwaitInto(std::move(task), value, error);
  if (!StepUntil([&] { return value.has_value() || error != nullptr; }, limit)) FailRunTimedOut();
  if (error) std::rethrow_exception(error);
  if (!value) throw std::runtime_error("the task did not end in time");
  return std::move(*value);
}

// A file of `size` pseudo-random bytes (parents created).
void WriteRandomFile(const std::filesystem::path& file, std::size_t size, std::uint32_t seed = 7);
bool SameContents(const std::filesystem::path& a, const std::filesystem::path& b);
// Inverts every bit of the byte at `offset`, which must lie inside the file.
void FlipByte(const std::filesystem::path& file, std::uint64_t offset);
// The ".temp" files anywhere below `directory`.
std::vector<std::filesystem::path> TempFilesBelow(const std::filesystem::path& directory);

// The application binary beside this test binary's folder: build/<preset>/app/addon-catalog.
std::filesystem::path ApplicationBinary();

struct ProcessResult {
  int exitCode = -1;  // -1 when killed by a signal or not started
  std::string out;
};

// Runs a program (argv[0] found on PATH) and collects its output; killed after `limit`.
ProcessResult RunProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds limit = 60s);

// A started program that the test can kill.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool IsStarted() const { return _pid > 0; }
  void Kill(int signal);
  // The exit status, or -1 when a signal ended it.
  int Wait();
  // Waits until `end`, then kills it.
  int WaitUntil(std::chrono::steady_clock::time_point end);
  // A line of its standard output, or nullopt when it ended or `limit` passed first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
  // Its standard output until it closes it or `limit` passes.
  std::string ReadAll(std::chrono::milliseconds limit);

 private:
  int _pid = -1;
  int _stdoutPipe = -1;
  int _stdinPipe = -1;
  std::string _buffer;
  bool _waited = false;
  int _exitStatus = -1;
};

// The fixture HTTP server (tests/fixtures/loading/http_server.py) on 127.0.0.1, serving `root`.
class LoopbackServer {
 public:
  explicit LoopbackServer(const std::filesystem::path& root, double pauseSeconds = 0.05,
                          std::size_t chunkBytes = 64 * 1024);
  bool IsRunning() const { return _port > 0; }
  int Port() const { return _port; }
  std::string Address(const std::string& path) const;

 private:
  std::unique_ptr<ChildProcess> _process;
  int _port = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound and closed again).
int UnusedLoopbackPort();

// Which of the fault tools work here, each with the reason when one does not.
std::optional<std::string> WhyNoUserNamespace();
std::optional<std::string> WhyNoSetpriv();
std::optional<std::string> WhyNoStraceInject();

}  // namespace loading_test
