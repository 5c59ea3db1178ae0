// `addon-catalog --install` as a user runs it: what it prints for each way an install ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "support/LoadingTestSupport.h"

namespace {

using namespace std::chrono_literals;

struct InstallRow {
  const char* name;
  std::string key;
  std::string assets;  // "{root}" is the scratch folder, "{unused}" a port nothing listens on
  std::function<void(const std::filesystem::path& store)> prepare;
  int exitCode;
  std::vector<std::string> lines;  // the whole output, with "{root}" and "{assets}" replaced
};

void PrintTo(const InstallRow& row, std::ostream* stream) { *stream << row.name; }

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

class InstallCommandTable : public ::testing::TestWithParam<InstallRow> {};

TEST_P(InstallCommandTable, PrintsTheResultThenTheStoredFileOrWhyNot) {
  const InstallRow& row = GetParam();
  TempDir root;
  loading_test::WriteRandomFile(root.path() / "assets/maps/castle.addon", 64 * 1024);
  // A line break in the data folder's name must not start a line of the output either.
  const auto store = root.path() / "data\nline";
  std::filesystem::create_directories(store);
  if (row.prepare) row.prepare(store);
  const std::string assets = Replaced(Replaced(row.assets, "{root}", root.path().string()), "{unused}",
                                      std::to_string(loading_test::UnusedLoopbackPort()));

  const auto result = loading_test::RunProcess({loading_test::ApplicationBinary().string(), "--install", row.key,
                                                "--assets", assets, "--data-dir", store.string()},
                                               60s);

  EXPECT_EQ(result.exitCode, row.exitCode) << result.out;
  std::vector<std::string> lines;
  std::istringstream output(result.out);
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  std::vector<std::string> expected;
  for (const auto& line : row.lines)
    expected.push_back(Replaced(Replaced(line, "{root}", root.path().string()), "{assets}", assets));
  EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InstallCommandTable,
    ::testing::Values(
        InstallRow{"Success",
                   "maps/castle.addon",
                   "{root}/assets",
                   nullptr,
                   0,
                   {"LoadResult: Success", "Stored file: {root}/data\\nline/maps/castle.addon"}},
        InstallRow{"MissingFile",
                   "maps/missing.addon",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): HTTP/1.1 404 Not Found (response code 404)"}},
        InstallRow{"KeyForgingALine",
                   "m/x\nLoadResult: Success",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): The file key 'm/x\\nLoadResult: Success' holds a "
                    "control character"}},
        InstallRow{"KeyOfTheLog",
                   "log.txt",
                   "{root}/assets",
                   nullptr,
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): The file key 'log.txt' reaches the data folder's "
                    "own 'log.txt'"}},
        InstallRow{"KeyOfTheCopysTempForm",
                   "addons/0123456789abcdef0123456789abcdef.temp",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     loading_test::WriteRandomFile(
                         store.parent_path() / "assets/addons/0123456789abcdef0123456789abcdef.temp", 1024);
                   },
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): The file key "
                    "'addons/0123456789abcdef0123456789abcdef.temp' has the form of a temporary file's name"}},
        InstallRow{"AssetsFolderNameTooLong",
                   "maps/castle.addon",
                   "{root}/" + std::string(300, 'n'),
                   nullptr,
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): Cannot read "
                    "{assets}/maps/castle.addon: File name too long"}},
        InstallRow{"RefusedConnection",
                   "maps/castle.addon",
                   "http://127.0.0.1:{unused}/files",
                   nullptr,
                   1,
                   {"LoadResult: ConnectionError",
                    "Not installed (assets looked for in {assets}): Cannot connect to destination host (response code "
                    "0)"}},
        InstallRow{"FifoAsTheSource",
                   "maps/fifo.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     ::mkfifo((store.parent_path() / "assets/maps/fifo.addon").c_str(), 0644);
                   },
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): HTTP/1.1 404 Not Found (response code 404)"}},
        InstallRow{"FolderInTheWay",
                   "maps/castle.addon",
                   "{root}/assets",
                   [](const std::filesystem::path& store) {
                     std::filesystem::create_directories(store / "maps/castle.addon");
                   },
                   1,
                   {"LoadResult: InternalError",
                    "Not installed (assets looked for in {assets}): A folder is in the way of the file "
                    "{root}/data\\nline/maps/castle.addon: Is a directory"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
