// tools/publish_catalog.py run as a publisher runs it, its trees read back as the app reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "catalog/published/PublishedIndex.h"
#include "engine/files/RegularFile.h"
#include "support/NameOfRow.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace {

#ifdef ADDON_PUBLISH_PYTHON

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Pictures come from the shipped content because the publisher refuses a picture that is no PNG,
// as the PictureNotPng row shows.
const fs::path kSprites = fs::path(ADDON_SOURCE_CONTENT_DIR) / "sprites/addons";

// What one run left: `status` is the exit code, or -1 when the command did not exit normally, and
// `errors` is all it wrote to stderr.
struct PublisherRun {
  int status;
  std::string errors;
};

// Goes through the shell, so `arguments` is pasted in as it stands and callers must quote the
// paths in it. Standard output is dropped. `folder` must exist before the call, as the shell opens
// stderr.txt there before it starts the program.
PublisherRun Publisher(const fs::path& folder, const std::string& arguments) {
  const fs::path errors = folder / "stderr.txt";
  const std::string command = ShellQuoted(ADDON_PUBLISH_PYTHON) + " " + ShellQuoted(ADDON_PUBLISH_TOOL) + " " +
                              arguments + " >/dev/null 2>" + ShellQuoted(errors.string());
  const int status = std::system(command.c_str());
  // std::system gives a wait status and not an exit code: on Linux an exit code of 1 arrives as
  // 256. The macros take it apart, and a failed std::system call (-1) also ends as -1 here. The
  // error text is overwritten by the next run in the same folder, so it is read at once.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileText(errors)};
}

// A publisher's folder of two add-ons, and a key pair beside it.
class PublisherFolder {
 public:
  // Lays out the sources and makes the key pair, but publishes nothing, so a test can still edit
  // the entries.
  PublisherFolder() {
    fs::create_directories(Source() / "castle");
    fs::copy_file(kSprites / "castle/icon.png", Source() / "castle/icon.png");
    fs::copy_file(kSprites / "castle/screenshot1.png", Source() / "castle/1.png");
    fs::copy_file(kSprites / "castle/screenshot2.png", Source() / "castle/2.png");
    fs::copy_file(kSprites / "lava_leap/icon.png", Source() / "lava-icon.png");
    engine::test::WriteFile(Source() / "castle.zip", std::string(3000, 'c'));
    engine::test::WriteFile(Source() / "lava.zip", "lava leap's file");
    // nlohmann::json turns a braced list into an object when its elements are all pairs that begin
    // with a string. `Name` therefore becomes an object, while the two plain strings of
    // `Screenshots` stay an array.
    castle = {{"FileKey", "addons/castle.zip"},
              {"File", "castle.zip"},
              {"Versions", "3.2.x\n3.4.x"},
              {"Name", {{"en", "Castle"}, {"ru", "Замок"}}},
              {"Description", {{"en", "Walls.\nTowers."}}},
              {"Icon", "castle/icon.png"},
              {"Screenshots", {"castle/1.png", "castle/2.png"}}};
    // Leaves out Versions, Description and Screenshots, so that a plain Publish() also covers an
    // entry without them.
    lava = {{"FileKey", "games/lava.zip"}, {"File", "lava.zip"}, {"Name", {{"en", "Lava"}}}, {"Icon", "lava-icon.png"}};
    const PublisherRun made = Publisher(_folder.Path(), "make-key " + ShellQuoted((_folder / "publisher").string()));
    // A constructor cannot use gtest's ASSERT macros, which return from the function, so a failed
    // setup is thrown and fails the test that built the folder.
    if (made.status != 0) throw std::runtime_error("make-key failed: " + made.errors);
  }

  fs::path Source() const { return _folder / "source"; }
  // Not created by the constructor: its absence after a refused run is how the table below sees
  // that nothing was published.
  fs::path Tree() const { return _folder / "tree"; }
  fs::path Folder() const { return _folder.Path(); }

  // Writes the add-ons' .json files (castle first by name) and publishes them as `version`.
  PublisherRun Publish(bool withLava = true) {
    // Written anew from the members on each call, so an edit of `castle`, `lava` or `version`
    // takes effect at the next Publish().
    engine::test::WriteFile(Source() / "1-castle.json", castle.dump());
    // A 2-lava.json left by an earlier call would still be in the source folder, so leaving lava
    // out means removing it. fs::remove accepts a file that does not exist.
    if (withLava)
      engine::test::WriteFile(Source() / "2-lava.json", lava.dump());
    else
      fs::remove(Source() / "2-lava.json");
    // The date is fixed, so that two runs with the same entries and version have the same input.
    return Publisher(Folder(), "publish --key " + ShellQuoted((_folder / "publisher.key").string()) + " --source " +
                                   ShellQuoted(Source().string()) + " --out " + ShellQuoted(Tree().string()) +
                                   " --version " + version + " --date 2027-01-02");
  }

  // Checks the index against publisher.pub while Publish() signs with publisher.key, so a reading
  // that succeeds also shows that the two halves belong together.
  PublishedIndexReading Read() const {
    return ReadPublishedIndex(ReadFileText(Tree() / kPublishedIndexName),
                              ReadCatalogPublicKeyFile(_folder / "publisher.pub"));
  }

  // Public so that tests and table rows can change them between construction and Publish().
  Json castle;
  Json lava;
  std::string version = "2027.2";

 private:
  engine::test::ScratchDirectory _folder;
};

// Gives paths relative to `tree` with forward slashes. Folders are left out, so an empty one goes
// unnoticed here. The sort is needed because directory iteration has no set order.
std::vector<std::string> FilesBelow(const fs::path& tree) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), tree).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Publisher, TreeIsReadBackWithTheEntriesAsWrittenAndTheirBytes) {
  PublisherFolder publisher;
  const PublisherRun run = publisher.Publish();
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto reading = publisher.Read();
  ASSERT_TRUE(reading.index) << reading.whyRefused;
  const PublishedIndex& index = *reading.index;
  EXPECT_EQ(index.version, "2027.2");
  EXPECT_EQ(index.date, "2027-01-02");
  ASSERT_EQ(index.addons.size(), 2u);
  // Index 0 is castle because 1-castle.json sorts before 2-lava.json.
  const PublishedAddon& castle = index.addons[0];
  EXPECT_EQ(castle.fileKey, "addons/castle.zip");
  EXPECT_EQ(castle.file, engine::DigestOfFile(publisher.Source() / "castle.zip"));
  EXPECT_EQ(castle.versions, "3.2.x\n3.4.x");
  EXPECT_EQ(castle.names, (std::map<std::string, std::string>{{"en", "Castle"}, {"ru", "Замок"}}));
  EXPECT_EQ(castle.descriptions, (std::map<std::string, std::string>{{"en", "Walls.\nTowers."}}));
  ASSERT_TRUE(castle.icon);
  EXPECT_EQ(castle.icon->digest, engine::DigestOfFile(kSprites / "castle/icon.png"));
  ASSERT_EQ(castle.screenshots.size(), 2u);
  // The second screenshot is compared with its original under kSprites, which catches both a
  // changed order and changed bytes.
  EXPECT_EQ(castle.screenshots[1].digest, engine::DigestOfFile(kSprites / "castle/screenshot2.png"));
  EXPECT_EQ(index.addons[1].fileKey, "games/lava.zip");
  EXPECT_TRUE(index.addons[1].descriptions.empty());
  EXPECT_EQ(ReadFileText(publisher.Tree() / "games/lava.zip"), "lava leap's file");
  EXPECT_EQ(ReadFileText(publisher.Tree() / castle.screenshots[1].path),
            ReadFileText(kSprites / "castle/screenshot2.png"));
  // The list is exact, so a stray file in the tree fails the test. Picture paths are taken from
  // the index, and their places in the list follow the sort of FilesBelow, where a screenshot
  // comes before the icon of the same add-on.
  EXPECT_THAT(FilesBelow(publisher.Tree()),
              ::testing::ElementsAre("addons/castle.zip", "games/lava.zip", "index.signed", castle.screenshots[0].path,
                                     castle.screenshots[1].path, castle.icon->path, index.addons[1].icon->path));
}

TEST(Publisher, SameInputGivesTheSameIndexByteForByte) {
  PublisherFolder publisher;
  ASSERT_EQ(publisher.Publish().status, 0);
  const std::string first = ReadFileText(publisher.Tree() / kPublishedIndexName);
  // The second run must build the tree from nothing, so that an equal index cannot be the first
  // one left in place. The key pair stays, hence the signature has to repeat too.
  fs::remove_all(publisher.Tree());
  ASSERT_EQ(publisher.Publish().status, 0);
  EXPECT_EQ(ReadFileText(publisher.Tree() / kPublishedIndexName), first);
}

TEST(Publisher, RepublishingRemovesWhatTheNewIndexNoLongerNames) {
  PublisherFolder publisher;
  ASSERT_EQ(publisher.Publish().status, 0);
  // Put in after the first run and named by no index, so the next run has a file it must leave
  // alone.
  engine::test::WriteFile(publisher.Tree() / "notes.txt", "the tree's owner's own file");
  publisher.version = "2027.3";
  const PublisherRun run = publisher.Publish(false);
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto reading = publisher.Read();
  ASSERT_TRUE(reading.index) << reading.whyRefused;
  EXPECT_EQ(reading.index->version, "2027.3");
  ASSERT_EQ(reading.index->addons.size(), 1u);
  // The dropped entry's file, picture and emptied folders go; what no index named stays.
  EXPECT_FALSE(fs::exists(publisher.Tree() / "games"));
  // The picture folder carries the name of the entry's .json file, not its FileKey.
  EXPECT_FALSE(fs::exists(publisher.Tree() / "pictures/2-lava"));
  EXPECT_EQ(ReadFileText(publisher.Tree() / "notes.txt"), "the tree's owner's own file");
  EXPECT_EQ(engine::DigestOfFile(publisher.Tree() / "addons/castle.zip"), reading.index->addons[0].file);
}

TEST(Publisher, KeyPairIsPrivateAndItsPublicHalfVerifiesWhatItSigns) {
  PublisherFolder publisher;
  struct stat status {};
  ASSERT_EQ(::stat((publisher.Folder() / "publisher.key").c_str(), &status), 0);
  // The mask drops the file type bits of st_mode; 0600 lets the owner read and write and gives
  // group and others nothing.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(publisher.Publish().status, 0);
  EXPECT_TRUE(publisher.Read().index);
  // A second key pair under the same name would lose the first one's private half.
  const PublisherRun again =
      Publisher(publisher.Folder(), "make-key " + ShellQuoted((publisher.Folder() / "publisher").string()));
  EXPECT_NE(again.status, 0);
  EXPECT_THAT(again.errors, ::testing::HasSubstr("exists already"));
  // The tree was signed before the second make-key. Had publisher.pub been rewritten with another
  // key, this reading would fail.
  EXPECT_TRUE(publisher.Read().index) << "the key pair was replaced";
}

// One edit that turns the good folder into one the publisher must refuse.
struct RefusedSourceRow {
  const char* name;
  // Runs on a fresh folder before Publish(), and may change the entries, the version or the source
  // files.
  std::function<void(PublisherFolder&)> edit;
  const char* error;  // a part of what the publisher says
};

// gtest finds this by argument type; without it a failing row would be printed as raw bytes.
void PrintTo(const RefusedSourceRow& row, std::ostream* stream) { *stream << row.name; }

class PublisherRefuses : public ::testing::TestWithParam<RefusedSourceRow> {};

TEST_P(PublisherRefuses, WhatTheAppWouldAndPublishesNothing) {
  const RefusedSourceRow& row = GetParam();
  PublisherFolder publisher;
  row.edit(publisher);
  const PublisherRun run = publisher.Publish();
  // Exactly 1, so a command the shell could not find, which gives 127, does not pass as a refusal.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, ::testing::HasSubstr(row.error));
  EXPECT_FALSE(fs::exists(publisher.Tree()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PublisherRefuses,
    ::testing::Values(
        RefusedSourceRow{"NoEnglishName", [](PublisherFolder& p) { p.castle["Name"].erase("en"); }, "has no 'en' name"},
        RefusedSourceRow{"NameWithLineFeed", [](PublisherFolder& p) { p.castle["Name"]["ru"] = "За\nмок"; },
                         "1-castle: Name/ru: holds a control character"},
        RefusedSourceRow{"DescriptionWithTab", [](PublisherFolder& p) { p.castle["Description"]["en"] = "a\tb"; },
                         "holds a control character other than a line feed"},
        RefusedSourceRow{"AbsoluteFileKey", [](PublisherFolder& p) { p.lava["FileKey"] = "/games/lava.zip"; },
                         "2-lava: FileKey: '/games/lava.zip' is no relative path"},
        RefusedSourceRow{"ClimbingFileKey", [](PublisherFolder& p) { p.lava["FileKey"] = "games/../../lava.zip"; },
                         "is no relative path"},
        RefusedSourceRow{"SameFileKeyTwice", [](PublisherFolder& p) { p.lava["FileKey"] = "addons/castle.zip"; },
                         "addons/castle.zip is named twice"},
        RefusedSourceRow{"MissingFile", [](PublisherFolder& p) { p.lava["File"] = "gone.zip"; },
                         "gone.zip is not there"},
        RefusedSourceRow{"EmptyFile", [](PublisherFolder& p) { engine::test::WriteFile(p.Source() / "lava.zip", ""); },
                         "its file is 0 bytes"},
        RefusedSourceRow{"PictureNotPng",
                         [](PublisherFolder& p) {
                           // The name ends in .png but the bytes do not start a PNG, so the
                           // refusal has to come from the content.
                           engine::test::WriteFile(p.Source() / "castle/fake.png", "GIF89a not a png");
                           p.castle["Screenshots"].push_back("castle/fake.png");
                         },
                         "fake.png: is no PNG picture"},
        RefusedSourceRow{"VersionNotNumbers", [](PublisherFolder& p) { p.version = "2027.beta"; },
                         "is no catalog version"}),
    NameOfRow{});

#else

// Stands in when ADDON_PUBLISH_PYTHON is not defined, so the suite reports a skip with its reason
// instead of vanishing from the run.
TEST(Publisher, RunsHere) {
  GTEST_SKIP() << "no python3 of this machine imports PyNaCl (python3-nacl), so the publisher cannot run";
}

#endif

}  // namespace
