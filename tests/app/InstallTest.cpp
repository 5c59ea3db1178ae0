// The build installed under a prefix of the test's own and the tree then moved elsewhere, as a user who
// unpacks it anywhere does: the program runs from the moved tree on its own folders alone, and the desktop's
// files describe it as the desktop's own validators require.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

struct Outcome {
  int status = -1;  // the exit status; -1 for a command that did not exit by itself
  std::string output;
};

// `command` run through the shell with no input, its output and errors kept together.
Outcome RunShell(const std::string& command, const std::filesystem::path& outputFile) {
  const int status = std::system(
      ("timeout -s KILL 120 " + command + " >" + ShellQuoted(outputFile.string()) + " 2>&1 </dev/null").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileText(outputFile)};
}

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

TEST(InstallTest, AMovedInstalledTreeRunsOnItsOwnFoldersAndItsDesktopFilesValidate) {
  TempDir dir;
  const auto installed = dir.path() / "installed";
  const auto moved = dir.path() / "elsewhere" / "addon-catalog";
  const auto output = dir.path() / "output.txt";
  // The add-ons' packaged files (the component "packaged", a quarter of a GiB) play no part in a first frame.
  const Outcome install = RunShell(ShellQuoted(ADDON_CMAKE_COMMAND) + " --install " + ShellQuoted(ADDON_BUILD_DIR) +
                                       " --component program --prefix " + ShellQuoted(installed.string()),
                                   output);
  ASSERT_EQ(install.status, 0) << install.output;
  std::filesystem::create_directories(moved.parent_path());
  std::filesystem::rename(installed, moved);

  const std::string id = nlohmann::json::parse(ReadFileText(std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) /
                                                            "settings" / "application.json"))
                             .at("identifier");
  const auto desktopFile = moved / "share" / "applications" / (id + ".desktop");
  const auto metainfo = moved / "share" / "metainfo" / (id + ".metainfo.xml");
  for (const auto& file : {moved / "bin" / "addon-catalog", moved / "lib" / "addon-catalog" / "libaddon-media.so",
                           moved / "share" / "addon-catalog" / "content" / "scene.json", desktopFile, metainfo,
                           moved / "share" / "icons" / "hicolor" / "16x16" / "apps" / (id + ".png"),
                           moved / "share" / "icons" / "hicolor" / "256x256" / "apps" / (id + ".png")})
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file << " is not installed";

  // A first frame drawn into a picture, which loads the media module too.
  const auto program = ShellQuoted((moved / "bin" / "addon-catalog").string());
  const auto picture = dir.path() / "first.png";
  const std::string run = program + " --headless --frames 1 --data-dir " + ShellQuoted((dir.path() / "data").string()) +
                          " --screenshot " + ShellQuoted(picture.string());
  const Outcome first = RunShell(run, output);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << first.output;

  // The build's own folders are still where they were: with the moved tree's content gone, the same run
  // fails, so it found nothing but what it was installed with.
  std::filesystem::rename(moved / "share" / "addon-catalog" / "content", dir.path() / "content-set-aside");
  const Outcome withoutContent = RunShell(run, output);
  EXPECT_EQ(withoutContent.status, 1) << withoutContent.output;
  EXPECT_NE(withoutContent.output.find((moved / "share" / "addon-catalog" / "content").string()), std::string::npos)
      << withoutContent.output;

  std::string missing;
  if (OnPath("appstreamcli")) {
    const Outcome valid =
        RunShell("appstreamcli validate --no-net --strict --pedantic " + ShellQuoted(metainfo.string()), output);
    EXPECT_EQ(valid.status, 0) << valid.output;
  } else {
    missing += " appstreamcli (apt-get install appstream)";
  }
  if (OnPath("desktop-file-validate")) {
    // It prints its warnings and hints, and fails only on errors: a clean file prints nothing.
    const Outcome valid = RunShell("desktop-file-validate " + ShellQuoted(desktopFile.string()), output);
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_EQ(valid.output, "");
  } else {
    missing += " desktop-file-validate (apt-get install desktop-file-utils)";
  }
  if (!missing.empty())
    GTEST_SKIP() << "the moved tree ran, but its desktop files were not validated; missing" << missing;
}

}  // namespace
