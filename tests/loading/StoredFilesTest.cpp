/*
 * Checks the file helpers an install rests on: fresh temporary names, the sweep of abandoned ones,
 * the move into place and the joining of keys to a folder or address. Names from MakeTempFilePath
 * are what the sweep looks for, but type and lock decide as well whether a file goes. Most cases
 * call the helpers directly on a throwaway folder; one runs the real program under strace while a
 * second thread sweeps its store.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/web/FileBodyHandler.h"
#include "loading/FileKeyPaths.h"
#include "loading/StoredFiles.h"
#include "support/LoadingTestSupport.h"
#include "support/TestWorld.h"

namespace {

using namespace Scripts::FileLoaders;

// A file that cannot be opened reads as empty text, so comparing with non-empty text also proves
// that the file exists.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

TEST(TempFileNames, AreFreshAndOnlyOurOwnFormMatches) {
  TempDir folder;
  const auto first = MakeTempFilePath(folder.path());
  const auto second = MakeTempFilePath(folder.path());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), folder.path());
  EXPECT_TRUE(IsTempFileName(first.filename().string()));
  // Near misses, among them a wrong extension, upper-case digits, 31 or 33 digits instead of 32,
  // and a leading letter outside the hex range.
  for (const char* other :
       {"notes.temp", "0123456789abcdef0123456789abcdef.tmp", "0123456789ABCDEF0123456789ABCDEF.temp",
        "0123456789abcdef0123456789abcde.temp", "0123456789abcdef0123456789abcdef0.temp",
        "x0123456789abcdef0123456789abcdef.temp", ".temp"})
    EXPECT_FALSE(IsTempFileName(other)) << other;
}

TEST(AbandonedTempFileSweep, TakesOnlyUnlockedRegularFilesOfOurForm) {
  TempDir folder;
  const auto abandoned = MakeTempFilePath(folder.path());
  // The stream is a temporary and closes at the end of the statement, so nothing holds this file
  // when the sweep runs.
  std::ofstream(abandoned) << "killed run";
  const auto live = MakeTempFilePath(folder.path());
  // Its name has the same form as the abandoned one, so only the lock of the open writer can save
  // it.
  engine::FileBodyHandler writer(live);
  writer.Open();
  const auto folderWithTheForm = MakeTempFilePath(folder.path());
  // An empty directory could be deleted as easily as a file, so the sweep must look at the type
  // and not only at the name.
  std::filesystem::create_directory(folderWithTheForm);
  const auto foreign = folder.path() / "notes.temp";
  std::ofstream(foreign) << "someone's notes";
  const auto outside = folder.path() / "outside.bin";
  std::ofstream(outside) << "outside";
  // The link has the right name and points to a regular file: a type check that followed links
  // would take it for one.
  const auto link = MakeTempFilePath(folder.path());
  std::filesystem::create_symlink(outside, link);

  RemoveAbandonedTempFiles(folder.path());

  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_TRUE(std::filesystem::exists(live)) << "a file being written must survive the sweep";
  EXPECT_TRUE(std::filesystem::is_directory(folderWithTheForm));
  EXPECT_EQ(ReadText(foreign), "someone's notes");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadText(outside), "outside");
  // Finished only after the checks, so that the writer was still open during the sweep.
  writer.Finish();
}

// An install into the same folder sweeps it as it begins. However long a writer takes to lock its new file,
// no sweep may take that file: here each of the install's flock(2) calls waits 300 ms while the folder is
// swept every millisecond.
TEST(AbandonedTempFileSweep, NeverTakesTheFileOfAnInstallThatIsSlowToLockIt) {
  if (const auto why = loading_test::WhyNoStraceInject()) GTEST_SKIP() << *why;
  TempDir root;
  loading_test::WriteRandomFile(root.path() / "assets/addon.bin", 1024 * 1024);
  const auto store = root.path() / "store";
  std::filesystem::create_directories(store);
  // Leak detection is off because the leak sanitizer cannot work in a process that strace is
  // tracing.
  loading_test::ChildProcess install({"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-o", "/dev/null",
                                      "-e", "trace=flock", "-e", "inject=flock:delay_enter=300000",
                                      loading_test::ApplicationBinary().string(), "--install", "addon.bin", "--assets",
                                      (root.path() / "assets").string(), "--data-dir", store.string()});
  ASSERT_TRUE(install.IsStarted());
  std::atomic<bool> ended{false};
  // Between here and the join no ASSERT may return early: destroying a thread that is still
  // joinable ends the whole test program.
  std::thread sweeper([&] {
    while (!ended.load()) {
      RemoveAbandonedTempFiles(store);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::string output = install.ReadAll(std::chrono::seconds(60));
  const int exitCode = install.Wait();
  // Set only once the install has exited, so the sweeps cover its whole run, including each
  // delayed lock.
  ended.store(true);
  sweeper.join();

  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(loading_test::SameContents(root.path() / "assets/addon.bin", store / "addon.bin"));
}

TEST(AbandonedTempFileSweep, IsHarmlessOnAMissingFolder) {
  TempDir folder;
  // Neither throws nor creates the folder it was given.
  RemoveAbandonedTempFiles(folder.path() / "missing");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(MoveIntoPlace, NeverReplacesAnExistingFile) {
  TempDir folder;
  const auto temp = folder.path() / "a.temp";
  const auto destination = folder.path() / "addon.bin";
  std::ofstream(temp) << "new";
  EXPECT_TRUE(MoveIntoPlaceIfAbsent(temp, destination));
  EXPECT_EQ(ReadText(destination), "new");
  EXPECT_FALSE(std::filesystem::exists(temp));

  // The first move used up the temporary file, so a new one is written. A refused move returns
  // false and leaves that file where it was, still for the caller to deal with.
  std::ofstream(temp) << "newer";
  EXPECT_FALSE(MoveIntoPlaceIfAbsent(temp, destination));
  EXPECT_EQ(ReadText(destination), "new");
  EXPECT_EQ(ReadText(temp), "newer");
}

TEST(FileKeyLocations, JoinFoldersAndEncodeAddressSegments) {
  struct Case {
    std::string root, key, location;
  };
  // Folder roots keep the key as it is, while address roots encode each segment: "my
  // castle#2.addon" becomes "my%20castle%232.addon" and the slash before it stays. A root ending
  // in a slash gets no second one, a leading "./" is dropped, and the scheme is recognised in
  // upper case too.
  for (const auto& [root, key, location] :
       {Case{"/opt/app/packaged", "maps/castle.addon", "/opt/app/packaged/maps/castle.addon"},
        Case{"http://127.0.0.1:8080/files", "maps/my castle#2.addon",
             "http://127.0.0.1:8080/files/maps/my%20castle%232.addon"},
        Case{"https://cdn.example/base/", "a.b", "https://cdn.example/base/a.b"},
        Case{"HTTP://host", "./x?y", "HTTP://host/x%3Fy"}})
    EXPECT_EQ(JoinFileKeyLocation(root, key), location) << key;
  EXPECT_THROW(JoinFileKeyLocation("http://host", "../secret"), std::invalid_argument);
  // Joining an absolute path with std::filesystem's own operator would discard "/data" and give
  // "/etc/passwd", so such a key must be refused.
  EXPECT_THROW(JoinFileKey("/data", "/etc/passwd"), std::invalid_argument);
}

}  // namespace
