/*
 * Checks SHA-256 digests along three routes that must agree: bytes hashed in one call, bytes
 * hashed in small pieces, and bytes read back from a file. Rows share no state, as each run makes
 * its own hashes and scratch folder. Two further tests cover which text counts as a digest and
 * which paths are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/RegularFile.h"
#include "engine/files/Sha256.h"
#include "support/NameOfRow.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

struct DigestRow {
  const char* name;
  std::string bytes;
  const char* sha256;  // published test vectors
};

class Sha256Digest : public ::testing::TestWithParam<DigestRow> {};

TEST_P(Sha256Digest, MatchesWholePiecewiseAndFromAFile) {
  const DigestRow& row = GetParam();
  Sha256 whole;
  whole.Update(row.bytes);
  EXPECT_EQ(whole.FinishHex(), row.sha256);

  // Uneven pieces cross the hash's 64-byte blocks; a finished hash starts again from nothing.
  Sha256 pieces;
  pieces.Update("stale");
  (void)pieces.FinishHex();
  // The empty row makes no Update call here, so its digest comes from finishing alone. The 56-byte
  // row goes in as eight full pieces, and the million bytes end in a piece of one byte, since
  // 142857 * 7 = 999999.
  for (std::size_t at = 0; at < row.bytes.size(); at += 7) pieces.Update(row.bytes.substr(at, 7));
  EXPECT_EQ(pieces.FinishHex(), row.sha256);

  test::ScratchDirectory folder;
  test::WriteFile(folder / "file", row.bytes);
  const FileDigest digest = DigestOfFile(folder / "file");
  EXPECT_EQ(digest, (FileDigest{row.bytes.size(), row.sha256}));
  EXPECT_TRUE(IsSha256Hex(digest.sha256));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha256Digest,
    ::testing::Values(DigestRow{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      DigestRow{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      DigestRow{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      DigestRow{"MillionAs", std::string(1000000, 'a'),
                                "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    NameOfRow{});

TEST(Sha256Text, TellsADigestFromAnythingElse) {
  EXPECT_TRUE(IsSha256Hex(std::string(64, 'a')));
  EXPECT_FALSE(IsSha256Hex(std::string(63, 'a')));
  EXPECT_FALSE(IsSha256Hex(std::string(64, 'A')));
  // The wrong character stands last, so a check that stops early would accept this text.
  EXPECT_FALSE(IsSha256Hex(std::string(63, 'a') + "g"));
}

TEST(Sha256File, RefusesWhatIsNotARegularFile) {
  test::ScratchDirectory folder;
  EXPECT_THROW(DigestOfFile(folder.Path()), FileAccessError);
  EXPECT_THROW(DigestOfFile(folder / "missing"), FileAccessError);
}

}  // namespace
}  // namespace engine
