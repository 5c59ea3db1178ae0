// Content as a hostile or careless author leaves it: every file fails at load with one clean line that
// names it, the place in it and what was expected; nothing crashes, waits or reads without end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/diagnostics/PrintableText.h"
#include "support/CoreTestSupport.h"
#include "support/PngHeader.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

// The one object becomes element 0, which is why the expected places begin with /objects/0.
std::string SceneOf(const std::string& object) { return R"({"objects": [)" + object + "]}"; }

// Takes the field as raw JSON text, not as a value, so a row can write what a JSON value could not
// hold: the same key twice, or a number too large for a double.
std::string LabelWith(const std::string& field) {
  return SceneOf(R"({"name": "A", "components": [{"type": "Label", )" + field + "}]}");
}

// The outer "sprite" is the component's field and the inner one the key of the reference, so
// errors are placed at /objects/0/components/0/sprite.
std::string SceneShowingTheSprite(const std::string& key) {
  return SceneOf(R"({"name": "A", "components": [{"type": "Image", "sprite": {"sprite": ")" + key + R"("}}]})");
}

// One faulty content folder and the pieces of text its error must hold.
struct ContentRow {
  const char* name;
  // Writes the content folder's files; `outside` is a folder beside it.
  std::function<void(const std::filesystem::path& root, const std::filesystem::path& outside)> prepare;
  // Pieces rather than the full message, so that paths, sizes and the middle of long places can
  // vary.
  std::vector<std::string> parts;  // in the error, in this order
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ContentRow& row, std::ostream* stream) { *stream << row.name; }

class HostileContentTable : public ::testing::TestWithParam<ContentRow> {};

// Lets the row write its files, loads the scene and keeps the error's text, which is then checked
// for its pieces, its length and its characters. An exception other than ContentError isn't caught
// here and so fails the row.
TEST_P(HostileContentTable, FailsWithOneBoundedLineNamingTheFileThePlaceAndWhatWasExpected) {
  const ContentRow& row = GetParam();
  TempDir dir;
  // One level below the temporary folder, so that a row can put a file beside the content and
  // still have it removed with the rest.
  const auto root = dir.path() / "content";
  std::filesystem::create_directories(root);
  row.prepare(root, dir.path());
  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  // Gives the template rows a component whose field refers to a template file.
  registry.RegisterComponent<TemplateHolder>("Holder").Field("next", &TemplateHolder::next);
  engine::ContentLibrary library(root, registry);

  // Stays in place if the scene loads; the pieces are then not found and the failure shows this
  // text.
  std::string message = "(loaded without an error)";
  try {
    library.LoadScene("scene.json");
  } catch (const engine::ContentError& error) {
    message = error.what();
  }

  // The search goes on behind the last match, so the order counts and no text serves two pieces. A
  // missing piece leaves the position as it was, and the later ones are still checked.
  std::size_t from = 0;
  for (const auto& part : row.parts) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    if (at != std::string::npos) from = at + part.size();
  }
  // Counted in bytes. The number in MillionDigitNumber alone has 1,000,001 digits, so an error
  // quoting it whole would fail here.
  EXPECT_LE(message.size(), 2048u) << "one line of bounded length";
  // A line break taken over from a key would split the line, so the key rows depend on this check
  // as well.
  EXPECT_FALSE(engine::HoldsControlCharacter(message)) << message;
}

// The last argument names each test after its row, so names must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostileContentTable,
    ::testing::Values(
        ContentRow{"DeepNesting",
                   [](const auto& root, const auto&) {
                     // Each level opens an object and an array, and the second loop closes both.
                     // With 20000 levels against a limit of 128, the load has to stop long before
                     // the leaf.
                     std::string object;
                     for (int level = 0; level < 20000; ++level) object += R"({"name": "N", "children": [)";
                     object += R"({"name": "Leaf"})";
                     for (int level = 0; level < 20000; ++level) object += "]}";
                     WriteContentFile(root / "scene.json", SceneOf(object));
                   },
                   {"scene.json: at /objects/0/children/0/children/0", "/children/0: nested deeper than 128 levels"}},
        ContentRow{"NumberBeyondADouble",
                   [](const auto& root, const auto&) {
                     // The largest double is about 1.8e308, so this fails while the JSON is
                     // parsed; "number overflow" is the parser's own wording, kept behind the
                     // place.
                     WriteContentFile(root / "scene.json", LabelWith(R"("fontSize": 1e400)"));
                   },
                   {"scene.json: at /objects/0/components/0/fontSize: expected a number a double can hold",
                    "number overflow"}},
        ContentRow{
            "MillionDigitNumber",
            [](const auto& root, const auto&) {
              // A 1 and a million zeros. The pieces ask for a shortened quote: the mark of the
              // cut, then the number's last digit with its closing quote.
              WriteContentFile(root / "scene.json", LabelWith(R"("fontSize": 1)" + std::string(1'000'000, '0')));
            },
            {"scene.json: at /objects/0/components/0/fontSize: expected a number a double can hold", " … ", "0')"}},
        ContentRow{"NumberBeyondAFloat",
                   [](const auto& root, const auto&) {
                     // Fits a double but not a float, whose largest value is about 3.4e38, so
                     // parsing succeeds and the field's range refuses it.
                     WriteContentFile(root / "scene.json", LabelWith(R"("fontSize": 1e300)"));
                   },
                   {"scene.json: at /objects/0/components/0/fontSize: expected a number from -3.4e38 to 3.4e38"}},
        ContentRow{
            "FontSizeBeyondWhatIsDrawn",
            [](const auto& root, const auto&) {
              // Fits a float as well, so only the narrower range of a font size can refuse it.
              WriteContentFile(root / "scene.json", LabelWith(R"("enableAutoSizing": true, "fontSizeMax": 1e30)"));
            },
            {"scene.json: at /objects/0/components/0/fontSizeMax: expected a font size from 1 to 1000, found 1e+30"}},
        ContentRow{"NulInAKey",
                   [](const auto& root, const auto&) {
                     WriteContentFile(root / "scene.json", SceneOf(R"({"name": "A", "na\u0000me": 1})"));
                   },
                   {"scene.json: at /objects/0/na\\x00me: unknown key 'na\\x00me' of an object; expected name"}},
        ContentRow{"LineBreakInAKey",
                   [](const auto& root, const auto&) {
                     // Once parsed, the key holds a real line break followed by what looks like a
                     // second message. The error must write the break as a backslash and an n,
                     // keeping it one line.
                     WriteContentFile(root / "scene.json", SceneOf(R"({"name": "A", "a\nscene.json: at /: fine": 1})"));
                   },
                   {"scene.json: at /objects/0/a\\nscene.json: at /: fine: unknown key"}},
        ContentRow{"KeyGivenTwice",
                   [](const auto& root, const auto&) {
                     // Another key stands between the two, so comparing neighbours wouldn't find
                     // the repeat.
                     WriteContentFile(root / "scene.json", LabelWith(R"("fontSize": 20, "text": "A", "fontSize": 40)"));
                   },
                   {"scene.json: at /objects/0/components/0/fontSize: the key 'fontSize' is given twice"}},
        ContentRow{"KeyGivenTwiceInATemplate",
                   [](const auto& root, const auto&) {
                     // The fault lies in the template, so the error names the place in the scene
                     // that refers to it first and the place in the template's file second.
                     WriteContentFile(root / "templates/Twice.json", R"({"name": "T", "name": "U"})");
                     WriteContentFile(
                         root / "scene.json",
                         SceneOf(
                             R"({"name": "A", "components": [{"type": "Holder", "next": {"template": "Twice"}}]})"));
                   },
                   {"scene.json: at /objects/0/components/0/next: the template 'Twice' cannot be used",
                    "templates/Twice.json: at /name: the key 'name' is given twice"}},
        ContentRow{"PictureDeclaringMoreThanCanBeDecoded",
                   [](const auto& root, const auto&) {
                     // 3.6 billion pixels, against some 16.8 million at the limit of 4096 × 4096.
                     WritePngHeader(root / "sprites/bomb.png", 60000, 60000);
                     WriteContentFile(root / "scene.json", SceneShowingTheSprite("bomb"));
                   },
                   {"scene.json: at /objects/0/components/0/sprite: the sprite 'bomb' cannot be used",
                    "sprites/bomb.png: at /: the picture is 60000 × 60000 pixels; expected at most 4096 × 4096"}},
        ContentRow{"PictureTallerThanCanBeDecoded",
                   [](const auto& root, const auto&) {
                     // The width is exactly at its limit and the height one above, so the height
                     // has to be checked for itself.
                     WritePngHeader(root / "sprites/tall.png", 4096, 4097);
                     WriteContentFile(root / "scene.json", SceneShowingTheSprite("tall"));
                   },
                   {"sprites/tall.png: at /: the picture is 4096 × 4097 pixels; expected at most 4096 × 4096"}},
        ContentRow{"PictureThatIsNoPng",
                   [](const auto& root, const auto&) {
                     // The name ends in .png but the bytes begin like a GIF, so the content
                     // decides, not the extension.
                     WriteContentFile(root / "sprites/text.png", "GIF89a, or anything but a PNG's signature");
                     WriteContentFile(root / "scene.json", SceneShowingTheSprite("text"));
                   },
                   {"sprites/text.png: at /: expected a PNG picture"}},
        ContentRow{"FileLargerThanTheLimit",
                   [](const auto& root, const auto&) {
                     // Growing an empty file reaches 64 MiB, sixteen times the limit, without
                     // writing that much from here.
                     WriteContentFile(root / "scene.json", "");
                     std::filesystem::resize_file(root / "scene.json", 64 * 1024 * 1024);
                   },
                   {"scene.json: at /: the file ", " is larger than the limit of 4 MiB"}},
        ContentRow{"LinkOutOfTheContentFolder",
                   [](const auto& root, const auto& outside) {
                     // A sound template in itself, so only where it lies can be refused.
                     WriteContentFile(outside / "Elsewhere.json", R"({"name": "Elsewhere"})");
                     // Needed because create_symlink doesn't make missing folders.
                     std::filesystem::create_directories(root / "templates");
                     std::filesystem::create_symlink(outside / "Elsewhere.json", root / "templates/Out.json");
                     WriteContentFile(
                         root / "scene.json",
                         SceneOf(R"({"name": "A", "components": [{"type": "Holder", "next": {"template": "Out"}}]})"));
                   },
                   {"scene.json: at /objects/0/components/0/next: the template 'Out' cannot be used",
                    "templates/Out.json: at /: a link leads out of the content folder", "Elsewhere.json"}},
        ContentRow{"EndlessChainOfTemplates",
                   [](const auto& root, const auto&) {
                     // T0 refers to T1 and so on up to T1999, whose T2000 has no file. The
                     // expected error is the limit of 16, not a missing template, so loading must
                     // give up well before the end of the chain.
                     for (int i = 0; i < 2000; ++i)
                       WriteContentFile(root / "templates" / ("T" + std::to_string(i) + ".json"),
                                        R"({"name": "T", "components": [{"type": "Holder", "next": {"template": "T)" +
                                            std::to_string(i + 1) + R"("}}]})");
                     WriteContentFile(
                         root / "scene.json",
                         SceneOf(R"({"name": "A", "components": [{"type": "Holder", "next": {"template": "T0"}}]})"));
                   },
                   {"scene.json: at /objects/0/components/0/next: the template 'T0' cannot be used",
                    "more than 16 files refer one to the next"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace core_test
