// Copies interrupted at unplanned moments: cancelled from the main thread, or the whole process killed.
// Afterwards the destination is absent or whole, never torn, and no ".temp" file is left for long.
#include <gtest/gtest.h>
#include <signal.h>

#include <random>
#include <thread>

#include "engine/async/CancellationToken.h"
#include "loading/FileLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using loading_test::LoadingWorld;
using loading_test::SameContents;
using loading_test::TempFilesBelow;
using Scripts::FileLoaders::LoadResult;
using namespace std::chrono_literals;

// Each of the 24 attempts starts a fresh load of a 40 MiB file, lets it run for a drawn number of
// frames and then cancels. Both Cancel and Success are fair outcomes, and the destination has to
// agree with whichever was reported.
TEST(CancellationAtRandomMoments, LeavesTheDestinationAbsentOrWholeAndNoTemporaryFile) {
  LoadingWorld world;
  const auto source = world.assetsDir() / "large.bin";
  loading_test::WriteRandomFile(source, 40 * 1024 * 1024);
  // The fixed seed repeats the same frame counts and pauses on every run with the same standard
  // library, though thread timing still varies.
  std::mt19937 random(20261223);
  int cancelled = 0;
  for (int attempt = 0; attempt < 24; ++attempt) {
    // A successful attempt leaves its file here, which would fail the absence check of a later
    // cancelled one.
    std::filesystem::remove(world.dataDir() / "large.bin");
    const auto loader = std::make_shared<FileLoader>("large.bin");
    engine::CancellationSource cancellation;
    std::optional<LoadResult> result;
    std::exception_ptr error;
    auto waiting = loading_test::AwaitInto(loader->Load(cancellation.Token()), result, error);
    // With 0 frames the cancel comes before the first Step; with 12 frames of 3000 microseconds it
    // comes after at least 36 ms, unless a result ends the loop sooner.
    const int frames = std::uniform_int_distribution<int>(0, 12)(random);
    const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    for (int frame = 0; frame < frames && !result; ++frame) {
      std::this_thread::sleep_for(pause);
      world.Step();
    }
    cancellation.Cancel();
    // Cancelling only asks: the world must keep stepping until the awaiting routine stores its
    // result.
    ASSERT_TRUE(world.StepUntil([&] { return result.has_value(); })) << "attempt " << attempt;
    ASSERT_FALSE(error);
    ASSERT_TRUE(*result == LoadResult::Cancel || *result == LoadResult::Success) << *result;
    if (*result == LoadResult::Cancel) {
      ++cancelled;
      EXPECT_FALSE(std::filesystem::exists(loader->PathToFile())) << "attempt " << attempt;
    } else {
      EXPECT_TRUE(SameContents(source, loader->PathToFile())) << "attempt " << attempt;
    }
    EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty()) << "attempt " << attempt;
    EXPECT_FALSE(loader->IsLoading());
  }
  // If every copy won the race, the checks above would pass without having seen an interruption.
  EXPECT_GT(cancelled, 0) << "no attempt was cancelled mid-copy, so nothing was tested";
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

TEST(KilledCopy, LeavesNoTornDestinationAndTheNextInstallClearsTheLeftover) {
  TempDir files;
  loading_test::WriteRandomFile(files.path() / "addon.bin", 2 * 1024 * 1024);
  const loading_test::LoopbackServer server(files.path(), 0.02, 32 * 1024);
  if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the loopback HTTP server";
  TempDir data;
  const auto store = data.path() / "store";
  const auto app = loading_test::ApplicationBinary().string();

  loading_test::ChildProcess install(
      {app, "--install", "addon.bin", "--assets", server.Address("/slow"), "--data-dir", store.string()});
  ASSERT_TRUE(install.IsStarted());
  // The temporary file appearing is the sign that the copy has begun; the deadline keeps a failed
  // start from hanging the test.
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (TempFilesBelow(store).empty() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(TempFilesBelow(store).size(), 1u) << "the copy never started";
  // Unseeded, 0 to 299 ms, so the kill lands at a different point of the copy on each run.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::random_device{}() % 300));
  // SIGKILL cannot be caught, so the program gets no chance to clean up after itself.
  install.Kill(SIGKILL);
  EXPECT_EQ(install.Wait(), -1) << "it had finished before the kill";

  const auto destination = store / "addon.bin";
  EXPECT_FALSE(std::filesystem::exists(destination)) << "a killed copy must never show up as the add-on";
  const auto leftovers = TempFilesBelow(store);
  // The leftover must exist here, or the last check would prove nothing about clearing it.
  ASSERT_EQ(leftovers.size(), 1u);

  const auto again = loading_test::RunProcess(
      {app, "--install", "addon.bin", "--assets", server.Address("/files"), "--data-dir", store.string()}, 60s);
  EXPECT_EQ(again.exitCode, 0) << again.out;
  EXPECT_TRUE(SameContents(files.path() / "addon.bin", destination));
  EXPECT_TRUE(TempFilesBelow(store).empty()) << "the leftover of the killed run was not cleared";
}

}  // namespace
