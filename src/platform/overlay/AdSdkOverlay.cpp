/*
 * Builds a hidden tree of views once and then copies the ad SDKs' state into it frame by frame.
 * Spawn looks up the services and calls Build, which creates the banner strips, the full-screen ad
 * and the consent form and keeps pointers to the parts that change. Update polls the SDKs: it
 * refreshes texts, shows or hides views, and then derives the input hold and the colliders from
 * what is now shown, so those steps come last. The buttons go the other way, calling the SDKs
 * directly; the view itself disappears at a later Update that finds nothing presented.
 */
#include "platform/overlay/AdSdkOverlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "platform/AdSdks.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/desktop/localization/TextWithNumber.h"

namespace platform {

namespace {

// Opaque, as an SDK's own full-screen window is: nothing of the app shows while an ad or the form is up.
constexpr engine::Color kAdBackground{0.03f, 0.03f, 0.05f, 1};
constexpr engine::Color kAdmobCreative{0.1f, 0.27f, 0.56f, 1};
constexpr engine::Color kTesselCreative{0.36f, 0.18f, 0.52f, 1};
constexpr engine::Color kBannerBackground{0.93f, 0.93f, 0.9f, 1};
constexpr engine::Color kBannerText{0.15f, 0.15f, 0.2f, 1};
constexpr engine::Color kFormBackdrop{0.09f, 0.1f, 0.13f, 1};
constexpr engine::Color kFormBackground{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color kFormText{0.12f, 0.12f, 0.16f, 1};
constexpr engine::Color kAccept{0.16f, 0.42f, 0.86f, 1};
constexpr engine::Color kDecline{0.84f, 0.85f, 0.88f, 1};
constexpr engine::Color kMutedText{0.7f, 0.72f, 0.78f, 1};
constexpr float kBannerHeight = 160;
constexpr float kButtonPadding = 20;
// Shared by the note under a full-screen ad and by the last part of a banner's text.
constexpr std::string_view kTestAdKey = "AdView/TestAd";

// A child of `parent` spanning the anchors' box, inset by the offsets (left, bottom, right, top).
engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 offsetMin = {0, 0},
                            engine::Vector2 offsetMax = {0, 0}) {
  auto object = engine::GameObject::Create<engine::RectTransform>(name);
  auto& rect = static_cast<engine::RectTransform&>(object->transform());
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  // The parent holds the child from here on, which keeps the returned reference good after the
  // local pointer is gone.
  object->SetParent(&parent);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
  return *object;
}

// With both offsets left at zero the child covers its parent exactly and follows its size.
engine::GameObject& AddStretched(engine::GameObject& parent, const std::string& name) {
  return AddRect(parent, name, {0, 0}, {1, 1});
}

engine::Image& AddPanel(engine::GameObject& object, engine::Color color) {
  auto image = object.AddComponent<engine::Image>();
  image->color = color;
  return *image;
}

// A label whose text is set later, from the tables. A longer translation shrinks to fit, down to half size.
engine::Label& AddLabel(engine::GameObject& parent, const std::string& name, float size, engine::Color color,
                        engine::TextAlignment alignment = engine::TextAlignment::Center) {
  auto label = AddStretched(parent, name).AddComponent<engine::Label>();
  label->fontSize = size;
  label->enableAutoSizing = true;
  // A button's label of size 44, for example, may shrink to 22 before it no longer fits.
  label->fontSizeMin = size / 2;
  label->fontSizeMax = size;
  label->color = color;
  label->alignment = alignment;
  // Translations and format names are shown as they are written, without markup being read out of
  // them.
  label->richText = false;
  // The label lies over its button's panel, so it must not take the touches meant for the button.
  label->raycastTarget = false;
  return *label;
}

// Turns `object` itself into the button: the panel and the click handler sit on it, the word on a
// stretched child. The label comes back without text; the caller has to enter it in _fixedTexts,
// or the button stays blank.
engine::Label& AddButton(engine::GameObject& object, engine::Color color, engine::Color textColor,
                         std::function<void()> onClick) {
  AddPanel(object, color);
  auto& label = AddLabel(object, "Text", 44, textColor);
  label.bold = true;
  label.enableWordWrapping = false;  // a longer word shrinks rather than breaks
  // A longer translation keeps clear of the button's edges.
  label.rectTransform().SetOffsetMin({kButtonPadding, 0});
  label.rectTransform().SetOffsetMax({-kButtonPadding, 0});
  object.AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  return label;
}

// "Interstitial_Android" → "Interstitial": the network's placements are named after their format.
std::string PlacementFormat(const std::string& placementId) { return placementId.substr(0, placementId.find('_')); }

// The key of a format's name; the network's placements give theirs by PlacementFormat.
std::string FormatKey(std::string_view format) { return "AdView/Format/" + std::string(format); }

// The cases return directly, so a value that matches none of them falls through to the "Unknown"
// key after the switch.
std::string FormatKey(admob::AdFormat format) {
  switch (format) {
    case admob::AdFormat::Banner:
      return FormatKey("Banner");
    case admob::AdFormat::Interstitial:
      return FormatKey("Interstitial");
    case admob::AdFormat::Rewarded:
      return FormatKey("Rewarded");
    case admob::AdFormat::AppOpen:
      return FormatKey("AppOpen");
    case admob::AdFormat::Native:
      return FormatKey("Native");
  }
  return FormatKey("Unknown");
}

bool IsTop(admob::AdPosition position) { return position == admob::AdPosition::Top; }

// The three top positions share one strip, since a banner spans the whole safe width here; any
// other position counts as the bottom.
bool IsTop(tessel::BannerPosition position) {
  return position == tessel::BannerPosition::TopLeft || position == tessel::BannerPosition::TopCenter ||
         position == tessel::BannerPosition::TopRight;
}

// A strip across the safe area at its top or bottom edge, as a phone's banner keeps clear of the notch and
// the system bars.
void PlaceBanner(engine::GameObject& banner, bool top, const engine::Screen& screen) {
  const engine::Rect safe = screen.safeArea();
  const auto width = static_cast<float>(screen.width());
  const auto height = static_cast<float>(screen.height());
  // Both anchors get this one height, so the strip's own height comes from the offsets alone. With
  // a screen 2000 high and a safe area from 100 to 1900, a top banner is anchored at 0.95 and a
  // bottom one at 0.05.
  const float edge = (top ? safe.yMax() : safe.y) / height;
  auto& rect = static_cast<engine::RectTransform&>(banner.transform());
  rect.anchorMin = {safe.x / width, edge};
  rect.anchorMax = {safe.xMax() / width, edge};
  // The strip grows inward from its edge: 160 down from the top edge, 160 up from the bottom one.
  rect.SetOffsetMin({0, top ? -kBannerHeight : 0});
  rect.SetOffsetMax({0, top ? 0 : kBannerHeight});
}

// The close button in the top-right corner of the safe area, clear of a notch.
void PlaceCloseButton(engine::GameObject& close, const engine::Screen& screen) {
  const engine::Rect safe = screen.safeArea();
  auto& rect = static_cast<engine::RectTransform&>(close.transform());
  rect.anchorMin = rect.anchorMax = {safe.xMax() / static_cast<float>(screen.width()),
                                     safe.yMax() / static_cast<float>(screen.height())};
  // Measured from the safe corner, the button is 220 wide and 130 high (260 - 40 and 190 - 60), 40
  // in from the right and 60 below the top.
  rect.SetOffsetMin({-260, -190});
  rect.SetOffsetMax({-40, -60});
}

// Update states the wanted visibility each frame; only a real change gets through to SetActive.
void SetActiveIfChanged(engine::GameObject& object, bool active) {
  if (object.activeSelf() != active) object.SetActive(active);
}

// The texts are worked out anew each frame, and comparing first keeps an unchanged one from being
// set again.
void SetTextIfChanged(engine::Label& label, std::string text) {
  if (label.text != text) label.SetText(std::move(text));
}

}  // namespace

std::shared_ptr<engine::GameObject> AdSdkOverlay::Spawn(engine::Scene& scene) {
  auto root = engine::GameObject::Create<engine::RectTransform>("AdSdkOverlay");
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto overlay = root->AddComponent<AdSdkOverlay>();
  // Either service may be missing: Text then falls back to the keys, and the views stay hidden.
  overlay->_localization = scene.engine().FindService<localization::Localization>();
  overlay->Build(*root, scene.engine().FindService<AdSdks>());
  // Adopted last, when Build has set every view pointer, because Update uses them without a null
  // check.
  scene.Adopt(root, nullptr);
  return root;
}

// Siblings added later are drawn above earlier ones, so the order of the blocks below is the
// stacking order. The button handlers capture `sdks` by value and test it on each click, as it may
// be null.
void AdSdkOverlay::Build(engine::GameObject& root, AdSdks* sdks) {
  _sdks = sdks;
  // These anchors are provisional, a line of no height at the bottom; PlaceBanner sets the real
  // ones before the strip is activated.
  auto& admobBanner = AddRect(root, "AdmobBanner", {0, 0}, {1, 0});
  AddPanel(admobBanner, kBannerBackground);
  _admobBannerText = &AddLabel(admobBanner, "Text", 40, kBannerText);
  _admobBanner = &admobBanner;

  auto& tesselBanner = AddRect(root, "TesselBanner", {0, 0}, {1, 0});
  AddPanel(tesselBanner, kBannerBackground);
  _tesselBannerText = &AddLabel(tesselBanner, "Text", 40, kBannerText);
  _tesselBanner = &tesselBanner;

  // Full-screen ads cover banners; the consent form comes before any ad, so it is on top of all.
  auto& ad = AddStretched(root, "FullScreenAd");
  AddPanel(ad, kAdBackground);
  // The box reaches from 240 below the middle to 380 above it. The title (80 to 220) and the
  // countdown (-80 to 40) are added after it and lie within it.
  _adCreative = &AddPanel(AddRect(ad, "Creative", {0, 0.5f}, {1, 0.5f}, {60, -240}, {-60, 380}), kAdmobCreative);
  auto& titleBox = AddRect(ad, "Title", {0, 0.5f}, {1, 0.5f}, {60, 80}, {-60, 220});
  _adTitle = &AddLabel(titleBox, "Text", 72, {1, 1, 1, 1});
  _adTitle->bold = true;
  auto& countdownBox = AddRect(ad, "Countdown", {0, 0.5f}, {1, 0.5f}, {60, -80}, {-60, 40});
  _adCountdown = &AddLabel(countdownBox, "Text", 48, kMutedText);
  auto& noteBox = AddRect(ad, "Note", {0, 0}, {1, 0}, {60, 120}, {-60, 220});
  // FixedText keeps a string_view, so a key entered here must outlive the overlay, as a string
  // literal does.
  _fixedTexts.push_back({&AddLabel(noteBox, "Text", 36, kMutedText), kTestAdKey});
  auto& close = AddRect(ad, "CloseButton", {1, 1}, {1, 1});
  auto& closeText = AddButton(close, {0.22f, 0.23f, 0.28f, 1}, {1, 1, 1, 1}, [sdks] {
    if (sdks == nullptr) return;
    // The same order as in ShowFullScreenAd, AdMob first, so the ad that gets closed is the one on
    // view when both networks present one.
    if (sdks->admob && sdks->admob->Presented())
      sdks->admob->ClosePresentedAd();
    else if (sdks->tessel && sdks->tessel->Presented())
      sdks->tessel->ClosePresentedAd();
  });
  _fixedTexts.push_back({&closeText, "AdView/Close"});
  _fullScreenAd = &ad;
  _closeButton = &close;

  auto& form = AddStretched(root, "ConsentForm");
  AddPanel(form, kFormBackdrop);
  // A fixed box of 920 by 680 around the screen's centre; the offsets of its parts below are
  // measured from its edges.
  auto& panel = AddRect(form, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {-460, -340}, {460, 340});
  AddPanel(panel, kFormBackground);
  auto& heading = AddRect(panel, "Heading", {0, 1}, {1, 1}, {60, -170}, {-60, -50});
  auto& headingText = AddLabel(heading, "Text", 60, kFormText, engine::TextAlignment::Left);
  headingText.bold = true;
  _fixedTexts.push_back({&headingText, "ConsentForm/Title"});
  // Starts 190 below the panel's top, 20 under the heading, and ends 240 above its bottom, 60 over
  // the buttons.
  auto& body = AddRect(panel, "Body", {0, 0}, {1, 1}, {60, 240}, {-60, -190});
  _fixedTexts.push_back({&AddLabel(body, "Text", 38, kFormText, engine::TextAlignment::TopLeft), "ConsentForm/Text"});
  // Makes a handler for each button. The inner lambda copies the pointer and the answer, because
  // it is called long after Build has returned.
  const auto answer = [sdks](bool consentGiven) {
    return [sdks, consentGiven] {
      if (sdks != nullptr && sdks->consent) sdks->consent->AnswerForm(consentGiven);
    };
  };
  // Each button takes half of the panel less 60 at the side and 20 at the middle: 460 - 80 = 380
  // wide, with a gap of 40 between the two.
  auto& decline = AddRect(panel, "DeclineButton", {0, 0}, {0.5f, 0}, {60, 60}, {-20, 180});
  _fixedTexts.push_back({&AddButton(decline, kDecline, kFormText, answer(false)), "ConsentForm/Decline"});
  auto& accept = AddRect(panel, "AcceptButton", {0.5f, 0}, {1, 0}, {20, 60}, {-60, 180});
  _fixedTexts.push_back({&AddButton(accept, kAccept, {1, 1, 1, 1}, answer(true)), "ConsentForm/Accept"});
  _consentForm = &form;

  // Each view starts inactive, so nothing flashes up before the first Update has read the SDKs'
  // state.
  for (auto* view : {_admobBanner, _tesselBanner, _fullScreenAd, _consentForm}) {
    view->SetLayer(kCoverLayer);
    view->AddComponent<engine::BoxCollider>();
    view->SetActive(false);
  }
}

std::string AdSdkOverlay::Text(std::string_view key) const {
  return _localization != nullptr ? _localization->Translate(key) : std::string(key);
}

std::string AdSdkOverlay::CountdownText(double secondsLeft, bool rewarded) const {
  // Rounded up, so the number reaches 0 only when no time is left: 4.2 seconds show as 5 and 0.2
  // as 1. A negative rest counts as 0.
  const auto whole = static_cast<long long>(std::ceil(std::max(0.0, secondsLeft)));
  // At zero the sentence changes instead of showing a 0; a rewarded ad announces its reward,
  // others that they have finished.
  if (whole == 0) return Text(rewarded ? "AdView/RewardEarned" : "AdView/Finished");
  return localization::TextWithNumber(Text(rewarded ? "AdView/RewardIn" : "AdView/EndsIn"), whole);
}

// Put together on each call because only parts of it are translated. Without tables it reads
// "AdMob · AdView/Format/Banner · AdView/TestAd".
std::string AdSdkOverlay::BannerText(std::string_view network) const {
  return std::string(network) + " · " + Text(FormatKey("Banner")) + " · " + Text(kTestAdKey);
}

void AdSdkOverlay::Update() {
  // The language may change under a shown view (a banner below the settings page): every frame follows it.
  for (const auto& [label, key] : _fixedTexts) SetTextIfChanged(*label, Text(key));
  ShowBanners();
  ShowFullScreenAd();
  SetActiveIfChanged(*_consentForm, _sdks != nullptr && _sdks->consent && _sdks->consent->IsFormShowing());
  // Read from the views after both have been updated, so the hold begins and ends in the same
  // frame as the view. Banners do not hold the input.
  engine().input().SetHeldBySystemView(_fullScreenAd->activeSelf() || _consentForm->activeSelf());
  FitCovers();
}

void AdSdkOverlay::FitCovers() {
  // Hidden views are skipped; one that has just been shown is already active here and gets its
  // collider in the same frame.
  for (auto* view : {_admobBanner, _tesselBanner, _fullScreenAd, _consentForm}) {
    if (!view->activeSelf()) continue;
    const engine::Rect rect = static_cast<engine::RectTransform&>(view->transform()).rect();
    auto cover = view->GetComponent<engine::BoxCollider>();
    cover->center = {rect.center().x, rect.center().y, 0};
    // The depth is kept as it was; only width and height follow the rectangle.
    cover->size = {rect.width, rect.height, cover->size.z};
  }
}

// No Update comes after this to release the hold, so an overlay destroyed with a view up would
// leave the input held.
void AdSdkOverlay::OnDestroy() { engine().input().SetHeldBySystemView(false); }

// Both networks share one view, so at most one ad is shown: TesselAds is asked only when AdMob
// presents nothing.
void AdSdkOverlay::ShowFullScreenAd() {
  const AdSdks* sdks = _sdks;
  bool shown = false;
  if (sdks != nullptr && sdks->admob) {
    if (const auto presented = sdks->admob->Presented()) {
      _adCreative->color = kAdmobCreative;
      SetTextIfChanged(*_adTitle, "AdMob · " + Text(FormatKey(presented->format)));
      const bool rewarded = presented->format == admob::AdFormat::Rewarded;
      SetTextIfChanged(*_adCountdown,
                       CountdownText(std::chrono::duration<double>(presented->remaining).count(), rewarded));
      shown = true;
    }
  }
  if (!shown && sdks != nullptr && sdks->tessel) {
    if (const auto presented = sdks->tessel->Presented()) {
      // "Rewarded_Android" gives "Rewarded", which selects the format's name and the reward
      // countdown. An id without an underscore is taken whole.
      const std::string format = PlacementFormat(presented->placementId);
      _adCreative->color = kTesselCreative;
      SetTextIfChanged(*_adTitle, "TesselAds · " + Text(FormatKey(format)));
      SetTextIfChanged(*_adCountdown, CountdownText(presented->remaining.count(), format == "Rewarded"));
      shown = true;
    }
  }
  // Placed again in each frame with an ad, since the safe area can change while it is up.
  if (shown) PlaceCloseButton(*_closeButton, engine().screen());
  SetActiveIfChanged(*_fullScreenAd, shown);
}

void AdSdkOverlay::ShowBanners() {
  const AdSdks* sdks = _sdks;
  bool admobShown = false;
  if (sdks != nullptr && sdks->admob) {
    for (const auto& banner : sdks->admob->Banners()) {
      if (!banner.loaded || !banner.visible) continue;
      PlaceBanner(*_admobBanner, IsTop(banner.position), engine().screen());
      SetTextIfChanged(*_admobBannerText, BannerText("AdMob"));
      admobShown = true;
      // There is one strip for AdMob, so the first banner both loaded and visible takes it and the
      // rest are not drawn.
      break;
    }
  }
  SetActiveIfChanged(*_admobBanner, admobShown);

  bool tesselShown = false;
  if (sdks != nullptr && sdks->tessel) {
    // A loaded banner that is hidden keeps its state in the SDK; here it just leaves the strip
    // inactive.
    if (const auto banner = sdks->tessel->Banner(); banner && banner->loaded && banner->visible) {
      PlaceBanner(*_tesselBanner, IsTop(banner->position), engine().screen());
      SetTextIfChanged(*_tesselBannerText, BannerText("TesselAds"));
      tesselShown = true;
    }
  }
  SetActiveIfChanged(*_tesselBanner, tesselShown);
}

}  // namespace platform
