#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::filesystem::path kContent = ADDON_SOURCE_CONTENT_DIR;
const std::vector<std::string> kLanguages{"English", "Russian"};

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

json Strings(const std::string& language) {
  return json::parse(ReadText(kContent / "localization" / (language + ".json"))).at("strings");
}

// The keys of every localized label anywhere in a content file.
void CollectKeys(const json& value, std::set<std::string>& keys) {
  if (value.is_object() && value.value("type", "") == "LocalizedLabel") keys.insert(value.at("key").get<std::string>());
  if (value.is_structured())
    for (const auto& child : value) CollectKeys(child, keys);
}

// The scenes and every template, by their paths below the content folder.
std::vector<std::string> ContentFilesWithLabels() {
  std::vector<std::string> files{"scene.json", "minigame.json"};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "templates"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().lexically_relative(kContent).string());
  std::ranges::sort(files);
  return files;
}

class TemplateKeysTable : public ::testing::TestWithParam<std::string> {};

TEST_P(TemplateKeysTable, EveryKeyOfTheFileHasATextInEveryLanguage) {
  std::set<std::string> keys;
  CollectKeys(json::parse(ReadText(kContent / GetParam())), keys);
  for (const auto& language : kLanguages) {
    const json strings = Strings(language);
    for (const auto& key : keys) EXPECT_TRUE(strings.contains(key)) << language << " has no text for " << key;
  }
}

std::string RowName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - std::string(".json").size());
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedContent, TemplateKeysTable, ::testing::ValuesIn(ContentFilesWithLabels()), RowName);

TEST(LanguageTablesTest, EveryLanguageHasTheSameKeysEachTranslated) {
  const json english = Strings("English");
  EXPECT_TRUE(english.contains("AddonInstaller/DownloadIsCompleted"));
  for (const auto& language : kLanguages) {
    const json strings = Strings(language);
    for (const auto& [key, text] : english.items()) {
      EXPECT_TRUE(strings.contains(key)) << language << " has no text for " << key;
      // A language is named in its own words in every language, on the buttons that choose it.
      const bool languagesOwnName = key.starts_with("Settings/Language/");
      if (language != "English" && strings.contains(key) && !languagesOwnName) {
        EXPECT_NE(strings[key], text) << language << " repeats the English text of " << key;
      }
    }
    for (const auto& [key, text] : strings.items())
      EXPECT_TRUE(english.contains(key)) << language << " has " << key << ", which English has not";
  }
}

// So that tables merged by hand and by tools/make_catalog.py stay readable and diff well.
TEST(LanguageTablesTest, EachTableIsStoredSortedByKeyOneKeyALine) {
  for (const auto& language : kLanguages) {
    const std::string text = ReadText(kContent / "localization" / (language + ".json"));
    // nlohmann keeps object keys sorted, with Python's layout for indent 2 and UTF-8 left as it is; a key given
    // twice loses one of its texts there and so shows too.
    EXPECT_EQ(text, json::parse(text).dump(2) + "\n") << language << ".json is not stored sorted, one key a line";
  }
}

}  // namespace
