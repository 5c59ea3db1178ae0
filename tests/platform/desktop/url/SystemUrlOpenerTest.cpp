// The address handed to the desktop's opener as one argument, never read by a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/diagnostics/Log.h"
#include "platform/desktop/url/SystemUrlOpener.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

TEST(SystemUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentAfterItsOwn) {
  TempDir dir;
  const auto opener = dir.path() / "opener.sh";
  const auto opened = dir.path() / "opened.txt";
  std::ofstream(opener) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > "
                        << ShellQuoted((dir.path() / "writing").string()) << "\nmv "
                        << ShellQuoted((dir.path() / "writing").string()) << " " << ShellQuoted(opened.string())
                        << "\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string address = "https://store.example.com/a b;touch $(echo pwned)`id`&x=1|y";

  platform::url::SystemUrlOpener(opener.string(), {"--new-window"}).OpenUrl(address);

  // The opener is not waited for: its record appears once it has run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(opened) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ReadFileText(opened), "--new-window\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SystemUrlOpenerTest, AMissingOpenerIsLogged) {
  engine::LogCapture log;
  platform::url::SystemUrlOpener("/nonexistent/opener", {}).OpenUrl("https://store.example.com/");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no program /nonexistent/opener"));
}

}  // namespace
