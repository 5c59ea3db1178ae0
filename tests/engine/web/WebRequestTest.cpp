/*
 * Tests requests that copy local files into a body file, the body handler on its own, and the
 * errors both report. A transfer is set up with Get and a file body handler, started with Send and
 * polled through State; its code and error text are read once it is done. The body file carries a
 * lock from its opening until the handler is closed or the request released, and several tests
 * probe that lock. Sources and bodies live in a temporary folder for each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/web/HttpStatusText.h"
#include "engine/web/WebErrors.h"
#include "engine/web/WebRequest.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono_literals;

// The fixed seed gives the same bytes on each run, and their irregular content makes a lost,
// repeated or swapped chunk show up in a comparison. The temporary stream closes at the end of its
// statement, so the file is complete on return.
void WriteBytes(const std::filesystem::path& file, std::size_t size) {
  std::mt19937 random(3);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so tests that care whether a file exists
// ask the file system instead.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Polls as a main thread would, within a real-time bound.
bool WaitUntilDone(const engine::WebRequest& request) {
  // The steady clock keeps the bound right even if the system time is changed. An exception from
  // State passes through to the caller.
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (request.State() == engine::WebRequestState::InProgress) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class LocalTransferTest : public ::testing::Test {
 protected:
  std::filesystem::path Body() const { return folder.path() / "body.temp"; }
  // The handler has to be set before Send, which throws without one.
  std::unique_ptr<engine::WebRequest> Send(const std::string& location, bool removeOnAbort = true) {
    auto request = engine::WebRequest::Get(location);
    request->SetFileBodyHandler(engine::FileBodyHandler(Body(), removeOnAbort));
    request->Send();
    return request;
  }

  TempDir folder;
};

TEST_F(LocalTransferTest, CopiesPlainPathsAndFileAddressesWhole) {
  const auto source = folder.path() / "a file.bin";
  WriteBytes(source, 9 * 1024 * 1024 + 17);  // chunks of a few MiB and an odd tail
  // The same file is named twice: as a plain path with a space, and as an address in which %20
  // must be decoded back to that space.
  for (const std::string& location : {source.string(), "file://" + folder.path().string() + "/a%20file.bin"}) {
    // The previous round left its body here, and a transfer refuses a path that already exists.
    std::filesystem::remove(Body());
    const auto request = Send(location);
    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->ResponseCode(), 200) << location;
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(ReadBytes(Body()), ReadBytes(source));
  }
}

TEST_F(LocalTransferTest, EmptySourceGivesAnEmptyFile) {
  const auto source = folder.path() / "empty.bin";
  std::ofstream(source).close();
  const auto request = Send(source.string());
  ASSERT_TRUE(WaitUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  // Checked before the size, since a missing file would make file_size throw.
  EXPECT_TRUE(std::filesystem::exists(Body()));
  EXPECT_EQ(std::filesystem::file_size(Body()), 0u);
}

// A missing file, a folder and a path below a missing folder are answered as a web server would
// answer, with a code and a status line rather than an exception. No body may be left, since it
// could be mistaken for a finished download.
TEST_F(LocalTransferTest, MissingOrIrregularSourceAnswers404WithoutCreatingTheBody) {
  std::filesystem::create_directories(folder.path() / "a-folder");
  for (const auto& source : {folder.path() / "missing.bin", folder.path() / "a-folder", folder.path() / "missing/x"}) {
    const auto request = Send(source.string());
    ASSERT_TRUE(WaitUntilDone(*request));
    EXPECT_EQ(request->ResponseCode(), 404) << source;
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(std::filesystem::exists(Body()));
  }
}

TEST_F(LocalTransferTest, AbortEndsWithRequestAbortedAndRemovesTheBodyWhenAsked) {
  const auto source = folder.path() / "source.bin";
  WriteBytes(source, 4 * 1024 * 1024);
  for (const bool removeOnAbort : {true, false}) {
    std::filesystem::remove(Body());
    auto request = engine::WebRequest::Get(source.string());
    request->SetFileBodyHandler(engine::FileBodyHandler(Body(), removeOnAbort));
    // Asked before the worker starts, so the abort meets the copy however fast the machine copies.
    request->Abort();
    request->Send();
    ASSERT_TRUE(WaitUntilDone(*request));
    // An aborted transfer has no answer, so the code is 0 and only the error text tells what
    // happened.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Request aborted");
    if (removeOnAbort) {
      EXPECT_FALSE(std::filesystem::exists(Body()));
    }
  }
}

TEST_F(LocalTransferTest, ExistingBodyPathIsNeverReplacedAndTheFailureIsRaised) {
  const auto source = folder.path() / "source.bin";
  WriteBytes(source, 1000);
  std::ofstream(Body()) << "someone else's";
  const auto request = Send(source.string());
  const auto end = std::chrono::steady_clock::now() + 30s;
  bool raised = false;
  while (!raised && std::chrono::steady_clock::now() < end) {
    // State rethrows the transfer's failure on the polling thread. The loop is written out here
    // because WaitUntilDone would let that exception end the test. Reaching Done without one
    // leaves `raised` false and fails below.
    try {
      if (request->State() == engine::WebRequestState::Done) break;
    } catch (const std::system_error& error) {
      raised = true;
      EXPECT_EQ(error.code().value(), EEXIST);
    }
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(ReadBytes(Body()), "someone else's");
}

// Whether another process could take the file for one that a killed run left behind.
bool IsFreeToLock(const std::filesystem::path& file) {
  // A flock lock belongs to the open file description, so a second open conflicts with the
  // handler's even within this process, just as another process would. A missing file counts as
  // not free, so a true result also proves that the file exists.
  const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (other < 0) return false;
  // LOCK_NB makes the call fail at once instead of waiting for the holder. A lock won here is
  // given back by the close below.
  const bool free = ::flock(other, LOCK_EX | LOCK_NB) == 0;
  ::close(other);
  return free;
}

TEST_F(LocalTransferTest, BodyFileStaysLockedWhileItIsWrittenAndAfterItsFlush) {
  engine::FileBodyHandler handler(Body());
  handler.Open();
  EXPECT_FALSE(IsFreeToLock(Body()));
  handler.Finish();
  EXPECT_FALSE(IsFreeToLock(Body())) << "a finished file waits to be moved into place";
  handler.Close();
  EXPECT_TRUE(IsFreeToLock(Body()));
}

// Pieces of every size around the handler's 1 MiB block, some copied in the kernel between them, arrive
// whole and in order, and Size counts the held ones.
TEST_F(LocalTransferTest, PiecesOfAnySizeAreStoredWholeAndInOrder) {
  constexpr std::size_t kMiB = 1024 * 1024;
  const auto source = folder.path() / "source.bin";
  WriteBytes(source, 3 * kMiB + 7);
  const std::string bytes = ReadBytes(source);
  const int sourceDescriptor = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(sourceDescriptor, 0);
  engine::FileBodyHandler handler(Body());
  handler.Open();
  std::size_t offset = 0;
  const auto write = [&](std::size_t size) {
    handler.Write(bytes.data() + offset, size);
    offset += size;
  };
  const auto copy = [&](std::size_t size) {
    auto sourceOffset = static_cast<std::int64_t>(offset);
    // ASSERT returns from the enclosing function, here the lambda, which therefore must return
    // void.
    ASSERT_EQ(handler.CopyFrom(sourceDescriptor, &sourceOffset, size), static_cast<long>(size));
    offset += size;
  };
  // The first three pieces add up to 1 + 16384 + 1032190 = 1048575, one byte short of a block, and
  // the next ends one byte past it. The copy then meets a held byte, which has to reach the file
  // before the copied ones or the order breaks.
  write(1);
  write(16 * 1024);
  write(kMiB - 16 * 1024 - 2);  // one byte short of a block
  write(2);                     // crosses into the next
  copy(5);
  write(kMiB);  // a whole block from nothing held
  write(kMiB - 1);
  EXPECT_EQ(handler.Size(), offset);
  // The pieces so far make 3145733 bytes of 3145735, so just 2 remain, and Finish has to store
  // whatever is still held.
  write(bytes.size() - offset);
  handler.Finish();
  handler.Close();
  ::close(sourceDescriptor);
  EXPECT_EQ(handler.Size(), bytes.size());
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of 3 MiB.
  EXPECT_TRUE(ReadBytes(Body()) == bytes) << "the stored body differs from the pieces";
}

TEST_F(LocalTransferTest, FinishedTransferKeepsItsBodyLockedUntilTheRequestIsReleased) {
  const auto source = folder.path() / "source.bin";
  WriteBytes(source, 1000);
  const auto request = Send(source.string());
  ASSERT_TRUE(WaitUntilDone(*request));
  ASSERT_EQ(request->ResponseCode(), 200);
  // Being done is not enough to free the file: until Release, another process must not take the
  // body for an abandoned one.
  EXPECT_FALSE(IsFreeToLock(Body())) << "its owner has not moved it into place yet";
  request->Release();
  EXPECT_TRUE(IsFreeToLock(Body()));
}

TEST(WebRequestMisuse, RefusesOtherSchemesAndSendingWithoutHandlerOrTwice) {
  TempDir folder;
  // Get accepts the address; the scheme is refused only in Send. A missing handler is a different
  // error, a logic_error, and a second Send is refused whether or not the first has finished.
  auto ftp = engine::WebRequest::Get("ftp://127.0.0.1/file");
  ftp->SetFileBodyHandler(engine::FileBodyHandler(folder.path() / "b"));
  EXPECT_THROW(ftp->Send(), engine::HttpRequestError);
  EXPECT_THROW(engine::WebRequest::Get("/x")->Send(), std::logic_error);

  const auto source = folder.path() / "s";
  std::ofstream(source) << "s";
  auto twice = engine::WebRequest::Get(source.string());
  twice->SetFileBodyHandler(engine::FileBodyHandler(folder.path() / "t"));
  twice->Send();
  EXPECT_THROW(twice->Send(), engine::HttpRequestError);
}

TEST(StorageErrors, HaveTheKindOfTheirErrno) {
  struct Case {
    int errnoValue;
    bool accessDenied;
    bool diskFull;
  };
  // A full disk and a used-up quota share one kind; missing rights and a read-only file system
  // share the other. EIO belongs to neither and stays a plain system_error. Whatever the kind, the
  // errno value and the path must survive.
  for (const auto& [errnoValue, accessDenied, diskFull] :
       {Case{ENOSPC, false, true}, Case{EDQUOT, false, true}, Case{EACCES, true, false}, Case{EPERM, true, false},
        Case{EROFS, true, false}, Case{EIO, false, false}}) {
    try {
      engine::ThrowStorageError(errnoValue, "Cannot write", "/data/x.temp");
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), errnoValue);
      EXPECT_EQ(dynamic_cast<const engine::AccessDeniedError*>(&error) != nullptr, accessDenied) << errnoValue;
      EXPECT_EQ(std::string_view(error.what()).find("Disk full.") != std::string_view::npos, diskFull) << errnoValue;
      EXPECT_NE(std::string_view(error.what()).find("/data/x.temp"), std::string_view::npos);
    }
  }
}

TEST(HttpErrorText, UsesTheServersReasonOrTheStandardOne) {
  EXPECT_EQ(engine::HttpErrorText(404), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(engine::HttpErrorText(502), "HTTP/1.1 502 Bad Gateway");
  // A reason given by the server wins over the standard phrase. Without one the phrase comes from
  // the code, and for 404 it equals the error text of a local transfer whose source is missing.
  EXPECT_EQ(engine::HttpErrorText(418, "I'm a teapot"), "HTTP/1.1 418 I'm a teapot");
}

}  // namespace
