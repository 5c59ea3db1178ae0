// Paths under a content folder: what they reach, and which are refused because they lead out of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// Makes the parent folders as needed, so a row can write to a folder that does not exist yet. The
// text is the file's own name. The stream is a temporary and closes at the end of the statement,
// so the file is complete on return.
void Write(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << file.filename().string();
}

// A row has one of three outcomes: a file reached, a path that resolves though its file is
// missing, or a refusal. With a refusal, `reaches` is not looked at.
struct FolderRow {
  const char* name;
  // Makes the folder's files; `outside` is a folder beside it.
  std::function<void(const std::filesystem::path& root, const std::filesystem::path& outside)> prepare;
  std::string relative;
  // The file the path must reach, under the folder; none, the path names a missing file.
  std::optional<std::string> reaches;
  std::vector<std::string> refusal;  // in the error, in this order; empty, the path resolves
};

void PrintTo(const FolderRow& row, std::ostream* stream) { *stream << row.name; }

class ContentFolderTable : public ::testing::TestWithParam<FolderRow> {};

TEST_P(ContentFolderTable, ReachesTheFileInsideOrRefusesWhatLeadsOut) {
  const FolderRow& row = GetParam();
  TempDir dir;
  // Made canonical because the system's temporary folder may itself lie behind a link; the exact
  // path comparison below could then fail over spelling alone. The two folders are siblings, so
  // `../outside` climbs from the content folder straight into the other one.
  const auto root = std::filesystem::canonical(dir.path()) / "content";
  const auto outside = std::filesystem::canonical(dir.path()) / "outside";
  std::filesystem::create_directories(root);
  std::filesystem::create_directories(outside);
  row.prepare(root, outside);
  const engine::ContentFolder folder(root);

  // Stands for success. Any refusal replaces it, which lets one variable serve both kinds of row.
  std::string message = "(resolved)";
  std::filesystem::path resolved;
  try {
    resolved = folder.Resolve(row.relative);
  } catch (const engine::ContentError& error) {
    message = error.what();
  }

  if (row.refusal.empty()) {
    // Stops the test here on an unexpected refusal, since `resolved` would be empty and the
    // comparisons below meaningless.
    ASSERT_EQ(message, "(resolved)");
    if (row.reaches) {
      // Compares the files on disk and not the spelling, so a path through a link and the path of
      // its target both pass.
      EXPECT_TRUE(std::filesystem::equivalent(resolved, root / *row.reaches)) << resolved;
    } else {
      // A missing file is no error at this stage: the path comes back as the folder joined with
      // what was asked for.
      EXPECT_EQ(resolved, root / row.relative);
      EXPECT_FALSE(std::filesystem::exists(resolved));
    }
  }
  // Each search starts after the previous match, so the parts must follow one another. For a link
  // leading out, the target's name has to come after \"(to \", and not just anywhere in the
  // message. A part that is not found leaves the start where it was, and the later parts are still
  // checked.
  std::size_t from = 0;
  for (const auto& part : row.refusal) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    if (at != std::string::npos) from = at + part.size();
  }
}

// The first five rows must resolve and the last five must be refused. Links are judged by where
// they lead and not by being links: both a relative and an absolute one may point back inside.
// AbsolutePath needs no files: joining a folder with an absolute path in std::filesystem gives the
// absolute path alone, so the join does not keep it inside.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentFolderTable,
    ::testing::Values(FolderRow{"PlainFile",
                                [](const auto& root, const auto&) { Write(root / "templates/A.json"); },
                                "templates/A.json",
                                "templates/A.json",
                                {}},
                      FolderRow{"RelativeLinkInside",
                                [](const auto& root, const auto&) {
                                  Write(root / "templates/A.json");
                                  std::filesystem::create_directories(root / "sprites");
                                  // A relative link is read from the folder that holds it: from
                                  // `sprites`, `../templates/A.json` is the file written above.
                                  // Read from the content folder itself, it would seem to lead
                                  // out.
                                  std::filesystem::create_symlink("../templates/A.json", root / "sprites/B.json");
                                },
                                "sprites/B.json",
                                "templates/A.json",
                                {}},
                      FolderRow{"AbsoluteLinkBackInside",
                                [](const auto& root, const auto&) {
                                  Write(root / "templates/A.json");
                                  std::filesystem::create_symlink(root / "templates/A.json", root / "templates/B.json");
                                },
                                "templates/B.json",
                                "templates/A.json",
                                {}},
                      FolderRow{"ClimbingBackInside",
                                [](const auto& root, const auto&) {
                                  Write(root / "templates/A.json");
                                  // The folder must exist for the path to work on disk as written:
                                  // POSIX enters `sprites` before it climbs out again.
                                  std::filesystem::create_directories(root / "sprites");
                                },
                                "sprites/../templates/A.json",
                                "templates/A.json",
                                {}},
                      FolderRow{"MissingFile",
                                [](const auto& root, const auto&) { Write(root / "templates/A.json"); },
                                "templates/None.json",
                                std::nullopt,
                                {}},
                      FolderRow{
                          "LinkOut",
                          [](const auto& root, const auto& outside) {
                            Write(outside / "Elsewhere.json");
                            // Write made folders only on the outside, and creating a link does not
                            // make its parent folder.
                            std::filesystem::create_directories(root / "templates");
                            std::filesystem::create_symlink(outside / "Elsewhere.json", root / "templates/Out.json");
                          },
                          "templates/Out.json",
                          std::nullopt,
                          {"templates/Out.json: at /: a link leads out of the content folder (to ", "Elsewhere.json"}},
                      FolderRow{"RelativeLinkClimbingOut",
                                [](const auto& root, const auto& outside) {
                                  Write(outside / "Elsewhere.json");
                                  std::filesystem::create_directories(root / "templates");
                                  // Two steps up from `templates` is the folder holding both
                                  // siblings, so this leads to the file just written. The path
                                  // asked for has no `..` in it; the climb is in the link alone.
                                  std::filesystem::create_symlink("../../outside/Elsewhere.json",
                                                                  root / "templates/Out.json");
                                },
                                "templates/Out.json",
                                std::nullopt,
                                {"a link leads out of the content folder (to ", "outside/Elsewhere.json"}},
                      FolderRow{"FolderLinkOutToAMissingFile",
                                [](const auto& root, const auto& outside) {
                                  // Here `templates` itself is the link, and the file asked for
                                  // does not exist. The path must still be refused, not passed on
                                  // as a missing file, so the links in its leading folders have to
                                  // be followed even when the end is missing.
                                  std::filesystem::create_directory_symlink(outside, root / "templates");
                                },
                                "templates/None.json",
                                std::nullopt,
                                {"a link leads out of the content folder (to ", "outside/None.json"}},
                      FolderRow{"AbsolutePath",
                                [](const auto&, const auto&) {},
                                "/etc/passwd",
                                std::nullopt,
                                {"/etc/passwd: at /: the file is outside the content folder (/etc/passwd)"}},
                      FolderRow{"ClimbingOut",
                                [](const auto&, const auto& outside) { Write(outside / "Elsewhere.json"); },
                                "../outside/Elsewhere.json",
                                std::nullopt,
                                {"the file is outside the content folder (", "outside/Elsewhere.json)"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ContentFolderTest, AFileFoundInsideIsLookedUpOnce) {
  TempDir dir;
  const auto root = std::filesystem::canonical(dir.path()) / "content";
  Write(root / "templates/A.json");
  // Lies beside the content folder, so a link to it is one that a first lookup refuses.
  Write(dir.path() / "Elsewhere.json");
  const engine::ContentFolder folder(root);
  const auto first = folder.Resolve("templates/A.json");

  // Were it looked up again, the link would now be refused.
  std::filesystem::remove(root / "templates/A.json");
  // The file had to be removed first, because create_symlink fails when the name is taken.
  std::filesystem::create_symlink(dir.path() / "Elsewhere.json", root / "templates/A.json");

  // The same path back shows that the folder object remembers what it resolved. A caller who
  // changes files under a living ContentFolder must therefore not expect a path it has already
  // resolved to be checked anew.
  EXPECT_EQ(folder.Resolve("templates/A.json"), first);
}

TEST(ContentFolderTest, AFolderThatIsNotThereIsNamedWhenAFileIsResolved) {
  TempDir dir;
  // Stands outside the `try`: creating the object for a missing folder must not throw, and the
  // error belongs to the first Resolve.
  const engine::ContentFolder folder(dir.path() / "none");

  try {
    folder.Resolve("scene.json");
    FAIL() << "resolved under a folder that is not there";
  } catch (const engine::ContentError& error) {
    // The message starts with the file asked for and then names the folder, so it shows what was
    // wanted and what is really missing. Its last words are the system's own text for a missing
    // path on POSIX.
    EXPECT_NE(std::string(error.what())
                  .find("scene.json: at /: the content folder " + (dir.path() / "none").string() +
                        " cannot be used: No such file or directory"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace core_test
