/*
 * Fetches pictures through PictureCache from a real nginx and checks what it gives, what it keeps
 * on disk and what it logs. ServePng puts a picture in the tree and returns the path and digest an
 * index would name; a test passes that to Fetch, often after changing the file, the digest or the
 * server. Stopping nginx shows whether a picture came from the cache folder. The tests cover reuse
 * across starts, repair of a damaged copy, refusal of wrong pictures, and removal of the least
 * recently given.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalog/remote/PictureCache.h"
#include "engine/diagnostics/Log.h"
#include "support/NameOfRow.h"
#include "support/NginxServer.h"
#include "support/PngHeader.h"
#include "support/PublishedTree.h"
#include "support/TestFiles.h"

namespace {

using loading_test::NginxServer;

constexpr engine::Seconds kTimeout{20};

// A published tree served by nginx, a data folder, and the pictures the tree holds as an index names them.
class PictureCacheTest : public ::testing::Test {
 public:
  // The server starts on an empty tree; pictures are added later, which works because nginx reads
  // files when they are asked for.
  void SetUp() override {
    nginx = std::make_unique<NginxServer>(tree.path());
    if (nginx->problem()) GTEST_SKIP() << *nginx->problem();
  }

  // Returns a value, which tests take before nginx->Stop() and go on using afterwards.
  CatalogAddress Address() const { return {nginx->Address(), publisher.PublicKey()}; }

  // A PNG of `side` × `side` at pictures/<name>.png, named with its true size and digest.
  PublishedPicture ServePng(const std::string& name, std::uint32_t side) {
    const std::string path = "pictures/" + name + ".png";
    std::filesystem::create_directories(tree.path() / "pictures");
    WritePngHeader(tree.path() / path, side, side);
    // The digest is taken from the file just written, so the result is right as returned. Rows
    // that need a mismatch change their own copy.
    return {path, engine::DigestOfFile(tree.path() / path)};
  }

  // What the cache's folder holds, by name.
  std::vector<std::string> Held(const PictureCache& cache) const {
    // The order is whatever the file system gives, so callers look at the number of names, not
    // their places. The iterator throws when the cache folder does not exist.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache.folder()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // Declared before `nginx` and so destroyed after it: the folder outlives the server that reads
  // from it.
  TempDir tree;
  TempDir data;
  catalog_test::TestPublisher publisher;
  std::unique_ptr<NginxServer> nginx;
  engine::LogCapture log;
};

TEST_F(PictureCacheTest, APictureFetchedOnceIsGivenOnTheNextStartWithNoServer) {
  const auto icon = ServePng("icon", 48);
  // A cache object made for this one call; the second Fetch uses another, so the picture can reach
  // it only through the data folder.
  const auto fetched = PictureCache(data.path()).Fetch(Address(), icon, kTimeout);
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(engine::test::ReadFile(*fetched), engine::test::ReadFile(tree.path() / icon.path));
  EXPECT_EQ(fetched->parent_path(), data.path() / "catalog" / "pictures");

  const auto address = Address();
  nginx->Stop();
  const auto again = PictureCache(data.path()).Fetch(address, icon, kTimeout);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(engine::test::ReadFile(*again), engine::test::ReadFile(tree.path() / icon.path));
  // With nginx stopped, a try at the server would have logged an error. None shows that the kept
  // copy was enough.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PictureCacheTest, AKeptPictureDamagedOnDiskIsFetchedAgain) {
  const auto icon = ServePng("icon", 48);
  const PictureCache cache(data.path());
  const auto fetched = cache.Fetch(Address(), icon, kTimeout);
  ASSERT_TRUE(fetched.has_value());
  // Flips a byte of the kept file itself, since Fetch returns its path. The size stays the same,
  // so looking at the size alone would miss the damage.
  loading_test::FlipByte(*fetched, 20);

  const auto again = cache.Fetch(Address(), icon, kTimeout);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(engine::test::ReadFile(*again), engine::test::ReadFile(tree.path() / icon.path));
}

// A picture the server gives that is not the one the index names, or no picture to decode.
struct RefusedRow {
  const char* name;
  // Serves the picture in the tree and gives what the index names.
  std::function<PublishedPicture(PictureCacheTest&)> serve;
  std::string expectedWhy;
};

void PrintTo(const RefusedRow& row, std::ostream* stream) { *stream << row.name; }

class RefusedTable : public PictureCacheTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedTable, IsNotGivenNorKeptWithOneLine) {
  const auto picture = GetParam().serve(*this);
  const PictureCache cache(data.path());

  EXPECT_FALSE(cache.Fetch(Address(), picture, kTimeout).has_value());
  // Covers a partly written or refused download as well: no file of any name may stay in the
  // folder.
  EXPECT_TRUE(Held(cache).empty()) << ::testing::PrintToString(Held(cache));
  // An ASSERT because the messages below read the first log entry, which must exist.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, picture.path)) << log.Entries().front().message;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().expectedWhy)) << log.Entries().front().message;
}

// Each row is wrong in one respect, so the reason in the log tells which check refused it.
// TooLargeToDecode has a true digest and is refused for its side of 60000.
INSTANTIATE_TEST_SUITE_P(
    PictureCache, RefusedTable,
    ::testing::Values(RefusedRow{"AnotherDigest",
                                 [](PictureCacheTest& test) {
                                   auto picture = test.ServePng("icon", 48);
                                   // Changes the first digit whatever it was: '0' becomes '1' and
                                   // anything else becomes '0'. The size stays true.
                                   picture.digest.sha256[0] = picture.digest.sha256[0] == '0' ? '1' : '0';
                                   return picture;
                                 },
                                 "SHA-256"},
                      RefusedRow{"LongerThanNamed",
                                 [](PictureCacheTest& test) {
                                   auto picture = test.ServePng("icon", 48);
                                   // The server now sends one byte more than the index names, as
                                   // for a 100-byte file named as 99.
                                   picture.digest.size -= 1;
                                   return picture;
                                 },
                                 "bytes where the index names"},
                      RefusedRow{"NoPng",
                                 [](PictureCacheTest& test) {
                                   std::filesystem::create_directories(test.tree.path() / "pictures");
                                   engine::test::WriteFile(test.tree.path() / "pictures/icon.png",
                                                           "GIF89a, a picture of another kind");
                                   // Size and SHA-256 are those of the file served, so nothing but
                                   // its not being a PNG can refuse it.
                                   return PublishedPicture{
                                       "pictures/icon.png",
                                       engine::DigestOfFile(test.tree.path() / "pictures/icon.png")};
                                 },
                                 "PNG"},
                      RefusedRow{"TooLargeToDecode",
                                 [](PictureCacheTest& test) { return test.ServePng("icon", 60000); }, "60000"},
                      RefusedRow{"NotOnTheServer",
                                 [](PictureCacheTest& test) {
                                   auto picture = test.ServePng("icon", 48);
                                   // Removed after its digest was taken, so the index still names
                                   // a picture that the server answers with 404.
                                   std::filesystem::remove(test.tree.path() / picture.path);
                                   return picture;
                                 },
                                 "404"}),
    NameOfRow{});

TEST_F(PictureCacheTest, TheBoundRemovesTheLeastRecentlyGiven) {
  // Different sides give the three files different content, hence different digests, at the same
  // length.
  const auto first = ServePng("first", 1);
  const auto second = ServePng("second", 2);
  const auto third = ServePng("third", 3);
  // Room for two of the three, which are of one size.
  const PictureCache cache(data.path(), first.digest.size * 2);
  // With pictures of size S the bound is 2S. First and second fill it, first is given again, and
  // third would make 3S, so second goes and first and third stay.
  ASSERT_TRUE(cache.Fetch(Address(), first, kTimeout));
  ASSERT_TRUE(cache.Fetch(Address(), second, kTimeout));
  ASSERT_TRUE(cache.Fetch(Address(), first, kTimeout));  // given again: now the second is the least recent
  ASSERT_TRUE(cache.Fetch(Address(), third, kTimeout));
  EXPECT_EQ(Held(cache).size(), 2u);

  const auto address = Address();
  nginx->Stop();
  // The fetches above do not count towards the single error line expected below.
  log.Clear();
  EXPECT_TRUE(cache.Fetch(address, first, kTimeout));
  EXPECT_TRUE(cache.Fetch(address, third, kTimeout));
  // Second has to come from the server again, which is gone, so this call gives nothing and logs
  // the one line.
  EXPECT_FALSE(cache.Fetch(address, second, kTimeout));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PictureCacheTest, AServerGoneGivesNothingWithOneLineAndIsAskedAgainNextTime) {
  const auto icon = ServePng("icon", 48);
  const auto address = Address();
  nginx->Stop();
  const PictureCache cache(data.path());

  EXPECT_FALSE(cache.Fetch(address, icon, kTimeout).has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, icon.path));

  // Another server on the same tree, with an address of its own. The cache object is the one that
  // failed before, so this shows that a failure is not remembered against the picture.
  const NginxServer back(tree.path());
  ASSERT_FALSE(back.problem().has_value()) << *back.problem();
  const auto fetched = cache.Fetch({back.Address(), publisher.PublicKey()}, icon, kTimeout);
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(engine::test::ReadFile(*fetched), engine::test::ReadFile(tree.path() / icon.path));
}

}  // namespace
