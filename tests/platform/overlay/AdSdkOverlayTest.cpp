#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/admob/InterAd.h"
#include "engine/media/MediaObjects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdSdks.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/overlay/AdSdkOverlay.h"
#include "support/LaidOutWords.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"

namespace {

using namespace std::chrono_literals;

using platform::admob::AdFormat;
using Scripts::AD::AdsController;
using Scripts::AD::AdsResult;

const std::string kFixtures = ADDON_TEST_FIXTURES_DIR "/ads/facade";

// Shows the test makes end only when the overlay's close button is tapped.
class SilentShowListener : public platform::tessel::IShowListener {
 public:
  // A failed show is not recorded here; it surfaces as a wait for the presented ad that runs out
  // of time.
  void OnShowFailure(const std::string&, platform::tessel::ShowError, const std::string&) override {}
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string&, platform::tessel::CompletionState state) override { completion = state; }
  std::optional<platform::tessel::CompletionState> completion;
};

// Records success only. A failed load leaves `loaded` false, so the wait in ShowTessel ends at its
// time bound and fails there.
class SilentLoadListener : public platform::tessel::ILoadListener {
 public:
  void OnAdLoaded(const std::string&) override { loaded = true; }
  void OnAdFailedToLoad(const std::string&, platform::tessel::LoadError, const std::string&) override {}
  bool loaded = false;
};

// The SDK stand-ins of the facade's fixtures (shows of a minute), installed, with the overlay above an app
// canvas whose full-screen button counts the touches that reach the app.
class AdSdkOverlayTest : public ::testing::Test {
 public:
  // The button fills the whole 1080 × 1920 picture, so a tap anywhere that no overlay view catches
  // raises appClicks. Its image is kept because the pixel comparison recolours it.
  void SetUp() override {
    auto app = world.AddCanvas("App");
    auto button = UiTestWorld::AddBox(*app, "AppButton", 0, 0, 1080, 1920);
    appImage = button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++appClicks; });
  }

  // Left to each test instead of SetUp, since the banner test sets the safe area first and the
  // facade test loads its scene first. Until it is called `overlay` is null, and the helpers that
  // read views need it.
  void SpawnOverlay() { overlay = platform::AdSdkOverlay::Spawn(world.engine().scene()); }

  // Steps frames until `done`, with a bound of real time.
  bool StepUntil(const std::function<bool()>& done) {
    // On a timeout the extra frame is skipped and false goes to the caller, which has to assert on
    // it.
    if (!world.StepUntil(done)) return false;
    world.Step();  // the overlay mirrors the SDKs in the frame after
    return true;
  }

  engine::GameObject& View(const std::string& path) {
    auto* view = overlay->Find(path);
    EXPECT_NE(view, nullptr) << path;
    return *view;
  }
  bool Shown(const std::string& path) { return View(path).activeInHierarchy(); }
  // Captions sit in a child called Text: for "FullScreenAd/CloseButton" this reads the label at
  // "FullScreenAd/CloseButton/Text".
  std::string Text(const std::string& path) { return View(path + "/Text").GetComponent<engine::Label>()->text; }
  // The application's language, as its settings page sets it; the overlay follows in the next frame.
  void ChooseLanguage(const std::string& language) {
    // A failed ASSERT returns from this helper only. The test goes on and then fails at its first
    // check of a translated text.
    ASSERT_TRUE(world.engine().Service<platform::localization::Localization>().SetCurrentLanguage(language));
    world.Step();
  }
  // Every label of the view at `path` as laid out on the reference screen: within its box, automatic sizing
  // at most down to its smallest size, and no word broken between lines.
  void ExpectEveryTextFits(const std::string& path) {
    // The texts may have just changed with the language, so the layout is brought up to date
    // before any rectangle or line is measured.
    world.ui().UpdateLayout();
    std::vector<std::shared_ptr<engine::Label>> labels;
    View(path).GetComponentsInChildren(labels);
    // With no labels the loop below would check nothing and the test would pass, for instance
    // after a change in how the view is built.
    EXPECT_FALSE(labels.empty());
    for (const auto& label : labels) {
      const auto area = label->rectTransform().rect();
      // The messages name the label's parent, because the label's own object is just called Text.
      EXPECT_TRUE(label->Layout().FitsIn(area.width, area.height))
          << label->gameObject().parent()->name() << " does not fit " << area.width << " × " << area.height << ": "
          << label->text;
      // A word split over two lines makes the laid-out list differ from the list taken from the
      // plain text, even where the label fits its box.
      EXPECT_EQ(LaidOutWords(label->Layout()), Words(label->text))
          << label->gameObject().parent()->name() << " breaks a word";
    }
  }
  engine::Rect ScreenRect(const std::string& path) { return UiTestWorld::RectOf(View(path)).worldRect(); }
  // A shown view is a touch cover for the application: a collider over its rectangle on the UI layer.
  void ExpectCoversItsRectangle(const std::string& path) {
    engine::GameObject& view = View(path);
    EXPECT_EQ(view.layer(), platform::AdSdkOverlay::kCoverLayer);
    const auto cover = view.GetComponent<engine::BoxCollider>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->enabled());
    // Comparing the four edges catches a cover that has the right size but is shifted, or one that
    // kept an earlier size. Depth is not compared.
    const engine::Bounds bounds = cover->WorldBounds();
    const engine::Rect rect = ScreenRect(path);
    EXPECT_FLOAT_EQ(bounds.min().x, rect.x);
    EXPECT_FLOAT_EQ(bounds.min().y, rect.y);
    EXPECT_FLOAT_EQ(bounds.max().x, rect.xMax());
    EXPECT_FLOAT_EQ(bounds.max().y, rect.yMax());
  }
  // Taps the centre of the drawn rectangle instead of calling the button's handler, so it also
  // proves that the button can be reached where the user sees it.
  void TapOn(const std::string& path) {
    const auto rect = ScreenRect(path);
    world.Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }

  // Waits for the load by stepping frames: the SDK's callback queues an update on the main thread,
  // and that update fills `loaded`. When the wait runs out, the failure is recorded and null is
  // returned, which ShowAdmob checks before it shows anything.
  std::shared_ptr<platform::admob::FullScreenAd> LoadAdmob(AdFormat format) {
    std::shared_ptr<platform::admob::FullScreenAd> loaded;
    sdks->admob->Load(format, "unit-" + std::string(platform::admob::AdFormatName(format)), {},
                      [&loaded, admob = sdks->admob.get()](std::shared_ptr<platform::admob::FullScreenAd> ad, auto) {
                        // Called on the SDK's thread; the test reads it on the main thread.
                        admob->ExecuteInUpdate([&loaded, ad] { loaded = ad; });
                      });
    EXPECT_TRUE(StepUntil([&] { return loaded != nullptr; }));
    return loaded;
  }
  void ShowAdmob(AdFormat format) {
    const auto ad = LoadAdmob(format);
    ASSERT_NE(ad, nullptr);
    ad->Show([this](platform::admob::Reward) { rewarded = true; });
    // `ad` is local to this function while the show goes on after it returns, so the fixture holds
    // a reference to the ad.
    heldAd = ad;
  }
  // Each step needs the one before it: initialise, wait, load the placement, wait, show. A failed
  // ASSERT leaves only this function, and the test then fails at its own wait for the presented
  // ad.
  void ShowTessel(const std::string& placementId) {
    sdks->tessel->Initialize("game", true, {});
    ASSERT_TRUE(StepUntil([&] { return sdks->tessel->IsInitialized(); }));
    auto loadListener = std::make_shared<SilentLoadListener>();
    sdks->tessel->Load(placementId, loadListener);
    ASSERT_TRUE(StepUntil([&] { return loadListener->loaded; }));
    sdks->tessel->Show(placementId, showListener);
  }
  // Asks the SDK and not the overlay, so a test can wait for the SDK's state and then check the
  // overlay's view against it independently.
  bool AdmobPresented() { return sdks->admob->Presented().has_value(); }

  // Draws the screen over a red app and again over a green one: any pixel that differs is the app
  // showing through the SDKs' views.
  int PixelsOfTheAppShowingThrough() {
    // Example: a backdrop of half opacity gives a dark red pixel in one picture and a dark green
    // one in the other, which counts as a difference. An opaque one gives the same pixel twice, so
    // full cover means a result of 0.
    const auto red = engine::NewOffscreenTarget(kPictureWidth, kPictureHeight);
    const auto green = engine::NewOffscreenTarget(kPictureWidth, kPictureHeight);
    for (auto [target, color] :
         {std::pair{red.get(), engine::Color{1, 0, 0, 1}}, std::pair{green.get(), engine::Color{0, 1, 0, 1}}}) {
      // No frame is stepped between the two drawings, so the countdown and everything else but the
      // app's colour stay the same. A step here could change the countdown's digits and count them
      // as the app showing through.
      appImage->color = color;
      engine::UiRenderer(*target, world.fonts()).Draw(world.engine().scene());
    }
    int differing = 0;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) differing += red->PixelAt(x, y) != green->PixelAt(x, y) ? 1 : 0;
    return differing;
  }
  bool TesselPresented() { return sdks->tessel->Presented().has_value(); }

  // Tests tap at fixed points of this picture: (540, 960) is its centre. A change of size means
  // changing those points and the expected banner edges too.
  static constexpr int kPictureWidth = 1080;
  static constexpr int kPictureHeight = 1920;
  // The SDKs keep the engine's virtual time, as in a headless run.
  // The shipped language tables, as the application shows them.
  UiTestWorld world{kFixtures, kPictureWidth, kPictureHeight, UiTestWorld::Fonts::Bundled,
                    [](ProgramHost::Options& host) {
                      host.adNetworks = kFixtures + "/ad_networks_long_shows.json";
                      host.languageTables = ADDON_SOURCE_CONTENT_DIR "/localization";
                    }};
  // For a consent SDK a test puts in place of the host's, on the same time.
  const std::shared_ptr<platform::SdkClock> clock = platform::SdkClock::FollowEngine(world.engine());
  std::shared_ptr<engine::Image> appImage;
  // Borrowed from the world's host. Members are initialised in the order of their declaration, so
  // this has to stay below `world`.
  platform::AdSdks* sdks = world.host().adSdks();
  std::shared_ptr<engine::GameObject> overlay;
  std::shared_ptr<platform::admob::FullScreenAd> heldAd;
  std::shared_ptr<SilentShowListener> showListener = std::make_shared<SilentShowListener>();
  bool rewarded = false;
  int appClicks = 0;
};

// The baseline for the other tests: an overlay with nothing to show must not take touches itself.
// It also proves that the app's button does count a tap at the centre, which gives the later
// expectations of 0 clicks their meaning.
TEST_F(AdSdkOverlayTest, NothingIsShownAndTouchesReachTheAppWhileTheSdksHaveNothingOnScreen) {
  SpawnOverlay();
  world.Step();
  for (const auto* view : {"FullScreenAd", "AdmobBanner", "TesselBanner", "ConsentForm"})
    EXPECT_FALSE(Shown(view)) << view;
  world.Tap(540, 960);
  EXPECT_EQ(appClicks, 1);
}

// One row for a network and ad format. `present` starts the show and `presented` asks the same
// network's SDK whether it is on screen, so the test body needs no knowledge of the network.
struct PresentedCase {
  std::string name;
  std::function<void(AdSdkOverlayTest&)> present;
  std::string title;
  // Only the beginning of the countdown's text, because the time left after it depends on how many
  // frames have passed.
  std::string countdownStart;
  std::string russianTitle;
  std::string russianCountdownStart;
  std::function<bool(AdSdkOverlayTest&)> presented;
};

// googletest finds this by its argument type and uses it in failure messages; without it the row
// would be printed as raw bytes.
void PrintTo(const PresentedCase& presentedCase, std::ostream* out) { *out << presentedCase.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PresentedAdTest : public AdSdkOverlayTest, public ::testing::WithParamInterface<PresentedCase> {};

TEST_P(PresentedAdTest, APresentedAdHidesTheAppCatchesTouchesAndItsCloseButtonEndsIt) {
  SpawnOverlay();
  GetParam().present(*this);
  ASSERT_TRUE(StepUntil([&] { return GetParam().presented(*this); }));
  ASSERT_TRUE(Shown("FullScreenAd"));
  EXPECT_EQ(Text("FullScreenAd/Title"), GetParam().title);
  // rfind with position 0 matches at the start only: a text like "Ends in 42" gives 0 for "Ends in
  // ", and any other beginning gives npos.
  EXPECT_EQ(Text("FullScreenAd/Countdown").rfind(GetParam().countdownStart, 0), 0u) << Text("FullScreenAd/Countdown");
  EXPECT_EQ(Text("FullScreenAd/CloseButton"), "Close");
  EXPECT_EQ(Text("FullScreenAd/Note"), "Test ad");
  // The language changed under the ad follows at once.
  ChooseLanguage("Russian");
  EXPECT_EQ(Text("FullScreenAd/Title"), GetParam().russianTitle);
  EXPECT_EQ(Text("FullScreenAd/Countdown").rfind(GetParam().russianCountdownStart, 0), 0u)
      << Text("FullScreenAd/Countdown");
  EXPECT_EQ(Text("FullScreenAd/CloseButton"), "Закрыть");
  EXPECT_EQ(Text("FullScreenAd/Note"), "Тестовая реклама");
  // Checked after the switch to Russian, whose captions are longer here: "Закрыть" against
  // "Close", "Закончится через" against "Ends in".
  ExpectEveryTextFits("FullScreenAd");
  EXPECT_EQ(PixelsOfTheAppShowingThrough(), 0);
  ExpectCoversItsRectangle("FullScreenAd");
  // The centre of the screen lies on the app's button, so only the ad's cover keeps this tap from
  // being counted.
  world.Tap(540, 960);
  EXPECT_EQ(appClicks, 0);

  TapOn("FullScreenAd/CloseButton");
  // The wait ends one frame after the SDK has dropped the ad, which gives the overlay time to hide
  // its view before the next check.
  ASSERT_TRUE(StepUntil([&] { return !GetParam().presented(*this); }));
  EXPECT_FALSE(Shown("FullScreenAd"));
  // The same tap as before now arrives, so the cover went away with the view. Exactly 1 also means
  // that the tap on the close button did not fall through to the app.
  world.Tap(540, 960);
  EXPECT_EQ(appClicks, 1);
}

// Rewarded rows expect a countdown to the reward, the others a countdown to the end, so a view
// that mixes up the formats fails on its title and on its countdown. The TesselAds rows pick their
// format through the placement id.
INSTANTIATE_TEST_SUITE_P(
    EachNetworkAndFormat, PresentedAdTest,
    ::testing::Values(
        PresentedCase{"AdmobInterstitial", [](AdSdkOverlayTest& fixture) { fixture.ShowAdmob(AdFormat::Interstitial); },
                      "AdMob · Interstitial", "Ends in ", "AdMob · Межстраничная", "Закончится через ",
                      [](AdSdkOverlayTest& fixture) { return fixture.AdmobPresented(); }},
        PresentedCase{"AdmobRewarded", [](AdSdkOverlayTest& fixture) { fixture.ShowAdmob(AdFormat::Rewarded); },
                      "AdMob · Rewarded", "Reward in ", "AdMob · С наградой", "Награда через ",
                      [](AdSdkOverlayTest& fixture) { return fixture.AdmobPresented(); }},
        PresentedCase{"AdmobAppOpen", [](AdSdkOverlayTest& fixture) { fixture.ShowAdmob(AdFormat::AppOpen); },
                      "AdMob · App open", "Ends in ", "AdMob · При запуске", "Закончится через ",
                      [](AdSdkOverlayTest& fixture) { return fixture.AdmobPresented(); }},
        PresentedCase{"TesselInterstitial",
                      [](AdSdkOverlayTest& fixture) { fixture.ShowTessel("Interstitial_Android"); },
                      "TesselAds · Interstitial", "Ends in ", "TesselAds · Межстраничная", "Закончится через ",
                      [](AdSdkOverlayTest& fixture) { return fixture.TesselPresented(); }},
        PresentedCase{"TesselRewarded", [](AdSdkOverlayTest& fixture) { fixture.ShowTessel("Rewarded_Android"); },
                      "TesselAds · Rewarded", "Reward in ", "TesselAds · С наградой", "Награда через ",
                      [](AdSdkOverlayTest& fixture) { return fixture.TesselPresented(); }}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Here the show is started by the application's own ads controller from the scene, so the tap on
// the overlay has to travel through the SDK and back to the callback given to ShowInterAd.
TEST_F(AdSdkOverlayTest, TheCloseButtonEndsTheFacadesShowAndItsCallbackRuns) {
  world.LoadScene("scene.json");
  SpawnOverlay();
  auto& ads = *world.Get<AdsController>("Ads");
  ASSERT_TRUE(StepUntil([&] {
    // The controller has no AdMob part during the first frames, so null means "not yet" and the
    // wait goes on.
    auto* admob = ads.AdmobController();
    return admob != nullptr && admob->InterAd()->IsLoaded();
  }));
  std::vector<AdsResult> results;
  ads.ShowInterAd([&](AdsResult result) { results.push_back(result); });
  ASSERT_TRUE(StepUntil([&] { return AdmobPresented(); }));
  ASSERT_TRUE(Shown("FullScreenAd"));
  EXPECT_EQ(Text("FullScreenAd/Title"), "AdMob · Interstitial");
  // The ad is on screen but not over, so a result at this point would have come too early.
  EXPECT_TRUE(results.empty());

  TapOn("FullScreenAd/CloseButton");
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  // Results are collected in a list so that a callback that has run twice by now shows up as two
  // entries instead of overwriting the first.
  EXPECT_EQ(results, std::vector{AdsResult::Watched});
  EXPECT_FALSE(Shown("FullScreenAd"));
}

// One row for a network and screen edge. The same view name may serve two rows, as AdMob's does
// for top and bottom; `atTop` then decides which edge is checked.
struct BannerCase {
  std::string name;
  // Shows the banner and returns the function that hides it again, so the test can end the banner
  // without knowing the network.
  std::function<std::function<void()>(AdSdkOverlayTest&)> showReturningHide;
  std::string view;
  std::string text;
  std::string russianText;
  bool atTop;
};

void PrintTo(const BannerCase& bannerCase, std::ostream* out) { *out << bannerCase.name; }

class BannerStripTest : public AdSdkOverlayTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerStripTest, ALoadedVisibleBannerIsAStripAtItsEdgeOfTheSafeAreaUntilItIsHidden) {
  // The four insets all differ, so a mix-up of two sides gives a wrong number below instead of
  // passing by chance.
  world.screen().SetSafeAreaInsets(30, 90, 40, 120);  // a notch at the top, a gesture bar at the bottom
  SpawnOverlay();
  const auto hide = GetParam().showReturningHide(*this);
  ASSERT_TRUE(Shown(GetParam().view));
  EXPECT_EQ(Text(GetParam().view), GetParam().text);
  const auto strip = ScreenRect(GetParam().view);
  // On the 1080 × 1920 screen these insets leave a safe area from x 30 to 1040 and from y 120 to
  // 1830, with y growing upwards. The strip has to span its full width.
  EXPECT_FLOAT_EQ(strip.x, 30);
  EXPECT_FLOAT_EQ(strip.xMax(), 1080 - 40);
  EXPECT_GT(strip.height, 0);
  // A top banner is held by its upper edge, at 1920 - 90 = 1830, and a bottom one by its lower
  // edge, at 120. The height is free as long as it is above 0.
  EXPECT_FLOAT_EQ(GetParam().atTop ? strip.yMax() : strip.y, GetParam().atTop ? 1920 - 90 : 120);
  ExpectCoversItsRectangle(GetParam().view);
  ChooseLanguage("Russian");
  EXPECT_EQ(Text(GetParam().view), GetParam().russianText);
  ExpectEveryTextFits(GetParam().view);

  hide();
  world.StepFrames(2);
  EXPECT_FALSE(Shown(GetParam().view));
}

std::function<void()> ShowAdmobBanner(AdSdkOverlayTest& fixture, platform::admob::AdPosition position) {
  auto view = fixture.sdks->admob->CreateBannerView("unit-banner", platform::admob::AdSize::Banner, position);
  view->LoadAd({});
  EXPECT_TRUE(fixture.StepUntil([&] { return view->IsLoaded(); }));
  // The returned function holds its own copy of `view`, so the banner view stays referenced after
  // this function has returned and until the test is done with it.
  return [view] { view->Hide(); };
}

std::function<void()> ShowTesselBanner(AdSdkOverlayTest& fixture) {
  auto& tessel = *fixture.sdks->tessel;
  tessel.Initialize("game", true, {});
  EXPECT_TRUE(fixture.StepUntil([&] { return tessel.IsInitialized(); }));
  // The flag is shared with the callback, because a callback that ran after this function returned
  // would write to a dead local variable.
  const auto loaded = std::make_shared<bool>(false);  // the SDK keeps the callback
  tessel.LoadBanner("Banner_Android", {[loaded] { *loaded = true; }, {}});
  EXPECT_TRUE(fixture.StepUntil([&] { return *loaded; }));
  tessel.ShowBanner("Banner_Android");
  // Loading and showing are separate steps here and no wait follows the show, so these frames let
  // the overlay pick the banner up before the caller looks.
  fixture.world.StepFrames(2);
  return [&tessel] { tessel.HideBanner(); };
}

INSTANTIATE_TEST_SUITE_P(
    EachNetwork, BannerStripTest,
    ::testing::Values(
        BannerCase{
            "AdmobBottom",
            [](AdSdkOverlayTest& fixture) { return ShowAdmobBanner(fixture, platform::admob::AdPosition::Bottom); },
            "AdmobBanner", "AdMob · Banner · Test ad", "AdMob · Баннер · Тестовая реклама", false},
        BannerCase{"AdmobTop",
                   [](AdSdkOverlayTest& fixture) { return ShowAdmobBanner(fixture, platform::admob::AdPosition::Top); },
                   "AdmobBanner", "AdMob · Banner · Test ad", "AdMob · Баннер · Тестовая реклама", true},
        BannerCase{"TesselBottom", [](AdSdkOverlayTest& fixture) { return ShowTesselBanner(fixture); }, "TesselBanner",
                   "TesselAds · Banner · Test ad", "TesselAds · Баннер · Тестовая реклама", false}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A consent SDK that must ask and waits for the user, as in the window.
class ConsentFormFixture : public AdSdkOverlayTest {
 public:
  // Puts a new consent SDK in place of the host's and returns once its form is up. The tests spawn
  // the overlay before this, so the overlay has to look the SDK up again and not hold on to the
  // one it started with.
  void ShowForm() {
    platform::consent::ConsentSdkSettings settings;
    settings.required = true;
    settings.updateLatency = 0ms;
    // Without a preset answer the form stays up until one of its buttons is used, which is what
    // these tests are about.
    settings.formAnswer.reset();
    sdks->consent = std::make_shared<platform::consent::ConsentSdk>(settings, std::nullopt, clock);
    // Atomic, like the flags below, because the SDK may run its callbacks on a thread other than
    // the one that steps the frames.
    std::atomic<bool> updated{false};
    sdks->consent->RequestConsentInfoUpdate({}, [&](const auto&) { updated = true; });
    ASSERT_TRUE(StepUntil([&] { return updated.load(); }));
    sdks->consent->LoadAndShowConsentFormIfRequired([this](const auto& error) {
      // Written before `dismissed`, which is the flag the tests wait for. In the other order a
      // test could wake up and read this one before it was set.
      dismissedWithoutError = !error.has_value();
      dismissed = true;
    });
    ASSERT_TRUE(StepUntil([&] { return sdks->consent->IsFormShowing(); }));
  }

  std::atomic<bool> dismissed{false};
  std::atomic<bool> dismissedWithoutError{false};
};

class ConsentFormTest : public ConsentFormFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentFormTest, TheFormHidesTheAppWaitsForTheUserAndItsButtonsAnswerIt) {
  const bool accept = GetParam();
  SpawnOverlay();
  ShowForm();
  // Several frames pass without an answer, so a form that closed by itself would be caught by the
  // next two checks.
  world.StepFrames(5);
  ASSERT_TRUE(Shown("ConsentForm"));
  EXPECT_TRUE(sdks->consent->IsFormShowing());
  EXPECT_EQ(PixelsOfTheAppShowingThrough(), 0);
  world.Tap(540, 1700);  // outside the panel, on the form's backdrop
  EXPECT_EQ(appClicks, 0);
  EXPECT_TRUE(sdks->consent->IsFormShowing());

  TapOn(accept ? "ConsentForm/Panel/AcceptButton" : "ConsentForm/Panel/DeclineButton");
  ASSERT_TRUE(StepUntil([&] { return dismissed.load(); }));
  EXPECT_TRUE(dismissedWithoutError);
  // Compared as an optional: declining has to store false, which is not the same as having no
  // answer at all.
  EXPECT_EQ(sdks->consent->ConsentGiven(), std::optional{accept});
  EXPECT_FALSE(Shown("ConsentForm"));
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, ConsentFormTest, ::testing::Values(true, false),
                         [](const auto& testInfo) { return testInfo.param ? "Accept" : "Decline"; });

// Shown again from the privacy options after the user chose Russian, the form is in Russian, and so is the
// first run's in English.
TEST_F(ConsentFormTest, TheFormIsInTheApplicationsLanguageEachTimeItIsShown) {
  // This test uses the parameterised fixture as a plain one, so neither it nor ShowForm may call
  // GetParam().
  SpawnOverlay();
  ShowForm();
  world.Step();
  EXPECT_EQ(Text("ConsentForm/Panel/Heading"), "Your privacy");
  EXPECT_EQ(Text("ConsentForm/Panel/AcceptButton"), "Accept");
  EXPECT_EQ(Text("ConsentForm/Panel/DeclineButton"), "Decline");
  TapOn("ConsentForm/Panel/AcceptButton");
  ASSERT_TRUE(StepUntil([&] { return dismissed.load(); }));

  ChooseLanguage("Russian");
  // Still true from the first form. Without the reset the last wait would end at once, before the
  // second answer had been handled.
  dismissed = false;
  sdks->consent->ShowPrivacyOptionsForm([this](const auto&) { dismissed = true; });
  ASSERT_TRUE(StepUntil([&] { return sdks->consent->IsFormShowing(); }));
  EXPECT_EQ(Text("ConsentForm/Panel/Heading"), "Конфиденциальность");
  EXPECT_EQ(Text("ConsentForm/Panel/Body").rfind("Мы и наши рекламные партнёры", 0), 0u)
      << Text("ConsentForm/Panel/Body");
  EXPECT_EQ(Text("ConsentForm/Panel/AcceptButton"), "Принять");
  EXPECT_EQ(Text("ConsentForm/Panel/DeclineButton"), "Отклонить");
  ExpectEveryTextFits("ConsentForm");
  TapOn("ConsentForm/Panel/DeclineButton");
  ASSERT_TRUE(StepUntil([&] { return dismissed.load(); }));
  // The first form was accepted, so false here shows that the second answer replaced it.
  EXPECT_EQ(sdks->consent->ConsentGiven(), std::optional{false});
}

// A row is a series of key presses, made after the form has come up, and the answer it has to lead
// to.
struct ConsentKeysCase {
  const char* name;
  std::vector<std::pair<engine::KeyCode, bool>> keys;  // with Shift held or not
  bool accept;
};

class ConsentFormKeys : public ConsentFormFixture, public ::testing::WithParamInterface<ConsentKeysCase> {};

// The form answers to the keys as the window's user has them, though it holds the keys from the app: the
// focus goes over its two buttons only, never to the app under it, which had the focus before the form came.
TEST_P(ConsentFormKeys, TheKeysMoveOverTheFormsButtonsAndAnswerIt) {
  using engine::KeyCode;
  SpawnOverlay();
  // Puts the focus on the app's button before the form exists, so the test starts from the case
  // where the keys could still reach the app.
  world.PressKey(KeyCode::Tab);
  ASSERT_EQ(world.ui().focusNavigator().focused(), world.Find("App/AppButton").shared_from_this().get());
  ShowForm();
  world.StepFrames(5);
  ASSERT_TRUE(Shown("ConsentForm"));
  // No key has moved the focus to the form yet. If Enter still worked on the app's button,
  // appClicks would be 1 in the last check.
  world.PressKey(KeyCode::Return);
  EXPECT_TRUE(sdks->consent->IsFormShowing()) << "Enter on the covered app's button answers nothing";
  for (const auto& [key, shift] : GetParam().keys) world.PressKey(key, shift);
  ASSERT_TRUE(StepUntil([&] { return dismissed.load(); }));
  EXPECT_EQ(sdks->consent->ConsentGiven(), std::optional{GetParam().accept});
  EXPECT_EQ(appClicks, 0);
}

// Decline comes first and Accept second, to its right. Tab lands on Decline and Right moves to
// Accept; Shift+Tab enters from the other end, on Accept; Tab twice reaches Accept and Left goes
// back to Decline.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ConsentFormKeys,
    ::testing::Values(
        ConsentKeysCase{"TabEnterDeclines", {{engine::KeyCode::Tab, false}, {engine::KeyCode::Return, false}}, false},
        ConsentKeysCase{
            "TabRightSpaceAccepts",
            {{engine::KeyCode::Tab, false}, {engine::KeyCode::RightArrow, false}, {engine::KeyCode::Space, false}},
            true},
        ConsentKeysCase{"ShiftTabEnterAccepts", {{engine::KeyCode::Tab, true}, {engine::KeyCode::Return, false}}, true},
        ConsentKeysCase{"TabTabLeftEnterDeclines",
                        {{engine::KeyCode::Tab, false},
                         {engine::KeyCode::Tab, false},
                         {engine::KeyCode::LeftArrow, false},
                         {engine::KeyCode::Return, false}},
                        false}),
    NameOfRow{});

}  // namespace
