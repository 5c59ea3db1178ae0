// Templates read when first used: a run reads only the templates it opens, and what is wrong with one is
// still reported, at once where it is known without reading the file and otherwise at its first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// Both tests load this scene; its only reference leads to templates/Next.json, the file that the
// rows vary.
const std::string kSceneHoldingNext =
    R"({"objects": [{"name": "A", "components": [{"type": "Holder", "next": {"template": "Next"}}]}]})";

// At most one of the two errors is set; with neither, the scene must load and the clone must be
// made.
struct FirstUseRow {
  const char* name;
  // Writes templates/Next.json, or whatever stands in its place; `outside` is a folder beside the content.
  std::function<void(const std::filesystem::path& root, const std::filesystem::path& outside)> prepare;
  std::optional<std::string> failsAtSceneLoad;  // in the error
  std::optional<std::string> failsAtFirstUse;   // in the error; none, the clone is made
};

void PrintTo(const FirstUseRow& row, std::ostream* stream) { *stream << row.name; }

class TemplatesWhenFirstUsedTable : public ::testing::TestWithParam<FirstUseRow> {};

// Runs in two stages, loading the scene and then cloning the template it refers to. The stage in
// which the error comes matters as much as its text: an error in the wrong stage fails the row.
TEST_P(TemplatesWhenFirstUsedTable, EachFaultIsReportedAtTheEarliestMomentItCanBeKnown) {
  const FirstUseRow& row = GetParam();
  TempDir dir;
  const auto root = dir.path() / "content";
  WriteContentFile(root / "scene.json", kSceneHoldingNext);
  row.prepare(root, dir.path());
  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  registry.RegisterComponent<TemplateHolder>("Holder").Field("next", &TemplateHolder::next);
  engine::ContentLibrary library(root, registry);
  // Without this call, MalformedTemplate would already fail at LoadScene, as the eager library in
  // the last test does.
  library.LoadTemplatesWhenFirstUsed();

  std::shared_ptr<engine::Template> next;
  try {
    // Copies the pointer out of the component, so the template stays at hand for the second stage
    // whatever becomes of the loaded objects.
    next = library.LoadScene("scene.json").front()->GetComponent<TemplateHolder>()->next;
  } catch (const engine::ContentError& error) {
    // The row must expect an error at this stage; the check also guards the dereference below.
    ASSERT_TRUE(row.failsAtSceneLoad) << error.what();
    EXPECT_NE(std::string(error.what()).find(*row.failsAtSceneLoad), std::string::npos) << error.what();
    // No template came out of the failed load, so there is nothing to clone.
    return;
  }
  ASSERT_FALSE(row.failsAtSceneLoad) << "the scene loaded";
  // The reference is already set, even where the template's file turns out to be faulty later.
  ASSERT_NE(next, nullptr);
  try {
    // The first use, where the file's content has to be read.
    const auto clone = next->Clone();
    EXPECT_FALSE(row.failsAtFirstUse) << "the template was cloned";
    // This name stands in the template's file, so a match shows that the file was read.
    EXPECT_EQ(clone->name(), "Next");
  } catch (const engine::ContentError& error) {
    ASSERT_TRUE(row.failsAtFirstUse) << error.what();
    EXPECT_NE(std::string(error.what()).find(*row.failsAtFirstUse), std::string::npos) << error.what();
  }
}

// A missing file or a link's target can be known without reading the template, so those two rows
// fail with the scene. A repeated key shows only on reading and has to wait for the clone.
INSTANTIATE_TEST_SUITE_P(
    Rows, TemplatesWhenFirstUsedTable,
    ::testing::Values(
        FirstUseRow{"SoundTemplate",
                    [](const auto& root, const auto&) {
                      WriteContentFile(root / "templates/Next.json", R"({"name": "Next"})");
                    },
                    std::nullopt, std::nullopt},
        FirstUseRow{"MalformedTemplate",
                    [](const auto& root, const auto&) {
                      WriteContentFile(root / "templates/Next.json", R"({"name": "Next", "name": "Again"})");
                    },
                    std::nullopt, "templates/Next.json: at /name: the key 'name' is given twice"},
        FirstUseRow{"MissingTemplate", [](const auto&, const auto&) {},
                    "the template 'Next' cannot be used: templates/Next.json: at /: missing template", std::nullopt},
        FirstUseRow{"LinkOutOfTheContentFolder",
                    [](const auto& root, const auto& outside) {
                      // Would be a valid template inside the content folder, so the link alone is
                      // at fault.
                      WriteContentFile(outside / "Elsewhere.json", R"({"name": "Next"})");
                      std::filesystem::create_directories(root / "templates");
                      std::filesystem::create_symlink(outside / "Elsewhere.json", root / "templates/Next.json");
                    },
                    "templates/Next.json: at /: a link leads out of the content folder", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

// A template that is never used is never read: its file may hold anything.
TEST(TemplatesWhenFirstUsedTest, ATemplateNeverUsedIsNeverRead) {
  TempDir dir;
  const auto root = dir.path() / "content";
  WriteContentFile(root / "scene.json", kSceneHoldingNext);
  WriteContentFile(root / "templates/Next.json", "not JSON at all");
  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  registry.RegisterComponent<TemplateHolder>("Holder").Field("next", &TemplateHolder::next);

  // Reads the template along with the scene. Its failure proves that the file is bad, which gives
  // the second load its meaning.
  engine::ContentLibrary eager(root, registry);
  EXPECT_THROW(eager.LoadScene("scene.json"), engine::ContentError);
  // A new library over the same files, so nothing from the failed load is carried over and only
  // the setting differs.
  engine::ContentLibrary whenFirstUsed(root, registry);
  whenFirstUsed.LoadTemplatesWhenFirstUsed();
  EXPECT_NO_THROW(whenFirstUsed.LoadScene("scene.json"));
}

}  // namespace
}  // namespace core_test
