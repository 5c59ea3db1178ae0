/*
 * Lays out the shipped templates in English and in Russian and checks that the localized texts fit
 * their labels. The rows come from walking the content folder, so the test table follows the files
 * on disk. Each row builds a world of its own, sets the language before the page is made, runs one
 * frame and a layout, and only then measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/runtime/RunningEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/localization/LocalizedLabel.h"
#include "support/LaidOutWords.h"
#include "support/UiTestWorld.h"

namespace {

using platform::localization::Localization;
using platform::localization::LocalizedLabel;

struct FitRow {
  std::string templateKey;  // "pages/Settings"
  std::string language;
};

// Found by gtest through the argument's namespace, so a failure prints the key and language
// instead of raw bytes.
void PrintTo(const FitRow& row, std::ostream* stream) { *stream << row.templateKey << " in " << row.language; }

// Turns each .json file under the templates folder into its key by dropping the folder and the
// extension: templates/pages/Settings.json becomes pages/Settings, which gives two rows, one per
// language.
std::vector<FitRow> EveryTemplateInEveryLanguage() {
  const std::filesystem::path templates = std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "templates";
  std::vector<std::string> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(templates))
    if (entry.path().extension() == ".json")
      keys.push_back(entry.path().lexically_relative(templates).replace_extension().string());
  // Directory iteration has no specified order; sorting keeps the rows in the same order from run
  // to run.
  std::ranges::sort(keys);
  std::vector<FitRow> rows;
  for (const auto& key : keys)
    for (const char* language : {"English", "Russian"}) rows.push_back({key, language});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<FitRow>& info) {
  std::string name = info.param.templateKey + "_" + info.param.language;
  // gtest allows only letters, digits and underscores in a parameter name, so pages/Settings in
  // English becomes pages_Settings_English. Names must also be unique: two keys that differ only
  // in punctuation would collide here.
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// Joins the runs of the label, so the words are compared as they are laid out and not as they
// stand in the label's source text.
std::string PlainText(const engine::Label& label) {
  std::string text;
  for (const auto& run : label.Runs()) text += run.text;
  return text;
}

class LocalizedTextsFitTable : public ::testing::TestWithParam<FitRow> {};

// Each page made on the reference screen with the bundled fonts, every object shown (a status that appears
// later included): each localized text fits its label, automatic sizing at most down to its smallest size,
// and no word is broken between lines.
TEST_P(LocalizedTextsFitTable, EveryTextFitsItsLabel) {
  const FitRow& row = GetParam();
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Bundled);
  auto& localization = world.engine().Service<Localization>();
  // Stops the test on failure, because the measurements below would otherwise be taken in the
  // wrong language.
  ASSERT_TRUE(localization.SetCurrentLanguage(row.language));
  const auto canvas = world.AddCanvas("Canvas");
  const auto page = engine::Instantiate(*world.content().GetTemplate(row.templateKey), canvas.get());
  // Done before the frame and the layout, so objects that start hidden are measured along with the
  // rest.
  page->ForEachInHierarchy([](engine::GameObject& object) { object.SetActive(true); });
  world.Step();
  world.ui().UpdateLayout();

  std::vector<std::shared_ptr<LocalizedLabel>> localized;
  page->GetComponentsInChildren(localized);
  for (const auto& each : localized) {
    const auto label = each->gameObject().GetComponent<engine::Label>();
    const auto area = label->rectTransform().rect();
    // Makes sure the text measured next is the translation for this row's language and not a
    // placeholder from the template.
    EXPECT_EQ(label->text, localization.Translate(each->key));
    EXPECT_TRUE(label->Layout().FitsIn(area.width, area.height))
        << each->key << " does not fit " << area.width << " × " << area.height << " at size " << label->fontSize << ": "
        << label->text;
    // A word split between two lines would come out of the layout as two pieces and no longer
    // match the word list of the plain text.
    EXPECT_EQ(LaidOutWords(label->Layout()), Words(PlainText(*label))) << each->key << " breaks a word";
  }
}

// The folder is read while gtest registers the tests, so a new template gets its rows without a
// change here, and a missing folder throws before any test runs.
INSTANTIATE_TEST_SUITE_P(ShippedContent, LocalizedTextsFitTable, ::testing::ValuesIn(EveryTemplateInEveryLanguage()),
                         RowName);

}  // namespace
