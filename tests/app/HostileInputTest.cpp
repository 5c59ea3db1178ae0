// The program itself fed hostile or odd input, as a tester does by hand: every run ends by itself (a FIFO
// waited on would hold it until the minute's guard kills it), with the exit status the input deserves and
// one printable line of bounded length that names what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diagnostics/PrintableText.h"
#include "support/PngHeader.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

// One row of the table: what to prepare, how to start the program, and the status and output it
// has to end with.
struct HostileRun {
  const char* name;
  // Prepares the run's folder: data/ is the data folder, content/ a copy of the content when the row
  // changes it.
  std::function<void(const std::filesystem::path& dir)> prepare;
  std::vector<std::string> arguments;  // "{dir}" stands for the run's folder
  int exitCode;
  // The gaps between parts fall where a message holds the path of the temporary folder, which
  // differs from run to run.
  std::vector<std::string> said;  // parts of one line of the output (stdout and stderr), in order
  std::string logged;             // a part of data/log.txt when not empty
};

// GoogleTest finds this through the argument's type and prints the row's name in place of the
// object's bytes.
void PrintTo(const HostileRun& run, std::ostream* out) { *out << run.name; }

// Makes the parent folders and replaces a file that is already there, so rows can use it for new
// files and for overwriting copied content.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// ASSERT_EQ needs a function returning void, which is why the failure is reported here and not
// through a result. The parent is made first because some rows place the FIFO in folders that do
// not exist yet, such as data/consent.
void Fifo(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
}

// Gives a row its own content folder to damage, so the source content that other runs read stays
// as it is.
void CopyContent(const std::filesystem::path& dir) {
  std::filesystem::copy(ADDON_SOURCE_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
}

class HostileInputTest : public ::testing::TestWithParam<HostileRun> {};

TEST_P(HostileInputTest, EndsByItselfWithItsStatusAndOneBoundedLineNamingTheFault) {
  const HostileRun& run = GetParam();
  TempDir dir;
  // The data folder exists before prepare runs, so a row can put a folder or FIFO in the place of
  // a file the program expects there.
  std::filesystem::create_directories(dir.path() / "data");
  // Rows with nullptr give an empty function, and calling that would throw.
  if (run.prepare) run.prepare(dir.path());
  // The guard sends SIGKILL after 60 seconds, which shows up as status 137, that is 128 + 9. None
  // of the rows expects 137, so a run that hangs fails on its status.
  std::string command = "timeout -s KILL 60 " + ShellQuoted(ADDON_APPLICATION_BINARY) + " --data-dir " +
                        ShellQuoted((dir.path() / "data").string());
  for (std::string argument : run.arguments) {
    // Replaces the first "{dir}" of an argument, 5 being the length of that marker. The loop
    // copies each argument because the row itself is const.
    if (const auto at = argument.find("{dir}"); at != std::string::npos) argument.replace(at, 5, dir.path().string());
    // Quoting keeps an argument whole in the shell. Without it the empty scene name would vanish
    // from the command line, and the option would be left without a value.
    command += " " + ShellQuoted(argument);
  }
  // Kept beside the data folder and not in it, so the captured output does not become part of what
  // the program finds there.
  const auto output = dir.path() / "output.txt";
  // The shell sends stdout to the file first and then stderr to the same place, so messages from
  // both are searched together. With stdin at /dev/null, a read from it ends at once and does not
  // wait for a terminal.
  const int status = std::system((command + " >" + ShellQuoted(output.string()) + " 2>&1 </dev/null").c_str());

  // The exit status below can be read only if the shell ended normally and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  const std::string text = ReadFileText(output);
  EXPECT_EQ(WEXITSTATUS(status), run.exitCode) << "137 is a run that did not end by itself\n" << text;
  bool found = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The length and control character checks apply to all lines of the output, not just the one
    // that names the fault, so hostile input cannot slip through in another message.
    EXPECT_LE(line.size(), 2400u) << line.substr(0, 200);
    EXPECT_FALSE(engine::HoldsControlCharacter(line)) << line;
    // Looks for the parts in order within this one line. With "The screenshot " found at 0, the
    // search for "/shot.png cannot be written" starts at 15, so parts cannot overlap or swap
    // places.
    std::size_t from = 0;
    bool holds = true;
    for (const auto& part : run.said) {
      // Once a part is missing, the later ones are not searched for and the line stays unmatched,
      // even if it holds them.
      const auto at = holds ? line.find(part, from) : std::string::npos;
      holds = at != std::string::npos;
      from = holds ? at + part.size() : from;
    }
    // A single matching line is enough; the lines after it are still read for the checks above.
    found = found || holds;
  }
  EXPECT_TRUE(found) << "expected a line with «" << testing::PrintToString(run.said) << "» in\n" << text;
  // An empty entry means that the row makes no claim about the log. The log is read only when
  // needed, as one row puts a FIFO in its place and reading that could wait forever.
  if (!run.logged.empty()) {
    const std::string log = ReadFileText(dir.path() / "data" / "log.txt");
    EXPECT_NE(log.find(run.logged), std::string::npos) << "expected «" << run.logged << "» in the log\n" << log;
  }
}

// One headless frame is enough for rows whose fault is met while the program starts and loads.
const std::vector<std::string> kOneFrame = {"--headless", "--frames", "1"};

// Takes the row's options by value and puts the one-frame options in front, leaving the shared
// list unchanged.
std::vector<std::string> OneFrameWith(std::vector<std::string> more) {
  more.insert(more.begin(), kOneFrame.begin(), kOneFrame.end());
  return more;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostileInputTest,
    ::testing::Values(
        HostileRun{"PictureLargerThanCanBeDrawn",
                   nullptr,
                   {"--headless", "--size", "30000x30000", "--screenshot", "{dir}/shot.png"},
                   2,
                   {"addon-catalog: --size expects a width and height from 1 to 8192 pixels"},
                   ""},
        HostileRun{"SceneFileMissing",
                   nullptr,
                   OneFrameWith({"--scene", "nowhere.json"}),
                   1,
                   {"addon-catalog: nowhere.json: at /: the file ", "nowhere.json cannot be opened"},
                   ""},
        HostileRun{"SceneOutsideTheContentFolder",
                   nullptr,
                   OneFrameWith({"--scene", "/etc/passwd"}),
                   1,
                   {"addon-catalog: /etc/passwd: at /: the file is outside the content folder (/etc/passwd)"},
                   ""},
        HostileRun{"SceneClimbingOutOfTheContentFolder",
                   nullptr,
                   OneFrameWith({"--scene", "../CMakeLists.txt"}),
                   1,
                   {"addon-catalog: ../CMakeLists.txt: at /: the file is outside the content folder"},
                   ""},
        HostileRun{"SceneNamedEmpty",
                   nullptr,
                   OneFrameWith({"--scene", ""}),
                   2,
                   {"addon-catalog: --scene expects a file of the content folder"},
                   ""},
        HostileRun{"PictureDeclaringMoreThanCanBeDecoded",
                   [](const auto& dir) {
                     // The copy has to come first, as the picture written next replaces one of the
                     // copied files.
                     CopyContent(dir);
                     // The declared 60000 × 60000 is far above the limit of 4096 × 4096, and the
                     // message expected below has to quote both sizes.
                     WritePngHeader(dir / "content/sprites/ui/button.png", 60000, 60000);
                   },
                   OneFrameWith({"--content", "{dir}/content"}),
                   1,
                   {"sprites/ui/button.png: at /: the picture is 60000 × 60000 pixels; expected at most 4096 × 4096"},
                   ""},
        HostileRun{"RunLongerThanTheClockHolds",
                   nullptr,
                   {"--headless", "--seconds", "1e300"},
                   2,
                   {"addon-catalog: --seconds expects a time from 0 to 1000000 seconds"},
                   ""},
        HostileRun{"PictureLaterThanTheClockHolds",
                   nullptr,
                   {"--headless", "--screenshot", "{dir}/shot.png", "--at", "1e300"},
                   2,
                   {"addon-catalog: --at expects a time from 0 to 1000000 seconds"},
                   ""},
        HostileRun{"InsetsCoveringThePicture",
                   nullptr,
                   {"--headless", "--size", "100x100", "--safe-insets", "60,0,60,0"},
                   2,
                   {"--safe-insets expects insets that leave part of the 100x100 window or picture uncovered"},
                   ""},
        HostileRun{"ScriptTimeLaterThanTheClockHolds",
                   [](const auto& dir) { Write(dir / "run.script", "1e300 tap 540 960\n"); },
                   {"--headless", "--script", "{dir}/run.script"},
                   1,
                   {"run.script:1: expected a time from 0 to 1000000 seconds"},
                   ""},
        HostileRun{"ScriptTextWithNothingToType",
                   [](const auto& dir) { Write(dir / "run.script", "1 text   # nothing but a comment\n"); },
                   {"--headless", "--script", "{dir}/run.script"},
                   1,
                   {"run.script:1: text expects the text to type"},
                   ""},
        HostileRun{"ScreenshotFolderIsAFile",
                   [](const auto& dir) { Write(dir / "pictures", "not a folder"); },
                   OneFrameWith({"--screenshot", "{dir}/pictures/shot.png"}),
                   2,
                   {"addon-catalog: --screenshot ", "/pictures/shot.png: the folder ", "/pictures is not a folder"},
                   ""},
        HostileRun{"ScreenshotFolderUnderAFile",
                   [](const auto& dir) { Write(dir / "pictures", "not a folder"); },
                   OneFrameWith({"--screenshot", "{dir}/pictures/tour/shot.png"}),
                   2,
                   {"addon-catalog: --screenshot ", "/pictures/tour/shot.png: the folder ",
                    "/pictures/tour cannot be made: ", "/pictures is not a folder"},
                   ""},
        HostileRun{"ScreenshotPathTakenByAFolder",
                   [](const auto& dir) { std::filesystem::create_directories(dir / "shot.png"); },
                   OneFrameWith({"--screenshot", "{dir}/shot.png"}),
                   1,
                   {"The screenshot ", "/shot.png cannot be written: Is a directory"},
                   ""},
        // A script's picture joins those of --at: with two, each is named by its time.
        HostileRun{"ScriptShotBesideAnAt",
                   [](const auto& dir) { Write(dir / "run.script", "0.5 shot   # a picture\n"); },
                   {"--headless", "--script", "{dir}/run.script", "--screenshot", "{dir}/shot.png", "--at", "1"},
                   0,
                   {"Wrote the screenshot ", "/shot-0.50s.png"},
                   ""},
        HostileRun{"ScriptShotBeforeTheStart",
                   [](const auto& dir) { Write(dir / "run.script", "1 shot\n-0.5 shot\n"); },
                   {"--headless", "--script", "{dir}/run.script", "--screenshot", "{dir}/shot.png"},
                   1,
                   {"run.script:2: expected a time from 0 to 1000000 seconds"},
                   ""},
        HostileRun{"ScriptShotLaterThanTheClockHolds",
                   [](const auto& dir) { Write(dir / "run.script", "1e300 shot\n"); },
                   {"--headless", "--script", "{dir}/run.script", "--screenshot", "{dir}/shot.png"},
                   1,
                   {"run.script:1: expected a time from 0 to 1000000 seconds"},
                   ""},
        HostileRun{"ScriptShotWithAnArgument",
                   [](const auto& dir) { Write(dir / "run.script", "1 shot 540 960\n"); },
                   {"--headless", "--script", "{dir}/run.script", "--screenshot", "{dir}/shot.png"},
                   1,
                   {"run.script:1: unexpected '540' at the end of the line"},
                   ""},
        HostileRun{"ScriptLargerThanTheLimit",
                   [](const auto& dir) {
                     // Creates the file, because resize_file works only on one that exists.
                     Write(dir / "run.script", "");
                     // Grows the script to 64 MiB, 64 times the limit, without building that much
                     // text in memory; the added bytes read as zeros.
                     std::filesystem::resize_file(dir / "run.script", 64 * 1024 * 1024);
                   },
                   {"--headless", "--script", "{dir}/run.script"},
                   1,
                   {"addon-catalog: The script ", "run.script is larger than the limit of 1 MiB"},
                   ""},
        HostileRun{"FifoAsTheScript",
                   [](const auto& dir) { Fifo(dir / "run.script"); },
                   {"--headless", "--script", "{dir}/run.script"},
                   1,
                   {"run.script is a FIFO, not a regular file"},
                   ""},
        HostileRun{"FifoAsTheScene",
                   [](const auto& dir) {
                     CopyContent(dir);
                     // The copied scene has to go first, since mkfifo fails when the name is
                     // already taken.
                     std::filesystem::remove(dir / "content/scene.json");
                     Fifo(dir / "content/scene.json");
                   },
                   OneFrameWith({"--content", "{dir}/content"}),
                   1,
                   {"addon-catalog: scene.json: at /: the file ", "/content/scene.json is a FIFO, not a regular file"},
                   ""},
        HostileRun{"WrongKindInTheAdNetworksFile",
                   [](const auto& dir) {
                     CopyContent(dir);
                     // Overwrites the copied settings with the string "yes" where a boolean
                     // belongs. The expected message has to give the path to that very value,
                     // /admob/defaultAdUnit/fill, and not just the file.
                     Write(dir / "content/settings/ad_networks.json",
                           R"({"admob": {"defaultAdUnit": {"fill": "yes"}}})");
                   },
                   OneFrameWith({"--content", "{dir}/content"}),
                   1,
                   {"settings/ad_networks.json: at /admob/defaultAdUnit/fill: expected true or false"},
                   ""},
        HostileRun{"FifoAsThePreferences",
                   [](const auto& dir) { Fifo(dir / "data/preferences.json"); },
                   kOneFrame,
                   0,
                   {"preferences.json: at /: the file is a FIFO, not a regular file; starting empty"},
                   "preferences.json: at /: the file is a FIFO, not a regular file; starting empty"},
        HostileRun{"FifoAsTheConsentAnswer",
                   [](const auto& dir) { Fifo(dir / "data/consent/answer.json"); },
                   kOneFrame,
                   0,
                   {"answer.json: at /: the file is a FIFO, not a regular file; starting without the stored answer"},
                   "answer.json: at /: the file is a FIFO, not a regular file; starting without the stored answer"},
        HostileRun{"FolderAsTheConsentAnswer",
                   [](const auto& dir) { std::filesystem::create_directories(dir / "data/consent/answer.json"); },
                   kOneFrame,
                   0,
                   {"answer.json: at /: the file is a folder, not a regular file; starting without the stored answer"},
                   "answer.json: at /: the file is a folder, not a regular file; starting without the stored answer"},
        HostileRun{"FifoAsTheLog",
                   [](const auto& dir) { Fifo(dir / "data/log.txt"); },
                   kOneFrame,
                   0,
                   {"log.txt: at /: the file is a FIFO, not a regular file; the previous one is kept"},
                   ""},
        HostileRun{"FifoAsTheAnalyticsFile",
                   [](const auto& dir) { Fifo(dir / "data/analytics.jsonl"); },
                   kOneFrame,
                   0,
                   {"analytics.jsonl: at /: the file is a FIFO, not a regular file; reports go to captures only"},
                   ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
