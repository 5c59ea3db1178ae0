// The settings page's way back to the consent form, in the real scene with the SDK stand-ins: shown only where
// the consent SDK asks for it, and an answer given there reaching the ad SDKs' next requests.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "platform/consent/AdPersonalization.h"
#include "support/ProgramRun.h"
#include "support/ShellWorld.h"

namespace {

using platform::consent::AdPersonalization;
using platform::consent::PrivacyOptionsRequirementStatus;

// A path within the settings page, so the tests go to that page before they use it.
constexpr const char* kButton = "SafeArea/Body/PrivacyOptionsButton";

// The test ad networks, with the consent section changed as `change` says, in a file of `folder`.
std::filesystem::path NetworksWith(const TempDir& folder, const nlohmann::json& change) {
  std::ifstream in(ADDON_TEST_FIXTURES_DIR "/ads/facade/ad_networks.json");
  nlohmann::json networks = nlohmann::json::parse(in);
  // Merges at the top level of the section: keys in `change` replace those of the fixture and the
  // others stay. {"required": true} alone leaves the rest of the consent settings as they were.
  networks["consent"].update(change);
  const auto file = folder.path() / "ad_networks.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is handed out.
  std::ofstream(file) << networks.dump();
  return file;
}

class PrivacyWorld : public ShellWorld {
 public:
  PrivacyWorld(const TempDir& folder, const nlohmann::json& consent)
      : ShellWorld(true, [&](ProgramHost::Options& host) { host.adNetworks = NetworksWith(folder, consent); }) {}

  platform::AdSdks& sdks() { return *host().adSdks(); }
  bool WaitForForm(bool showing) {
    return StepUntil([&] { return sdks().consent->IsFormShowing() == showing; });
  }
  // Waits for the form, taps a button and waits until the form is gone. The last wait matters: a
  // request made while the form is still up could carry the previous answer.
  void Answer(bool consentGiven) {
    ASSERT_TRUE(WaitForForm(true));
    const auto rect =
        RectOf(Find(std::string("AdSdkOverlay/ConsentForm/Panel/") + (consentGiven ? "AcceptButton" : "DeclineButton")))
            .worldRect();
    Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
    ASSERT_TRUE(WaitForForm(false));
  }
  // How a new request of each network is made now: AdMob's and TesselAds'.
  std::pair<AdPersonalization, AdPersonalization> NextRequests() {
    // TesselAds is initialised some frames after the start, so its request has to wait for that.
    // The outcome of both loads is of no interest, hence no callback or listener; value() fails
    // the test if no request was recorded.
    EXPECT_TRUE(StepUntil([&] { return sdks().tessel->IsInitialized(); }));
    sdks().admob->Load(platform::admob::AdFormat::Interstitial, "probe", {}, nullptr);
    sdks().tessel->Load("probe", {});
    return {sdks().admob->LastRequestPersonalization("probe").value(),
            sdks().tessel->LastRequestPersonalization("probe").value()};
  }
};

struct PresenceCase {
  const char* name;
  bool withAds;
  // Has no effect when `withAds` is false, since no network settings are written then.
  bool required;
  bool shown;
};

void PrintTo(const PresenceCase& c, std::ostream* stream) { *stream << c.name; }

class PrivacyOptionsPresenceTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(PrivacyOptionsPresenceTest, TheButtonIsThereOnlyWhenTheConsentSdkRequiresIt) {
  const PresenceCase c = GetParam();
  TempDir folder;
  ShellWorld world(c.withAds, [&](ProgramHost::Options& host) {
    if (c.withAds) host.adNetworks = NetworksWith(folder, {{"privacyOptionsRequired", c.required}});
  });
  if (c.withAds) {
    // The button is also expected to be absent in one row with ads. Without this wait that row
    // could pass just because the SDK had not answered yet.
    ASSERT_TRUE(world.StepUntil([&] {
      return world.host().adSdks()->consent->PrivacyOptionsRequirement() != PrivacyOptionsRequirementStatus::Unknown;
    }));
  }
  world.GoTo(Page::Settings);
  EXPECT_EQ(world.OnCurrentPage(kButton).activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, PrivacyOptionsPresenceTest,
                         ::testing::Values(PresenceCase{"Required", true, true, true},
                                           PresenceCase{"NotRequired", true, false, false},
                                           PresenceCase{"NoConsentSdk", false, false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The two answers differ in each row, so an answer that was not replaced cannot pass unnoticed.
struct AnswerCase {
  const char* name;
  bool first;   // on the form at start
  bool second;  // in the privacy options
};

void PrintTo(const AnswerCase& c, std::ostream* stream) { *stream << c.name; }

class PrivacyOptionsAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

AdPersonalization PersonalizationOf(bool consentGiven) {
  return consentGiven ? AdPersonalization::Personalized : AdPersonalization::NonPersonalized;
}

TEST_P(PrivacyOptionsAnswerTest, TheFormAnsweredAgainReplacesTheStoredAnswerAndTheAdSdksFollowItsNextRequest) {
  const AnswerCase c = GetParam();
  TempDir folder;
  PrivacyWorld world(folder, {{"required", true}, {"formAnswerMs", -1}, {"privacyOptionsRequired", true}});
  world.Answer(c.first);
  // Shows that the first answer reached both networks, so the change seen later comes from the
  // second one. In AcceptedAfterDeclining both go from NonPersonalized to Personalized.
  const auto before = world.NextRequests();
  EXPECT_EQ(before.first, PersonalizationOf(c.first));
  EXPECT_EQ(before.second, PersonalizationOf(c.first));

  world.GoTo(Page::Settings);
  // Opens the form again through the page's own button and not through the SDK, so the button's
  // wiring is tested as well.
  world.TapOn(kButton);
  world.Answer(c.second);
  const auto after = world.NextRequests();
  EXPECT_EQ(after.first, PersonalizationOf(c.second));
  EXPECT_EQ(after.second, PersonalizationOf(c.second));
  // Compared as text, so the stored file may hold nothing but this one key, for example
  // {"consentGiven":false} without spaces.
  EXPECT_EQ(ReadFileText(world.dataDir() / "data" / "consent" / "answer.json"),
            (nlohmann::json{{"consentGiven", c.second}}.dump()));
}

INSTANTIATE_TEST_SUITE_P(BothWays, PrivacyOptionsAnswerTest,
                         ::testing::Values(AnswerCase{"DeclinedAfterAccepting", true, false},
                                           AnswerCase{"AcceptedAfterDeclining", false, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
