// Once a copy has begun, the main thread waits on neither the disk nor the copy's files: a write, flush,
// removal or look at them held its frames for seconds on a device under memory pressure. Each row runs its
// install again in a child of this binary under strace, and every system call of the child's main thread
// between the load's start and its result that names the store folder (by a path, or by a descriptor open on
// something there) must be the look whether the file is stored already, which decides whether to copy at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/files/Sha256.h"
#include "loading/FileLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using Scripts::FileLoaders::LoadResult;
using namespace std::chrono_literals;

// Set in the child to the scratch folder its parent made: assets/, served/, data/.
constexpr const char* kTracedRootVariable = "ADDON_TEST_TRACED_INSTALL_ROOT";
// Looked for by the child's main thread around the load, so that its trace shows where the load begins and ends.
constexpr const char* kBeginMark = "/addon-test-traced-install-begins";
constexpr const char* kEndMark = "/addon-test-traced-install-ends";
constexpr const char* kFileKey = "store/addon.zip";
constexpr std::size_t kPackagedSize = 6 * 1024 * 1024 + 3;

enum class Source { Folder, Http, HttpThatStalls };

struct TracedRow {
  const char* name;
  Source source;
  bool damaged;  // a byte changed after the digest was recorded
  bool cancelOnFirstBytes;
  LoadResult expected;
};

void PrintTo(const TracedRow& row, std::ostream* stream) { *stream << row.name; }

// The child's part: the install itself, as the installer page runs it, with the parent's folders.
void RunTracedInstall(const TracedRow& row, const std::filesystem::path& root) {
  loading_test::LoadingWorld world;
  const auto packagedRoot = row.source == Source::Folder ? root / "assets" : root / "served";
  loading_test::WriteRandomFile(packagedRoot / kFileKey, kPackagedSize);
  const engine::FileDigest recorded = engine::DigestOfFile(packagedRoot / kFileKey);
  if (row.damaged) loading_test::FlipByte(packagedRoot / kFileKey, kPackagedSize / 3);
  std::optional<loading_test::LoopbackServer> server;
  std::string assets = (root / "assets").string();
  if (row.source != Source::Folder) {
    // 64 KiB at a time: the stalling answer sends that much, then nothing more.
    server.emplace(root / "served", 0.0, 64 * 1024);
    ASSERT_TRUE(server->IsRunning()) << "the loopback HTTP server did not start";
    assets = server->Address(row.source == Source::Http ? "/files" : "/partial");
  }
  const engine::ApplicationPaths paths{"test.addon.catalog", root / "data", assets};
  const auto loader = std::make_shared<FileLoader>(kFileKey, recorded, paths, world.engine().offThreadWork());
  engine::CancellationSource cancellation;
  if (row.cancelOnFirstBytes)
    loader->SubscribeOnProgressUpdate([&](float progress) {
      if (progress > 0) cancellation.Cancel();
    });

  ::access(kBeginMark, F_OK);
  const LoadResult result = world.Run(loader->Load(cancellation.Token()));
  ::access(kEndMark, F_OK);

  EXPECT_EQ(result, row.expected);
  EXPECT_EQ(std::filesystem::exists(root / "data" / kFileKey), row.expected == LoadResult::Success);
  EXPECT_TRUE(loading_test::TempFilesBelow(root / "data").empty());
}

class InstallOffMainThread : public ::testing::TestWithParam<TracedRow> {};

TEST_P(InstallOffMainThread, LeavesTheCopysFilesToOtherThreads) {
  if (const char* root = std::getenv(kTracedRootVariable)) return RunTracedInstall(GetParam(), root);
  if (const auto why = loading_test::WhyNoStraceInject()) GTEST_SKIP() << *why;

  TempDir root;
  const auto trace = root.path() / "trace";
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto child =
      loading_test::RunProcess({"env", std::string(kTracedRootVariable) + "=" + root.path().string(),
                                "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-y", "-qq", "-o", trace.string(), "-e",
                                "trace=%file,%desc", std::filesystem::read_symlink("/proc/self/exe").string(),
                                std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
                               120s);
  ASSERT_EQ(child.exitCode, 0) << child.out;
  ASSERT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;

  std::ifstream lines(trace);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line)) << "no trace";
  const std::string mainThread = line.substr(0, line.find(' ')) + " ";
  const std::string store = (root.path() / "data/store").string();
  const std::string destination = (root.path() / "data" / kFileKey).string();
  // The working folder that -y shows beside AT_FDCWD is not the store's.
  const std::regex storedLook("^\\d+ +(newfstatat|statx|stat|lstat)\\(AT_FDCWD(<[^>]*>)?, \"" + destination + "\"");
  bool inLoad = false;
  bool loadEnded = false;
  std::vector<std::string> offending;
  do {
    if (!line.starts_with(mainThread)) continue;
    if (line.find(kBeginMark) != std::string::npos) inLoad = true;
    if (line.find(kEndMark) != std::string::npos) loadEnded = inLoad;
    if (inLoad && !loadEnded && line.find(store) != std::string::npos && !std::regex_search(line, storedLook))
      offending.push_back(line);
  } while (std::getline(lines, line));
  ASSERT_TRUE(loadEnded) << "the marks of the load are missing from the trace";
  std::ostringstream shown;
  for (const auto& call : offending) shown << call << "\n";
  EXPECT_TRUE(offending.empty()) << "the main thread touched the copy's files:\n" << shown.str();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InstallOffMainThread,
    ::testing::Values(TracedRow{"FromAFolder", Source::Folder, false, false, LoadResult::Success},
                      TracedRow{"DamagedFromAFolder", Source::Folder, true, false, LoadResult::ConnectionError},
                      TracedRow{"OverHttp", Source::Http, false, false, LoadResult::Success},
                      TracedRow{"DamagedOverHttp", Source::Http, true, false, LoadResult::ConnectionError},
                      TracedRow{"CancelledOverHttp", Source::HttpThatStalls, false, true, LoadResult::Cancel}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
