// `addon-catalog --install` as a user runs it: what it prints for each way an install ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "engine/files/Sha256.h"
#include "support/LoadingTestSupport.h"

namespace {

using namespace std::chrono_literals;

// Runs the built program with --install in a scratch folder and checks its exit code, its output
// and what it stored. For an InstallRow the test writes an asset, lets the row's own step change
// the store or the assets, fills in the placeholders, runs the program and compares the whole
// output line by line. A ShippedKeyRow starts instead from a packaged file of the build, copied
// and perhaps changed, and checks the first line, the stored file and the printed digests. Each
// case has a folder of its own, so no case sees what another one installed.
struct InstallRow {
  const char* name;
  std::string key;
  std::string assets;  // "{root}" is the scratch folder, "{unused}" a port nothing listens on
  // Runs once the asset and the store folder exist, before the tested run; null when the row needs
  // no further state. It gets only the store, and reaches the assets through the store's parent
  // folder.
  std::function<void(const std::filesystem::path& store)> prepare;
  int exitCode;
  // Where a row writes a double backslash before the n, the program must print a backslash and an
  // n, not a line break.
  std::vector<std::string> lines;  // the whole output, with "{root}" and "{assets}" replaced
};

// GoogleTest finds this function by the row's type, so it has to stay in the same namespace;
// without it a failure would show the row's raw bytes.
void PrintTo(const InstallRow& row, std::ostream* stream) { *stream << row.name; }

// Changes its own copy of the text, from left to right. The placeholder must not be empty: an
// empty one is found at every position, and the loop would not end.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  // The search goes on behind the inserted value, so a value that itself holds the placeholder is
  // not replaced again.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// Installs `key` into `store` from the assets beside it, as an earlier run did.
void InstallBefore(const std::filesystem::path& store, const std::string& key) {
  // The program itself does the first install, so the store holds what a real run leaves there.
  const auto earlier =
      loading_test::RunProcess({loading_test::ApplicationBinary().string(), "--install", key, "--assets",
                                (store.parent_path() / "assets").string(), "--data-dir", store.string()},
                               std::chrono::seconds(60));
  ASSERT_EQ(earlier.exitCode, 0) << earlier.out;
}

class InstallCommandTable : public ::testing::TestWithParam<InstallRow> {};

TEST_P(InstallCommandTable, PrintsTheResultThenTheStoredFileOrWhyNot) {
  const InstallRow& row = GetParam();
  TempDir root;
  // Rows for other keys get this file too, and the FIFO row relies on it for the folder
  // assets/maps, where it makes its pipe without creating the folder.
  loading_test::WriteRandomFile(root.path() / "assets/maps/castle.addon", 64 * 1024);
  // A line break in the data folder's name must not start a line of the output either.
  const auto store = root.path() / "data\nline";
  std::filesystem::create_directories(store);
  // A row with nullptr holds an empty function, and calling that would throw.
  if (row.prepare) row.prepare(store);
  // Filled in once, so that the same text is the program's argument and, further down, the value
  // of {assets}. Asking for a port again there could give another number than the one the program
  // was told.
  const std::string assets = Replaced(Replaced(row.assets, "{root}", root.path().string()), "{unused}",
                                      std::to_string(loading_test::UnusedLoopbackPort()));

  const auto result = loading_test::RunProcess({loading_test::ApplicationBinary().string(), "--install", row.key,
                                                "--assets", assets, "--data-dir", store.string()},
                                               60s);

  EXPECT_EQ(result.exitCode, row.exitCode) << result.out;
  // getline drops the line breaks and adds no empty entry after a final one. A key or folder name
  // printed with its raw line break would give an extra entry here and fail the comparison.
  std::vector<std::string> lines;
  std::istringstream output(result.out);
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  std::vector<std::string> expected;
  for (const auto& line : row.lines)
    expected.push_back(Replaced(Replaced(line, "{root}", root.path().string()), "{assets}", assets));
  EXPECT_EQ(lines, expected);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, InstallCommandTable,
    ::testing::Values(
        InstallRow{"Success",
                   "maps/castle.addon",
                   "{root}/assets",
                   nullptr,
                   0,
                   {"Installed: maps/castle.addon", "Stored file: {root}/data\\nline/maps/castle.addon"}},
        InstallRow{"AlreadyInstalled",
                   "maps/castle.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) { InstallBefore(store, "maps/castle.addon"); },
                   0,
                   {"Already installed: maps/castle.addon", "Stored file: {root}/data\\nline/maps/castle.addon"}},
        InstallRow{"DamagedSinceInstalled",
                   "maps/castle.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     InstallBefore(store, "maps/castle.addon");
                     // The stored file shrinks from 65536 bytes to 1000, after an install that
                     // succeeded. The next run must then print "Installed", not "Already
                     // installed": an earlier install alone is not enough to skip the copy.
                     std::filesystem::resize_file(store / "maps/castle.addon", 1000);
                   },
                   0,
                   {"Installed: maps/castle.addon", "Stored file: {root}/data\\nline/maps/castle.addon"}},
        InstallRow{"MissingFile",
                   "maps/missing.addon",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"Not installed (the file could not be copied): maps/missing.addon",
                    "Why (assets looked for in {assets}): HTTP/1.1 404 Not Found (response code 404)"}},
        InstallRow{"KeyForgingALine",
                   "m/x\nLoadResult: Success",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"Not installed (the file could not be copied): m/x\\nLoadResult: Success",
                    "Why (assets looked for in {assets}): The file key 'm/x\\nLoadResult: Success' holds a "
                    "control character"}},
        InstallRow{"KeyOfTheLog",
                   "log.txt",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"Not installed (the file could not be copied): log.txt",
                    "Why (assets looked for in {assets}): The file key 'log.txt' reaches the data folder's "
                    "own 'log.txt'"}},
        InstallRow{"KeyOfTheCopysTempForm",
                   "addons/0123456789abcdef0123456789abcdef.temp",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     // The asset exists under this very key, so the refusal can only come from the
                     // form of the name and not from a missing file.
                     loading_test::WriteRandomFile(
                         store.parent_path() / "assets/addons/0123456789abcdef0123456789abcdef.temp", 1024);
                   },
                   1,
                   {"Not installed (the file could not be copied): addons/0123456789abcdef0123456789abcdef.temp",
                    "Why (assets looked for in {assets}): The file key "
                    "'addons/0123456789abcdef0123456789abcdef.temp' has the form of a temporary file's name"}},
        InstallRow{"AssetsFolderNameTooLong",
                   "maps/castle.addon",
                   "{root}/" + std::string(300, 'n'),
                   nullptr,
                   1,
                   {"Not installed (the file could not be copied): maps/castle.addon",
                    "Why (assets looked for in {assets}): Cannot read "
                    "{assets}/maps/castle.addon: File name too long"}},
        InstallRow{"RefusedConnection",
                   "maps/castle.addon",
                   "http://127.0.0.1:{unused}/files",
                   nullptr,
                   1,
                   {"Not installed (the transfer failed): maps/castle.addon",
                    "Why (assets looked for in {assets}): Cannot connect to destination host (response code "
                    "0)"}},
        InstallRow{"FifoAsTheSource",
                   "maps/fifo.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     ::mkfifo((store.parent_path() / "assets/maps/fifo.addon").c_str(), 0644);
                   },
                   1,
                   {"Not installed (the file could not be copied): maps/fifo.addon",
                    "Why (assets looked for in {assets}): HTTP/1.1 404 Not Found (response code 404)"}},
        InstallRow{"FolderInTheWay",
                   "maps/castle.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     // A folder takes the exact path the stored file would have, which makes the
                     // copy fail at its destination while the source is in order.
                     std::filesystem::create_directories(store / "maps/castle.addon");
                   },
                   1,
                   {"Not installed (the file could not be copied): maps/castle.addon",
                    "Why (assets looked for in {assets}): A folder is in the way of the file "
                    "{root}/data\\nline/maps/castle.addon: Is a directory"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A key that the shipped catalog lists is stored only as the file its entry names: the build's packaged file
// is, a copy of it with one byte changed is not, and the reason printed gives both digests.
struct ShippedKeyRow {
  const char* name;
  // True changes one byte of the asset's copy before the run; the test then expects no stored file
  // and both digests in the output.
  bool damaged;
  int exitCode;
  // Only the first line of the output; the rest is not compared word for word.
  std::string resultLine;
};

void PrintTo(const ShippedKeyRow& row, std::ostream* stream) { *stream << row.name; }

class ShippedKeyInstall : public ::testing::TestWithParam<ShippedKeyRow> {};

TEST_P(ShippedKeyInstall, StoresOnlyTheFileItsEntryNames) {
  const ShippedKeyRow& row = GetParam();
  const std::string key = "addons/knight_skins.zip";
  // Two steps up from the program lead to the folder that holds both bin and share:
  // /b/bin/addon-catalog gives /b/share/addon-catalog/packaged.
  const auto built = loading_test::ApplicationBinary().parent_path().parent_path() / "share/addon-catalog/packaged";
  TempDir root;
  // copy_file creates no folders, so the key's parent folder has to be there first.
  std::filesystem::create_directories(root.path() / "assets/addons");
  std::filesystem::copy_file(built / key, root.path() / "assets" / key);
  // Only the copy is changed. The build's file stays whole for other tests and for the digest
  // taken next.
  if (row.damaged) loading_test::FlipByte(root.path() / "assets" / key, 1000);
  const auto recorded = engine::DigestOfFile(built / key);
  // Taken after the byte is changed, so in the damaged row it differs from the digest of the
  // build's file.
  const auto found = engine::DigestOfFile(root.path() / "assets" / key);

  const auto result =
      loading_test::RunProcess({loading_test::ApplicationBinary().string(), "--install", key, "--assets",
                                (root.path() / "assets").string(), "--data-dir", (root.path() / "data").string()},
                               60s);

  EXPECT_EQ(result.exitCode, row.exitCode) << result.out;
  // The added line break makes this a comparison of the whole first line: a longer line that
  // merely begins with the expected text fails.
  EXPECT_TRUE(result.out.starts_with(row.resultLine + "\n")) << result.out;
  // The exit code alone would not show a refused file left behind under its key, so the store is
  // looked at as well.
  EXPECT_EQ(std::filesystem::exists(root.path() / "data" / key), !row.damaged);
  if (row.damaged) {
    EXPECT_NE(result.out.find(recorded.sha256), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(found.sha256), std::string::npos) << result.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShippedKeyInstall,
                         ::testing::Values(ShippedKeyRow{"AsPackaged", false, 0, "Installed: addons/knight_skins.zip"},
                                           ShippedKeyRow{
                                               "WithAChangedByte", true, 1,
                                               "Not installed (the transfer failed): addons/knight_skins.zip"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
