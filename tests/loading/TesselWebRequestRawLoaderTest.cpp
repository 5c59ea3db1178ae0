/*
 * Copies files with the raw loader from an asset folder or a loopback HTTP server, and checks what
 * the data folder holds afterwards. Load returns a task that may still be suspended. A test either
 * passes it to world.Run, which steps it to its status, or uses AwaitInto, which stores the status
 * or the exception while StepUntil advances the frames. Splitting start from finish this way lets
 * a test act between the two, for instance to cancel or to write the destination itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/async/CancellationToken.h"
#include "loading/TesselWebRequestRawLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using loading_test::LoadingWorld;
using loading_test::SameContents;
using loading_test::TempFilesBelow;
using loading_test::WriteRandomFile;
using Scripts::FileLoaders::FromStreamingAssets::TesselWebRequestRawLoader;
using namespace std::chrono_literals;

// Reads through a pair of stream iterators, so a file that cannot be opened gives an empty string
// rather than an error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The world is declared before the loader because the loader's initializer takes the off-thread
// worker from the world's engine; swapping the two members would use the world before it is built.
class RawLoaderTest : public ::testing::Test {
 protected:
  // Writes the file that the test will copy, 3 MiB (3,145,728 bytes) unless told otherwise. The
  // name is fixed, so a second call in one test would replace the first file.
  std::filesystem::path Source(std::size_t size = 3 * 1024 * 1024) {
    const auto source = world.assetsDir() / "addon.bin";
    WriteRandomFile(source, size);
    return source;
  }

  LoadingWorld world;
  TesselWebRequestRawLoader loader{world.engine().offThreadWork()};
  std::vector<float> progress;
};

// Neither "a" nor "a/b" is created here, so the load has to make the whole chain itself.
TEST_F(RawLoaderTest, CopiesIntoMissingFolderChainAndLeavesNoTemporaryFile) {
  const auto source = Source();
  const auto destination = world.dataDir() / "a" / "b" / "addon.bin";
  loader.SubscribeOnProgressUpdate([&](float value) { progress.push_back(value); });

  auto task = loader.Load(source.string(), destination.string(), false, {});
  // Load runs up to its first suspension inside the call, so the busy flag must be up before any
  // frame is stepped.
  EXPECT_TRUE(loader.IsLoading()) << "busy before the first suspension";
  const auto status = world.Run(std::move(task));

  EXPECT_EQ(status.ResponseCode, 200);
  // Accepts both an absent error and an empty one.
  EXPECT_EQ(status.Error.value_or(""), "");
  EXPECT_EQ(status.UrlToFile, source.string());
  EXPECT_TRUE(SameContents(source, destination));
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
  EXPECT_FALSE(loader.IsLoading());
  for (float value : progress) {
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
  }
  // Starts at the second value, so an empty or single-value list passes. Only neighbours are
  // compared: the check is against repeats, not for a rising order.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_NE(progress[i], progress[i - 1]) << "reported twice";
}

// With overwrite off, a file already at the destination settles the load inside the call: the task
// is complete before a frame is run, and the status is still 200.
TEST_F(RawLoaderTest, PresentDestinationWithoutOverwriteIsKeptAndNothingRuns) {
  const auto source = Source();
  const auto destination = world.dataDir() / "addon.bin";
  std::filesystem::create_directories(destination.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // looks at the destination.
  std::ofstream(destination) << "stored earlier";
  loader.SubscribeOnProgressUpdate([&](float value) { progress.push_back(value); });

  auto task = loader.Load(source.string(), destination.string(), false, {});
  // Must be read before world.Run, which would step the engine and hide a load that had needed a
  // frame.
  EXPECT_FALSE(loader.IsLoading());
  EXPECT_TRUE(task.IsCompleted());
  const auto status = world.Run(std::move(task));

  EXPECT_EQ(status.ResponseCode, 200);
  EXPECT_FALSE(status.Error.has_value());
  EXPECT_EQ(status.UrlToFile, source.string());
  EXPECT_EQ(ReadText(destination), "stored earlier");
  EXPECT_TRUE(progress.empty());
}

// The same starting state as the test above, but with overwrite on; the short text must give way
// to the full 3 MiB source.
TEST_F(RawLoaderTest, PresentDestinationWithOverwriteIsReplacedByAFullCopy) {
  const auto source = Source();
  const auto destination = world.dataDir() / "addon.bin";
  std::filesystem::create_directories(destination.parent_path());
  std::ofstream(destination) << "stored earlier";

  const auto status = world.Run(loader.Load(source.string(), destination.string(), true, {}));

  EXPECT_EQ(status.ResponseCode, 200);
  EXPECT_TRUE(SameContents(source, destination));
}

// A plain file path that does not exist is reported in HTTP terms, as a returned status and not as
// an exception.
TEST_F(RawLoaderTest, MissingSourceAnswers404AndLeavesNothing) {
  const auto destination = world.dataDir() / "addon.bin";
  const auto status =
      world.Run(loader.Load((world.assetsDir() / "missing.bin").string(), destination.string(), false, {}));

  EXPECT_EQ(status.ResponseCode, 404);
  // Error is an optional, so an absent value would also fail this comparison.
  EXPECT_EQ(status.Error, "HTTP/1.1 404 Not Found");
  EXPECT_FALSE(std::filesystem::exists(destination));
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

TEST_F(RawLoaderTest, CancellationDuringTheTransferLeavesNeitherDestinationNorTemporaryFile) {
  // The stalled reply keeps the transfer running until it is aborted, so the first poll always sees it.
  loading_test::LoopbackServer server(world.assetsDir());
  if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the loopback HTTP server";
  const auto destination = world.dataDir() / "addon.bin";
  engine::CancellationSource cancellation;
  // The first progress report cancels the load from inside its own callback, which places the
  // cancellation in the middle of the transfer.
  loader.SubscribeOnProgressUpdate([&](float) { cancellation.Cancel(); });
  std::optional<Assets::Scripts::FileLoaders::LoadStatus> status;
  std::exception_ptr error;
  auto waiting = loading_test::AwaitInto(
      loader.Load(server.Address("/stall"), destination.string(), false, cancellation.Token()), status, error);
  // Ends on either outcome, so a load that finished normally would stop the loop as well.
  ASSERT_TRUE(world.StepUntil([&] { return status || error; }));

  // Shows that the callback really ran; without it, the load could have ended for some reason
  // other than this cancellation.
  ASSERT_TRUE(cancellation.Token().IsCancellationRequested()) << "the transfer was polled";
  EXPECT_THROW(std::rethrow_exception(error), engine::OperationCanceledError);
  EXPECT_FALSE(loader.IsLoading());
  EXPECT_FALSE(std::filesystem::exists(destination));
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

// The answer never comes in the frame that asked, whether the folder is made anew or swept first.
struct CancelledTokenRow {
  const char* name;
  bool folderPresent;
};

void PrintTo(const CancelledTokenRow& row, std::ostream* stream) { *stream << row.name; }

// Reuses the fixture's world and loader and adds the row parameter; gtest builds a fresh set for
// each row.
class AlreadyCancelledTokenTable : public RawLoaderTest, public ::testing::WithParamInterface<CancelledTokenRow> {};

TEST_P(AlreadyCancelledTokenTable, IsSeenOnlyAfterTheFirstYield) {
  const auto source = Source(64 * 1024);
  const auto destination = world.dataDir() / "store" / "addon.bin";
  // Covers both starts: in one row the load meets an existing "store" folder, in the other it has
  // to deal with a missing one.
  if (GetParam().folderPresent) std::filesystem::create_directories(destination.parent_path());
  engine::CancellationSource cancellation;
  // Cancelled before Load is even called, yet the call itself must not report it; the exception
  // arrives only once frames are stepped.
  cancellation.Cancel();
  std::optional<Assets::Scripts::FileLoaders::LoadStatus> status;
  std::exception_ptr error;
  auto waiting = loading_test::AwaitInto(
      loader.Load(source.string(), destination.string(), false, cancellation.Token()), status, error);
  EXPECT_FALSE(status || error) << "nothing is decided before the first frame";
  EXPECT_TRUE(loader.IsLoading());
  ASSERT_TRUE(world.StepUntil([&] { return status || error; }));
  EXPECT_THROW(std::rethrow_exception(error), engine::OperationCanceledError);
  EXPECT_FALSE(std::filesystem::exists(destination)) << "a cancelled install copies nothing";
  EXPECT_FALSE(loader.IsLoading());
}

INSTANTIATE_TEST_SUITE_P(Rows, AlreadyCancelledTokenTable,
                         ::testing::Values(CancelledTokenRow{"IntoANewFolder", false},
                                           CancelledTokenRow{"IntoAFolderThatIsSweptFirst", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The destination is absent when Load starts, so the early return for a present file does not
// apply. The load must notice the newcomer when it comes to put its copy in place.
TEST_F(RawLoaderTest, DestinationCreatedByAnotherWriterMeanwhileStaysUntouched) {
  const auto source = Source(32 * 1024 * 1024);
  const auto destination = world.dataDir() / "addon.bin";
  // The copy makes its folder off the main thread, after this frame; the other writer finds it there.
  std::filesystem::create_directories(destination.parent_path());
  std::optional<Assets::Scripts::FileLoaders::LoadStatus> status;
  std::exception_ptr error;
  auto waiting = loading_test::AwaitInto(loader.Load(source.string(), destination.string(), false, {}), status, error);
  // No frame has been stepped since Load returned, so this file appears while the load is under
  // way.
  std::ofstream(destination) << "the other writer";
  ASSERT_TRUE(world.StepUntil([&] { return status || error; }));

  // Stops the test here on an exception, since status would then be empty and the next line
  // dereferences it.
  ASSERT_FALSE(error);
  // Losing to the other writer still counts as success, just as when the file was there from the
  // start.
  EXPECT_EQ(status->ResponseCode, 200);
  EXPECT_EQ(ReadText(destination), "the other writer");
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

TEST(ProgressApproximatelyEqual, TellsRepeatsFromChanges) {
  using Scripts::FileLoaders::FromStreamingAssets::ProgressApproximatelyEqual;
  struct Case {
    float a, b;
    bool equal;
  };
  // The pairs pin the tolerance from both sides. 1.0f + 1e-7f rounds to the next float above one
  // and counts as equal, while 0.25 and 0.2501 differ. Near zero the margin is tiny: 1e-45f, the
  // smallest positive float, equals zero, but 1e-30f does not.
  for (const auto& [a, b, equal] : {Case{0.5f, 0.5f, true}, Case{0.5f, 0.7f, false}, Case{-1.0f, 0.0f, false},
                                    Case{-1.0f, -1.0f, true}, Case{1.0f, 1.0f + 1e-7f, true},
                                    Case{0.25f, 0.2501f, false}, Case{0.0f, 1e-45f, true}, Case{0.0f, 1e-30f, false}})
    EXPECT_EQ(ProgressApproximatelyEqual(a, b), equal) << a << " vs " << b;
}

}  // namespace
