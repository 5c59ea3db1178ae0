// The program's own tour, played headless as `tools/run.sh` plays it, end to end: an add-on found in the
// catalog, installed through the ad gate and handed to the system's opener, then the settings: the store page
// rated through the same opener, and the consent answered anew in the privacy options; at the end the add-on
// removed from its page. The opener is a script that records what it was given and keeps a copy of the file,
// so the run proves the stored file was the packaged one and reached the opener.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/ProgramFolders.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

const std::filesystem::path kContent = ADDON_SOURCE_CONTENT_DIR;
// The build's packaged files, which the program finds beside itself whatever content it is given.
const std::filesystem::path kPackaged = engine::ProgramFolders::OfThisProgram().packaged;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The content with the opener set to `program`.
void CopyContentWithOpener(const std::filesystem::path& to, const std::filesystem::path& program) {
  std::filesystem::copy(kContent, to, std::filesystem::copy_options::recursive);
  std::ofstream(to / "settings" / "content_opener.json", std::ios::trunc)
      << R"({"program": ")" << program.string()
      << R"(", "arguments": [], "noHandlerExitStatuses": [3, 4], "longestWaitMs": 10000})";
}

TEST(TourTest, InstallsTheChosenAddOnByteForByteHandsItsStoredPathAndTheStorePageToTheOpenerDeclinesAnewAndRemovesIt) {
  TempDir dir;
  const auto opener = dir.path() / "opener.sh";
  const auto opened = dir.path() / "opened.txt";
  // The tour removes the add-on at its end: the opener keeps a copy of the file it was handed.
  const auto openedFile = dir.path() / "opened-file";
  std::ofstream(opener) << "#!/bin/sh\nfor argument in \"$@\"; do if [ -f \"$argument\" ]; then cp \"$argument\" "
                        << ShellQuoted(openedFile.string()) << "; fi; printf '%s\\n' \"$argument\"; done >> "
                        << ShellQuoted(opened.string()) << "\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  CopyContentWithOpener(dir.path() / "content", opener);

  const auto data = dir.path() / "data";
  const std::string command = "timeout -s KILL 120 " + ShellQuoted(ADDON_APPLICATION_BINARY) +
                              " --headless --seed 2 --content " + ShellQuoted((dir.path() / "content").string()) +
                              " --data-dir " + ShellQuoted(data.string()) + " --script " +
                              ShellQuoted((kContent / ".." / "tools" / "tour.script").string()) + " >" +
                              ShellQuoted((dir.path() / "output.txt").string()) + " 2>&1 </dev/null";
  const int status = std::system(command.c_str());

  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << ReadFileText(dir.path() / "output.txt");
  const auto stored = data / "addons" / "lava_leap.zip";
  const std::vector<std::string> handedOver{
      stored.string(), "https://store.example.com/store/apps/details?id=com.brambleworks.pell.addons"};
  // An address is handed over without waiting for the opener, which may still be writing as the run ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Lines(ReadFileText(opened)).size() < handedOver.size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Lines(ReadFileText(opened)), handedOver);
  EXPECT_TRUE(ReadFileText(openedFile) == ReadFileText(kPackaged / "addons" / "lava_leap.zip"))
      << "the stored file differs from the packaged one";
  EXPECT_FALSE(std::filesystem::exists(stored)) << "the tour's removal left the file";
  EXPECT_EQ(ReadFileText(data / "installed.json").find("lava_leap"), std::string::npos)
      << "the tour's removal left the record entry";
  // Accepted on the first form, declined in the privacy options.
  EXPECT_EQ(ReadFileText(data / "consent" / "answer.json"), R"({"consentGiven":false})");
  const std::string log = ReadFileText(data / "log.txt");
  for (const char* step :
       {"Opened page Addons", "Opened page AddonSupportedVersions", "Opened page ConfirmToAdToOpenInstaller",
        "Opened page AddonInstaller", "Opened page Politics",
        "Shared by the clipboard: https://store.example.com/store/apps/details?id=com.brambleworks.pell.addons"})
    EXPECT_NE(log.find(step), std::string::npos) << "the tour never reached: " << step << "\n" << log;
}

}  // namespace
