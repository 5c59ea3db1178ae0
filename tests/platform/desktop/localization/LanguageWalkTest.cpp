// Every page, overlay, toast, SDK view and the mini-game, walked in each language: each text on screen is the
// current table's, or data the tables have no say in (numbers, sizes, an add-on's versions, the ad network's
// served content and the networks' names on their own views).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "catalog/AddonData.h"
#include "catalog/CurrentAddonContainer.h"
#include "support/PageWalk.h"

namespace {

using nlohmann::json;

const std::filesystem::path kContent = ADDON_SOURCE_CONTENT_DIR;

json ReadJson(const std::filesystem::path& file) {
  std::ifstream stream(file);
  return json::parse(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

// Every text anywhere in a JSON document.
void CollectTexts(const json& value, std::set<std::string>& texts) {
  if (value.is_string()) texts.insert(value.get<std::string>());
  if (value.is_structured())
    for (const auto& child : value) CollectTexts(child, texts);
}

bool HasLetter(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (std::isalpha(byte)) return true;
    if (byte == 0xD0 || byte == 0xD1) return true;  // the lead bytes of the Cyrillic letters
  }
  return false;
}

std::string Escaped(const std::string& text) {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, kSpecial, R"(\$&)");
}

// What a language may show: its table's texts, those with a number for their "{0}", a number before one (a
// size and its unit), and the data that is the same in every language.
class ShownTexts {
 public:
  explicit ShownTexts(const std::string& language) {
    const json table = ReadJson(kContent / "localization" / (language + ".json"));
    for (const auto& [key, text] : table.at("strings").items()) {
      const std::string& translation = text.get_ref<const std::string&>();
      _table.insert(translation);
      const std::string pattern = Escaped(translation);
      constexpr std::string_view kNumber = R"(\{0\})";  // "{0}", escaped
      if (const auto at = pattern.find(kNumber); at != std::string::npos)
        _withNumber.emplace_back(pattern.substr(0, at) + R"(\d+)" + pattern.substr(at + kNumber.size()));
      _afterNumber.emplace_back(R"(\d+([.,]\d+)? )" + pattern);
    }
    // The versions of the catalog's entries are shown as authored.
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "assets" / "catalog"))
      if (const json asset = ReadJson(entry.path()); asset.contains("Versions"))
        _data.insert(asset.at("Versions").get<std::string>());
    // The ads the network serves, in its own words.
    CollectTexts(ReadJson(kContent / "settings" / "ad_networks.json"), _data);
  }

  bool Allows(const std::string& text) const {
    if (!HasLetter(text) || _table.contains(text) || _data.contains(text)) return true;
    for (const auto& patterns : {&_withNumber, &_afterNumber})
      for (const auto& pattern : *patterns)
        if (std::regex_match(text, pattern)) return true;
    // An SDK's own view is headed by its network's name: "AdMob · <format>".
    static const std::regex kNetworkView("(AdMob|TesselAds) · (.+)");
    std::smatch view;
    if (!std::regex_match(text, view, kNetworkView)) return false;
    std::string rest = view[2];
    for (std::size_t at; (at = rest.find(" · ")) != std::string::npos; rest = rest.substr(at + 4))
      if (!_table.contains(rest.substr(0, at))) return false;
    return Allows(rest);
  }

 private:
  std::set<std::string> _table;
  std::set<std::string> _data;
  std::vector<std::regex> _withNumber;
  std::vector<std::regex> _afterNumber;
};

class LanguageWalkTable : public ::testing::TestWithParam<WalkSetting> {
 protected:
  // The walk chooses add-ons through the static holder, which keeps the last for the process and takes no
  // empty one: the add-on of a world that has ended is gone for the tests after it in this binary too.
  void TearDown() override {
    if (const auto& addon = CurrentAddonContainer::CurrentAddon()) addon->MarkDestroyed();
    CurrentAddonContainer::SetIsDownloaded(false);
  }
};

TEST_P(LanguageWalkTable, EveryTextShownIsTheCurrentTablesOrData) {
  const WalkSetting& setting = GetParam();
  const ShownTexts allowed(setting.language);
  std::set<std::string> states;
  int texts = 0;
  WalkEveryState(setting, [&](const WalkState& state) {
    states.insert(state.name);
    for (const DrawnElement& element : state.elements) {
      if (element.label == nullptr || element.text.empty()) continue;
      ++texts;
      EXPECT_TRUE(allowed.Allows(element.text)) << state.name << ": " << element.path << " shows a text that is not "
                                                << setting.language << ": \"" << element.text << "\"";
    }
  });
  // The walk reached the views that once stayed in English.
  for (const char* state : {"ConsentForm", "AdMob Interstitial ad", "TesselAds Rewarded_Android ad", "MiniGame",
                            "MiniGame round over", "Toast Share over Settings"})
    EXPECT_TRUE(states.contains(state)) << state;
  EXPECT_GT(texts, 0);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, LanguageWalkTable,
                         ::testing::Values(WalkSetting{.name = "English", .language = "English"},
                                           WalkSetting{.name = "Russian", .language = "Russian"}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
