/*
 * Runs a program host inside a test, frame by frame. The constructor fills in the options and
 * builds the host; after that every stepping method ends in Step, which hands the engine one frame
 * of the given length. StepFor measures engine time, whereas StepUntil is limited by real time.
 */
#include "support/TestWorld.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>
#include <thread>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "addon-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "Cannot create a temporary folder " + pattern);
  _path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

TestWorld::TestWorld(std::filesystem::path contentRoot, std::uint64_t seed, const HostSetup& setup) {
  engine::Log::SetConsoleLevel(std::nullopt);
  ProgramHost::Options options;
  options.contentRoot = std::move(contentRoot);
  options.paths.identifier = "test.addon.catalog";
  options.paths.dataDir = _dataDir.path() / "data";
  options.seed = seed;
  // Runs after the defaults, so a test can override any of them, and before the host takes the
  // options.
  if (setup) setup(options);
  _host = std::make_unique<ProgramHost>(std::move(options));
}

// Members are destroyed in reverse order: the host goes first, while its data folder still exists.
TestWorld::~TestWorld() = default;

void TestWorld::LoadScene(const std::string& file) { _host->LoadScene(file); }

void TestWorld::Step(double seconds) { engine().Frame(engine::Seconds(seconds)); }

void TestWorld::StepFrames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Step(seconds);
}

void TestWorld::StepFor(double seconds, double frameSeconds) {
  // Sixty frames of 1/60 s may add up to slightly under one second; the nanosecond taken off
  // avoids an extra frame.
  const auto end = engine().clock().unscaledTime() + engine::Seconds(seconds - 1e-9);
  while (engine().clock().unscaledTime() < end) Step(frameSeconds);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double frameSeconds, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the first frame and before the limit, so one that already holds
  // steps nothing.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Step(frameSeconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

engine::GameObject& TestWorld::Find(const std::string& path) {
  engine::GameObject* object = engine().scene().Find(path);
  if (object == nullptr) throw std::runtime_error("No object at the scene path '" + path + "'");
  return *object;
}
