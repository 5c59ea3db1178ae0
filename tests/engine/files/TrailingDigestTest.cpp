#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/files/Sha256.h"
#include "engine/files/TrailingDigest.h"
#include "support/NameOfRow.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

// A file written in pieces while it is digested: what the writer says it stored, in those steps.
struct TrailingRow {
  const char* name;
  std::vector<std::size_t> pieces;
};

void PrintTo(const TrailingRow& row, std::ostream* stream) { *stream << row.name; }

class TrailingDigestOfPieces : public ::testing::TestWithParam<TrailingRow> {};

TEST_P(TrailingDigestOfPieces, IsTheDigestOfTheWholeFile) {
  test::ScratchDirectory folder;
  const int descriptor = ::open((folder / "file").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(descriptor, 0);
  std::string written;
  {
    TrailingDigest digest(descriptor);
    for (std::size_t piece : GetParam().pieces) {
      // Past the digest's own read size, and across the hash's blocks.
      const std::string bytes(piece, static_cast<char>('a' + written.size() % 26));
      ASSERT_EQ(::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(written.size())),
                static_cast<ssize_t>(bytes.size()));
      written += bytes;
      digest.Stored(written.size());
    }
    Sha256 whole;
    whole.Update(written);
    EXPECT_EQ(digest.Finish(written.size()), (FileDigest{written.size(), whole.FinishHex()}));
  }
  ::close(descriptor);
}

INSTANTIATE_TEST_SUITE_P(Rows, TrailingDigestOfPieces,
                         ::testing::Values(TrailingRow{"Nothing", {}}, TrailingRow{"OneByte", {1}},
                                           TrailingRow{"UnevenPieces", {3, 70000, 1, 64}},
                                           TrailingRow{"LargerThanOneRead", {3 * 1024 * 1024 + 17}}),
                         NameOfRow{});

TEST(TrailingDigestOfACutFile, FailsInsteadOfDigestingLess) {
  test::ScratchDirectory folder;
  const int descriptor = ::open((folder / "file").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::pwrite(descriptor, "abc", 3, 0), 3);
  {
    TrailingDigest digest(descriptor);
    // The writer says more than the file holds: someone else cut it.
    EXPECT_THROW(digest.Finish(10), std::system_error);
  }
  ::close(descriptor);
}

}  // namespace
}  // namespace engine
