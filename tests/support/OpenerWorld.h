#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/open/AddonOpener.h"
#include "engine/async/Task.h"
#include "host/ProgramHost.h"
#include "platform/java/JavaBridge.h"
#include "support/TestWorld.h"

// What the content opener runs, as the settings name it.
struct FakeOpener {
  enum class Kind {
    Exits,     // a recording program that exits with `status`
    Killed,    // a recording program that is killed by a signal
    Lingers,   // a recording program still running after the longest wait, as an opener running its application
    Waits,     // a recording program that ends with `status` only once the test lets it (LetTheOpenerEnd)
    Missing,   // a program name found nowhere on PATH
    NoBridge,  // no Java side at all
  };
  Kind kind = Kind::Exits;
  int status = 0;
  std::vector<std::string> arguments;  // the settings' arguments before the path
};

// A test world whose content opener runs a recording program written into a scratch folder, which is also the
// working folder while the world lives: the program writes its argument count and then each argument, one a
// line, to argv.txt, and ends as the FakeOpener says. The scratch folder is not on PATH.
class OpenerWorld {
 public:
  explicit OpenerWorld(const FakeOpener& opener, const TestWorld::HostSetup& setup = {})
      : _previousFolder(std::filesystem::current_path()) {
    std::filesystem::current_path(_folder.path());
    std::optional<std::filesystem::path> settings;
    if (opener.kind != FakeOpener::Kind::NoBridge) settings = WriteSettings(opener);
    _world = std::make_unique<TestWorld>(ADDON_SOURCE_CONTENT_DIR, 1, [&](ProgramHost::Options& host) {
      host.contentOpener = settings;
      if (setup) setup(host);
    });
  }
  ~OpenerWorld() { std::filesystem::current_path(_previousFolder); }

  TestWorld& world() { return *_world; }
  platform::java::JavaBridge& bridge() { return *_world->host().javaBridge(); }
  const std::filesystem::path& folder() const { return _folder.path(); }

  // Opens the file as the open button does, stepping frames until the answer is in.
  Scripts::AddonData::AddonOpen::AddonOpenResult Open(const std::string& path) {
    std::optional<Scripts::AddonData::AddonOpen::AddonOpenResult> result;
    auto waiting = AwaitInto(Scripts::AddonData::AddonOpen::AddonOpener::OpenAddon(path), result);
    if (!_world->StepUntil([&] { return result.has_value(); }, TestWorld::kFrameSeconds, kLongestOpen))
      throw std::runtime_error("The open of " + path + " never ended");
    return *result;
  }

  // Steps frames until every open started has been answered.
  void FinishOpens() {
    if (!_world->StepUntil([&] { return !_world->engine().offThreadWork().Running(); }, TestWorld::kFrameSeconds,
                           kLongestOpen))
      throw std::runtime_error("An open never ended");
  }

  // A Waits opener goes on to its end; this blocks until it is waiting for that.
  void LetTheOpenerEnd() { std::ofstream(_folder.path() / kGoSignal) << "go\n"; }

  // A file in the scratch folder, with some bytes in it.
  std::filesystem::path AddFile(const std::string& name) {
    std::ofstream(_folder.path() / name) << "PK";
    return _folder.path() / name;
  }

  // The arguments the opener got after its name, or none when it did not run.
  std::optional<std::vector<std::string>> Received() const {
    std::ifstream record(_folder.path() / "argv.txt");
    if (!record) return std::nullopt;
    std::size_t count = 0;
    record >> count;
    record.ignore();
    std::vector<std::string> arguments(count);
    for (auto& argument : arguments) std::getline(record, argument);
    return arguments;
  }

 private:
  // Far beyond any wait of the settings, which each open ends within.
  static constexpr std::chrono::milliseconds kLongestOpen{120'000};
  // A FIFO that a Waits opener reads a line from: opening either end waits for the other, so the order holds
  // whatever the threads' timing.
  static constexpr const char* kGoSignal = "go.fifo";

  static engine::Task<> AwaitInto(engine::Task<Scripts::AddonData::AddonOpen::AddonOpenResult> task,
                                  std::optional<Scripts::AddonData::AddonOpen::AddonOpenResult>& result) {
    result = co_await task;
  }

  static int LongestWaitMs(FakeOpener::Kind kind) {
    if (kind == FakeOpener::Kind::Lingers) return 100;
    // The test lets the opener end within a few frames: far sooner.
    if (kind == FakeOpener::Kind::Waits) return 20'000;
    return 10'000;
  }

  std::filesystem::path WriteSettings(const FakeOpener& opener) {
    const auto program = _folder.path() / "opener";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "{ echo \"$#\"; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; } > '"
                           << (_folder.path() / "argv.txt").string() << "'\n"
                           << (opener.kind == FakeOpener::Kind::Killed ? "kill -KILL $$\n" : "")
                           << (opener.kind == FakeOpener::Kind::Lingers ? "sleep 5 >/dev/null 2>&1\n" : "")
                           << (opener.kind == FakeOpener::Kind::Waits
                                   ? "read line < '" + (_folder.path() / kGoSignal).string() + "'\n"
                                   : "")
                           << "exit " << opener.status << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    if (opener.kind == FakeOpener::Kind::Waits && mkfifo((_folder.path() / kGoSignal).c_str(), 0600) != 0)
      throw std::runtime_error("Cannot make the opener's go signal");
    nlohmann::json settings{
        {"program", opener.kind == FakeOpener::Kind::Missing ? "addon-test-no-such-opener" : program.string()},
        {"arguments", opener.arguments},
        {"longestWaitMs", LongestWaitMs(opener.kind)}};
    const auto file = _folder.path() / "content_opener.json";
    std::ofstream(file) << settings.dump();
    return file;
  }

  std::filesystem::path _previousFolder;
  TempDir _folder;
  std::unique_ptr<TestWorld> _world;
};
