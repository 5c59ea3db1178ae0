/*
 * Reads single times out of small JSON sections through the FromJson of the AdMob, consent and
 * TesselAds settings, and compares each with the value or the error its case names. The cases are
 * rows of one array, run in a loop by a single test. A case has either an expected value or an
 * error text, and a null error is what marks it as one to be accepted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/admob/AdmobSdkSettings.h"
#include "platform/consent/ConsentSdkSettings.h"
#include "platform/tessel/TesselSdkSettings.h"

namespace ads_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Time = std::optional<engine::Milliseconds>;

// Which of the two outcomes applies is decided by error alone: when it is set, expected is never
// looked at. An empty expected with a null error means a time that is switched off.
struct TimeCase {
  const char* name;
  // Reads one time out of a section written for the case.
  std::function<Time()> read;
  // What it reads as, when it is accepted.
  Time expected;
  // Otherwise what the error says.
  const char* error;
};

// The SDK stand-ins' times keep the file's milliseconds and are refused out of their range; a negative number
// switches off the two times that may be off.
TEST(AdNetworksTimesTest, EachTimeIsWholeMillisecondsWithinItsRange) {
  using platform::admob::AdmobSdkSettings;
  using platform::consent::ConsentSdkSettings;
  using platform::tessel::TesselSdkSettings;
  // Wraps an entry as the default ad unit of an otherwise empty section, so a case names only the
  // field it is about.
  const auto admobUnit = [](json entry) {
    return AdmobSdkSettings::FromJson({{"defaultAdUnit", entry}}).defaultAdUnit;
  };
  // Both ends of the range are allowed: 0 and 3600000 are read, 3600001 is refused. A negative
  // number depends on the field: -5 is an error for a latency, while -1 gives no value for
  // rewardAfterCloseMs and formAnswerMs. Zero is not the same as off, so a form with 0 still has
  // an answer time.
  const TimeCase cases[] = {
      {"an AdMob latency at the least",
       [&] {
         return Time(admobUnit({{"latencyMs", 0}}).latency);
       },
       0ms, nullptr},
      {"a banner refresh at the most",
       [] {
         return Time(AdmobSdkSettings::FromJson({{"bannerRefreshMs", 3'600'000}}).bannerRefresh);
       },
       3'600'000ms, nullptr},
      {"a negative AdMob latency",
       [&] {
         return Time(admobUnit({{"latencyMs", -5}}).latency);
       },
       {},
       "latencyMs: expected milliseconds from 0 to 3600000, found -5"},
      {"a TesselAds show above the most",
       [] {
         return Time(TesselSdkSettings::FromJson({{"showDurationMs", 3'600'001}}).showDuration);
       },
       {},
       "showDurationMs: expected milliseconds from 0 to 3600000, found 3600001"},
      {"a consent latency in words",
       [] {
         return Time(ConsentSdkSettings::FromJson({{"updateLatencyMs", "soon"}}).updateLatency);
       },
       {},
       R"(updateLatencyMs: expected milliseconds from 0 to 3600000, found "soon")"},
      {"a part of a millisecond",
       [] {
         return Time(TesselSdkSettings::FromJson({{"initializationLatencyMs", 0.5}}).initializationLatency);
       },
       {},
       "initializationLatencyMs: expected milliseconds"},
      {"a late reward",
       [&] {
         return admobUnit({{"rewardAfterCloseMs", 250}}).rewardAfterClose;
       },
       250ms, nullptr},
      {"no late reward",
       [&] {
         return admobUnit({{"rewardAfterCloseMs", -1}}).rewardAfterClose;
       },
       std::nullopt, nullptr},
      {"a form that waits for the user",
       [] {
         return ConsentSdkSettings::FromJson({{"formAnswerMs", -1}}).formAnswer;
       },
       std::nullopt, nullptr},
      {"a form that answers at once",
       [] {
         return ConsentSdkSettings::FromJson({{"formAnswerMs", 0}}).formAnswer;
       },
       0ms, nullptr},
  };
  for (const TimeCase& c : cases) {
    // Adds the case's name to failures, as all the cases share the same lines.
    SCOPED_TRACE(c.name);
    try {
      const Time read = c.read();
      // The message is built only when the check fails, and then error is not null. Being an
      // ASSERT, it also ends the test, so later cases do not run.
      ASSERT_EQ(c.error, nullptr) << "accepted, though it should fail with: " << c.error;
      EXPECT_EQ(read, c.expected);
    } catch (const std::invalid_argument& error) {
      // Reached with a null error when a value that should be accepted was refused. It must come
      // before the search below, which needs a text to look for.
      ASSERT_NE(c.error, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace ads_test
