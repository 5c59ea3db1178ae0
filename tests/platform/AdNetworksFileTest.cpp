// The ad networks file as a careless editor leaves it: each fault fails the start as a content file does,
// naming the file, the JSON-pointer place and what was expected, on one line of bounded length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/diagnostics/PrintableText.h"
#include "platform/AdNetworksFile.h"
#include "support/TestWorld.h"

namespace {

// One file's text and the outcome of reading it. A row with an empty expected text is a file that
// must be accepted.
struct NetworksRow {
  const char* name;
  std::string text;
  std::string expected;  // a part of the error after the file's name; empty: the file is read
};

// Prints the row's name in failures instead of its bytes, which matters here as one row holds a
// million digits.
void PrintTo(const NetworksRow& row, std::ostream* stream) { *stream << row.name; }

class AdNetworksFileTable : public ::testing::TestWithParam<NetworksRow> {};

// Writes the row's text to a file of its own and reads it back through the real reader, then
// checks the error in two parts: how it begins, and that it holds the row's text.
TEST_P(AdNetworksFileTable, AFaultNamesTheFileThePlaceAndWhatWasExpected) {
  const NetworksRow& row = GetParam();
  TempDir dir;
  const auto file = dir.path() / "ad_networks.json";
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the reader opens it. Binary mode keeps the line ends as the row gives them.
  std::ofstream(file, std::ios::binary) << row.text;
  // Stays empty when the reader accepts the file, so a row that expects an error then fails on the
  // check of the beginning below.
  std::string message;
  try {
    platform::ReadAdNetworksFile(file);
  } catch (const engine::ContentError& error) {
    // Only a ContentError is taken as a proper refusal. Another type of exception leaves the test
    // body and fails it.
    message = error.what();
  }
  // Accepted files must leave here, since searching for an empty text succeeds in any message.
  if (row.expected.empty()) {
    EXPECT_EQ(message, "");
    return;
  }
  // rfind from position 0 can match only at the start, so this asks whether the message begins
  // with the path, without searching the rest.
  EXPECT_EQ(message.rfind(file.string() + ": at ", 0), 0u) << message;
  EXPECT_NE(message.find(row.expected), std::string::npos) << "expected «" << row.expected << "» in\n" << message;
  // Guards against quoting the input at full length, as the row with a million zeros would show.
  EXPECT_LE(message.size(), 2048u);
  // A line feed is a control character too, so this also holds the message to one line.
  EXPECT_FALSE(engine::HoldsControlCharacter(message)) << message;
}

// A place is a JSON pointer, with list entries counted from 0: images/1 is the second image. Text
// that does not parse has no pointer, so that row expects a line and column instead: in its second
// line the first comma is character 25 and the stray one character 26. 1e12 is a valid double and
// fails on the range, while 1e400 is beyond a double and gets a different message. The key with a
// null character must come back as the visible text \x00.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdNetworksFileTable,
    ::testing::Values(
        NetworksRow{"Partial", R"({"tessel": {"defaultPlacement": {"fill": false, "loadError": "Timeout"}}})", ""},
        NetworksRow{"TextForAFlag", R"({"admob": {"defaultAdUnit": {"fill": "yes"}}})",
                    "at /admob/defaultAdUnit/fill: expected true or false"},
        NetworksRow{"TextForANumber", R"({"consent": {"updateLatencyMs": "soon"}})",
                    "at /consent/updateLatencyMs: expected milliseconds from 0 to 3600000"},
        NetworksRow{"NegativeLatency", R"({"tessel": {"placements": {"Banner_Android": {"latencyMs": -5}}}})",
                    "at /tessel/placements/Banner_Android/latencyMs: expected milliseconds from 0 to 3600000"},
        NetworksRow{"LatencyBeyondAnInt", R"({"admob": {"showDurationMs": 1e12}})",
                    "at /admob/showDurationMs: expected milliseconds"},
        NetworksRow{"NumberBeyondADouble", R"({"admob": {"showDurationMs": 1e400}})",
                    "at /admob/showDurationMs: expected a number a double can hold"},
        NetworksRow{"MillionDigits", R"({"admob": {"showDurationMs": 1)" + std::string(1'000'000, '0') + "}}",
                    "at /admob/showDurationMs: expected a number a double can hold"},
        NetworksRow{"NulInAKey", "{\"consent\": {\"requ\\u0000ired\": true}}",
                    "at /consent/requ\\x00ired: expected one of required, updateLatencyMs"},
        NetworksRow{"UnknownSection", R"({"admobb": {}})", "at /admobb: expected one of admob, tessel, consent"},
        NetworksRow{"UnknownErrorName", R"({"tessel": {"initializationError": "Gremlins"}})",
                    "at /tessel/initializationError: expected an initialization error as the TesselAds SDK names it"},
        NetworksRow{"FormErrorOfText", R"({"consent": {"formError": "broken"}})",
                    "at /consent/formError: expected an object with any of errorCode, message"},
        NetworksRow{"NativeAdsAsAnObject", R"({"admob": {"nativeAds": {"headline": "Tea"}}})",
                    "at /admob/nativeAds: expected a list of native ads"},
        NetworksRow{"NativeAdWithAnUnknownAsset", R"({"admob": {"nativeAds": [{"headline": "Tea", "price": "1"}]}})",
                    "at /admob/nativeAds/0/price: expected one of advertiser, body"},
        NetworksRow{"NativeAdHeadlineOfANumber", R"({"admob": {"nativeAds": [{"headline": 5}]}})",
                    "at /admob/nativeAds/0/headline: expected a string or null"},
        NetworksRow{"NativeAdImageOfANumber", R"({"admob": {"nativeAds": [{"images": ["a.png", 2]}]}})",
                    "at /admob/nativeAds/0/images/1: expected a string"},
        NetworksRow{"Malformed", "{\"admob\": {\n  \"showDurationMs\": 5000,,\n}}",
                    "at line 2, column 26: malformed JSON"}),
    [](const auto& row) { return std::string(row.param.name); });

// Guards the real files against a change of the reader's rules. The list is written by hand, so a
// new fixture is covered only once it is added here.
TEST(AdNetworksFileTest, TheShippedFileAndEveryFixtureAreRead) {
  const auto fixtures = std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ads";
  for (const auto& file : {std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "settings/ad_networks.json",
                           fixtures / "admob/ad_networks.json", fixtures / "consent/ad_networks.json",
                           fixtures / "facade/ad_networks.json", fixtures / "facade/ad_networks_long_shows.json",
                           fixtures / "native/ad_networks.json", fixtures / "tessel/ad_networks.json"})
    EXPECT_NO_THROW(platform::ReadAdNetworksFile(file)) << file;
}

}  // namespace
