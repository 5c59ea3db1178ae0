#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/ProgramHost.h"
#include "platform/java/JavaBridge.h"
#include "support/TestWorld.h"

// What the content opener runs, as the settings name it.
struct FakeOpener {
  enum class Kind {
    Exits,     // a recording program that exits with `status`
    Killed,    // a recording program that is killed by a signal
    Lingers,   // a recording program still running after the longest wait, as an opener running its application
    Missing,   // a program name found nowhere on PATH
    NoBridge,  // no Java side at all
  };
  Kind kind = Kind::Exits;
  int status = 0;
  std::vector<std::string> arguments;  // the settings' arguments before the path
};

// A test world whose content opener runs a recording program written into a scratch folder, which is also the
// working folder while the world lives: the program writes its argument count and then each argument, one a
// line, to argv.txt, and ends as the FakeOpener says.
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
  std::filesystem::path WriteSettings(const FakeOpener& opener) {
    const auto program = _folder.path() / "opener";
    std::ofstream(program) << "#!/bin/sh\n"
                           << "{ echo \"$#\"; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; } > '"
                           << (_folder.path() / "argv.txt").string() << "'\n"
                           << (opener.kind == FakeOpener::Kind::Killed ? "kill -KILL $$\n" : "")
                           << (opener.kind == FakeOpener::Kind::Lingers ? "sleep 5 >/dev/null 2>&1\n" : "") << "exit "
                           << opener.status << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    nlohmann::json settings{
        {"program", opener.kind == FakeOpener::Kind::Missing ? "addon-test-no-such-opener" : program.string()},
        {"arguments", opener.arguments},
        {"longestWaitMs", opener.kind == FakeOpener::Kind::Lingers ? 100 : 10'000}};
    const auto file = _folder.path() / "content_opener.json";
    std::ofstream(file) << settings.dump();
    return file;
  }

  std::filesystem::path _previousFolder;
  TempDir _folder;
  std::unique_ptr<TestWorld> _world;
};
