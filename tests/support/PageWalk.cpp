/*
 * Steers a simulated application from one visible state to the next and hands a snapshot of each
 * to the visitor. WalkEveryState plays the application in a first world, drops the process-wide
 * add-on choice, then plays the mini-game in a second world. In both, a state is brought up,
 * frames are stepped until it stands, and StateOf gathers its graphics through DrawnElements,
 * which also works out what covers what. Within Walk, a wait that runs out throws and so ends the
 * walk. Play's order matters: the consent form is answered first, an add-on is chosen before its
 * pages open, and the installation comes last.
 */
#include "support/PageWalk.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "ads/AdsController.h"
#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonData.h"
#include "catalog/AddonDataList.h"
#include "catalog/AddonInfoPage.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/open/AddonOpenerButton.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toast.h"
#include "platform/AdSdks.h"
#include "platform/admob/AdmobSdk.h"
#include "platform/admob/FullScreenAd.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/desktop/localization/Localization.h"
#include "platform/tessel/TesselListeners.h"
#include "platform/tessel/TesselSdk.h"
#include "shell/Page.h"
#include "shell/PageOpener.h"
#include "support/UiTestWorld.h"

namespace {

// Simulated seconds stepped after a page opens, the window is resized or the mini-game loads,
// before the state is shown to the visitor.
constexpr double kSettle = 0.3 + TestWorld::kFrameSeconds;

// Names joined from the root down, with no leading slash: the form that UiTestWorld::Find takes,
// which TapOnPage relies on.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* node = object.parent(); node != nullptr; node = node->parent())
    path = node->name() + "/" + path;
  return path;
}

bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& object) {
  for (const engine::GameObject* node = object.parent(); node != nullptr; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

bool InsideScrollView(const engine::GameObject& object) {
  for (const engine::GameObject* node = object.parent(); node != nullptr; node = node->parent())
    if (node->GetComponent<engine::ScrollRect>()) return true;
  return false;
}

// Where an object has a button, the button alone decides: one that is not interactable takes no
// touches, even with a text field beside it.
bool TakesTouches(const engine::GameObject& object, const engine::DrawItem& item) {
  if (!item.blocksRaycasts) return false;
  if (const auto button = object.GetComponent<engine::Button>()) return button->IsInteractable();
  return object.GetComponent<engine::TextField>() != nullptr;
}

// The laid-out block of a label's text in screen pixels, placed as the renderer places it.
engine::Rect TextExtent(const engine::Label& label, const engine::Rect& box) {
  // The alignment's number is read as a cell of a 3 by 3 grid: the remainder by 3 is the column,
  // the quotient the row, each halved to 0, 0.5 or 1 of the spare room. With 5, the column is 2
  // and the row 1: in a box 200 wide and 40 high, a block of 80 by 20 starts 120 from the left,
  // and its top is 10 below the box's. As y grows upwards, the top is measured down from yMax.
  const engine::TextLayout layout = label.LayoutAsDrawn();
  const float horizontal = static_cast<float>(static_cast<int>(label.alignment) % 3) / 2;
  const float vertical = static_cast<float>(static_cast<int>(label.alignment) / 3) / 2;  // 0 top, 1 bottom
  const float left = box.x + (box.width - layout.width) * horizontal;
  const float top = box.yMax() - (box.height - layout.height) * vertical;
  return {left, top - layout.height, layout.width, layout.height};
}

// Hides what lies under it, or takes every touch there.
bool IsCover(const engine::DrawItem& item) {
  // A touch blocker counts whatever its opacity. Otherwise only an image that paints its whole
  // rectangle does: a partial fill or a kept aspect ratio can leave gaps. The colour's alpha and
  // the inherited one are multiplied, so an opaque image in a group at 0.5 hides nothing.
  if (item.graphic->raycastTarget && item.blocksRaycasts) return true;
  const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
  return image != nullptr && image->fillMethod == engine::FillMethod::None && !image->preserveAspect &&
         image->drawColor().a * item.alpha >= 0.99f;
}

// Shared edges count as inside, so a full-screen backdrop contains an element that is cut off at
// the screen's border.
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// The banner stays unset here; Walk::Visit adds it, and the mini-game's states have none. The
// elements point at live graphics of the scene, so a visitor has to use them before it returns:
// the world is stepped on afterwards.
WalkState StateOf(UiTestWorld& world, const std::string& name) {
  WalkState state;
  state.name = name;
  state.elements = DrawnElements(world);
  state.screen = {0, 0, static_cast<float>(world.screen().width()), static_cast<float>(world.screen().height())};
  state.safeArea = world.screen().safeArea();
  state.world = &world;
  return state;
}

// The walk's own TesselAds requests; the SDK calls back on the main thread. Its shows would end by themselves
// on the SDK's time; the walk ends each at once instead.
class SilentTesselListener : public platform::tessel::ILoadListener, public platform::tessel::IShowListener {
 public:
  void OnAdLoaded(const std::string&) override { loaded = true; }
  void OnAdFailedToLoad(const std::string& placementId, platform::tessel::LoadError,
                        const std::string& message) override {
    failure = placementId + ": " + message;
  }
  void OnShowFailure(const std::string& placementId, platform::tessel::ShowError, const std::string& message) override {
    failure = placementId + ": " + message;
  }
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string&, platform::tessel::CompletionState) override {}

  // ShowTessel polls these two between frames; an empty `failure` means that none was reported.
  bool loaded = false;
  std::string failure;
};

// The real scene at a setting, and the ways to each state.
class Walk {
 public:
  // The world starts at the opened size when one is given, and ResizeOnAnAddonsPage later brings
  // it to the setting's. The language is set here, before Play loads the scene, and an unknown one
  // throws instead of letting the walk run in another language.
  Walk(const WalkSetting& setting, const std::function<void(const WalkState&)>& visit)
      : _setting(setting),
        _visit(visit),
        _world(ADDON_SOURCE_CONTENT_DIR, setting.openedWidth > 0 ? setting.openedWidth : setting.width,
               setting.openedHeight > 0 ? setting.openedHeight : setting.height, UiTestWorld::Fonts::Approximate,
               [&setting](ProgramHost::Options& host) {
                 host.bundledFonts = true;
                 host.safeInsets = setting.safeInsets;
                 host.adNetworks = std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "settings" / "ad_networks.json";
                 host.userAnswersConsent = true;
               }) {
    if (!_world.host().localization()->SetCurrentLanguage(setting.language))
      throw std::runtime_error("No table of the language " + setting.language);
  }

  // The resize comes before the banner, so everything after it runs at the setting's final size.
  // InstalledAddon is last because it leaves the first catalog entry installed, and AddonPages has
  // to show that entry's page as it is before.
  void Play() {
    _world.LoadScene();
    Until("the consent form", [this] { return sdks().consent && sdks().consent->IsFormShowing(); });
    Visit("ConsentForm");
    TapObject("AdSdkOverlay/ConsentForm/Panel/AcceptButton");
    Until("the consent form to go", [this] { return !sdks().consent->IsFormShowing(); });

    _world.StepFor(kSettle);
    Visit("StartLoading");
    _world.StepFor(3);
    Visit("StartLoading finished");
    if (_setting.openedWidth > 0) ResizeOnAnAddonsPage();

    // As the start page's touch does, without its interstitial, which would come up as the SDK's pace has it.
    Scripts::AD::AdsController::Instance()->ShowBanner();
    Until("the banner", [this] { return BannerRect().has_value(); });
    for (const auto& [name, page] : engine::EnumTraits<Page>::members) {
      // The start page has been visited already. The add-on pages are left to AddonPages and
      // InstalledAddon, which choose an add-on first.
      if (page == Page::StartLoading || NeedsAnAddon(page)) continue;
      Open(page);
      Visit(name);
    }
    ShowFullScreenAds();
    PanelsAndToastsOverThePages();
    ListAtItsEnd();
    AddonPages();
    InstalledAddon();
  }

 private:
  // A page that reads the current add-on belongs in this list; otherwise Play's loop opens it with
  // no add-on chosen, or with the one left from the resize.
  static bool NeedsAnAddon(Page page) {
    return page == Page::AddonInfo || page == Page::AddonSupportedVersions ||
           page == Page::ConfirmToAdToOpenInstaller || page == Page::AddonInstaller || page == Page::CancelInstall;
  }

  platform::AdSdks& sdks() { return *_world.host().adSdks(); }
  PageOpener& opener() { return *_world.Get<PageOpener>("Canvas/Pages"); }
  // The last child is taken as the page on top, so at least one page must stand. Ask again after
  // each Open instead of keeping the reference.
  engine::GameObject& CurrentPage() { return *_world.Find("Canvas/Pages").children().back(); }

  // Throws when the world's time limit passes, so that no visitor is handed a state that never
  // came up; the message names the setting and the thing awaited.
  void Until(const std::string& what, const std::function<bool()>& done) {
    if (!_world.StepUntil(done))
      throw std::runtime_error("The walk at " + _setting.name + " waited in vain for " + what);
  }

  std::optional<engine::Rect> BannerRect() {
    for (const char* path : {"AdSdkOverlay/AdmobBanner", "AdSdkOverlay/TesselBanner"}) {
      engine::GameObject& banner = _world.Find(path);
      if (banner.activeInHierarchy()) return UiTestWorld::RectOf(banner).worldRect();
    }
    return std::nullopt;
  }

  // Every native-ad container in view has its ad, so a state shows its cards whatever the SDK's pace.
  void WaitForNativeAds() {
    // A container counts as filled once its own object is active, whatever its parents are. A page
    // without containers passes at once.
    Until("the native ads", [this] {
      for (const auto& container :
           _world.engine().scene().FindObjectsOfType<Scripts::AD::Native::NativeComponentsContainer>(true))
        if (!container->gameObject().activeSelf()) return false;
      return true;
    });
  }

  void Open(Page page) {
    opener().Open(page);
    _world.StepFor(kSettle);
    WaitForNativeAds();
    _world.Step();
  }

  // Taps the middle of the object's rectangle: one at x 100 with a width of 40 is tapped at x 120.
  // The object therefore has to be laid out, and on screen, by then.
  void TapObject(const std::string& path) {
    const auto rect = UiTestWorld::RectOf(_world.Find(path)).worldRect();
    _world.Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  void TapOnPage(const std::string& pathBelowPage) {
    engine::GameObject* object = CurrentPage().Find(pathBelowPage);
    if (object == nullptr) throw std::runtime_error("The current page has no object '" + pathBelowPage + "'");
    TapObject(PathOf(*object));
  }

  void Visit(const std::string& name) {
    WalkState state = StateOf(_world, name);
    state.banner = BannerRect();
    _visit(state);
  }

  void ShowAdmob(platform::admob::AdFormat format) {
    std::shared_ptr<platform::admob::FullScreenAd> loaded;
    auto& admob = *sdks().admob;
    admob.Load(format, "walk-" + std::string(platform::admob::AdFormatName(format)), {},
               [&loaded, &admob](std::shared_ptr<platform::admob::FullScreenAd> ad, auto) {
                 // The SDK's callback only queues the assignment. It runs during a frame's update,
                 // on the thread where Until reads `loaded`, so the two never touch the pointer at
                 // the same time.
                 admob.ExecuteInUpdate([&loaded, ad] { loaded = ad; });  // called on the SDK's thread
               });
    Until("an AdMob ad", [&loaded] { return loaded != nullptr; });
    loaded->Show();
    Until("the AdMob ad on screen", [&admob] { return admob.Presented().has_value(); });
    _world.Step();
    Visit(std::string("AdMob ") + platform::admob::AdFormatName(format) + " ad");
    admob.ClosePresentedAd();
    // The next ad is shown only once this one has gone; otherwise its wait for a presented ad
    // could be met by the old one.
    Until("the AdMob ad to close", [&admob] { return !admob.Presented(); });
    _world.Step();
  }

  void ShowTessel(const std::string& placementId) {
    auto& tessel = *sdks().tessel;
    Until("TesselAds to start", [&tessel] { return tessel.IsInitialized(); });
    auto listener = std::make_shared<SilentTesselListener>();
    tessel.Load(placementId, listener);
    // Ends on either outcome, so a failed load is reported at once in the SDK's own words and not
    // as a wait that ran out.
    Until("a TesselAds ad", [&listener] { return listener->loaded || !listener->failure.empty(); });
    if (!listener->failure.empty()) throw std::runtime_error("TesselAds failed the walk: " + listener->failure);
    tessel.Show(placementId, listener);
    Until("the TesselAds ad on screen", [&tessel] { return tessel.Presented().has_value(); });
    _world.Step();
    Visit("TesselAds " + placementId + " ad");
    tessel.ClosePresentedAd();
    Until("the TesselAds ad to close", [&tessel] { return !tessel.Presented(); });
    _world.Step();
  }

  void ShowFullScreenAds() {
    Open(Page::MainMenu);
    for (auto format : {platform::admob::AdFormat::Interstitial, platform::admob::AdFormat::Rewarded,
                        platform::admob::AdFormat::AppOpen})
      ShowAdmob(format);
    for (const char* placement : {"Interstitial_Android", "Rewarded_Android"}) ShowTessel(placement);
  }

  engine::Toast& SceneToast() {
    const auto toasts = _world.engine().scene().FindObjectsOfType<engine::Toast>(false);
    if (toasts.empty()) throw std::runtime_error("The scene has no toast");
    return *toasts.front();
  }
  // A toast in full view: past its fade-in.
  void VisitToast(const std::string& name) {
    // The extra frame takes the toast just past its fade-in. With the step after the visit, the
    // whole fade-in, stay and fade-out have passed, so the next toast does not meet this one.
    _world.StepFor(engine::Toast::kFadeTime.count() + TestWorld::kFrameSeconds);
    Visit("Toast " + name);
    _world.StepFor((engine::Toast::kStayTime + engine::Toast::kFadeTime).count());
  }
  // The text is translated into the setting's language while the state's name keeps the key, so a
  // state is called the same in every language.
  void ShowToast(const std::string& key, const std::string& over) {
    SceneToast().Show(platform::localization::Translate(key));
    VisitToast(key + " over " + over);
  }

  void PanelsAndToastsOverThePages() {
    Open(Page::Settings);
    TapOnPage("SafeArea/Body/ShareButton");
    VisitToast("Share over Settings");

    Open(Page::MainMenu);
    // The panel is built from its template straight onto the current page, without losing a
    // connection, and destroyed after the visit so that the next page does not open with it still
    // up.
    auto panel = _world.engine().container().InstantiatePrefab(
        *_world.content().GetTemplate("minigame/NoConnectionPanel"), &CurrentPage());
    _world.StepFrames(2);
    Visit("NoConnectionPanel over MainMenu");
    engine::Destroy(*panel);
    _world.Step();
  }

  // The cast is unchecked and relies on the type asked for in the request. The callers that take
  // the first entry need a catalog that is not empty.
  std::vector<std::shared_ptr<AddonData>> Catalog() {
    return std::static_pointer_cast<AddonDataList>(
               _world.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)))
        ->Addons();
  }

  void ListAtItsEnd() {
    Open(Page::Addons);
    std::vector<std::shared_ptr<engine::ScrollRect>> scrolls;
    CurrentPage().GetComponentsInChildren(scrolls);
    if (scrolls.empty()) throw std::runtime_error("The list page has no scroll view");
    // Far past the end: the elastic list comes back to rest at its last row.
    auto& content = *scrolls.front()->content;
    // Twice the content's height is past the end for any list: content 3000 high is put at 6000.
    // Only y changes, and the two seconds below give the list time to come back.
    content.SetAnchoredPosition({content.anchoredPosition().x, content.rect().height * 2});
    _world.StepFor(2);
    WaitForNativeAds();
    _world.Step();
    Visit("Addons at the end of the list");
  }

  // The page is opened at the first size and kept open while the screen changes, so the visitor
  // sees a layout that had to adapt, not one built at the final size.
  void ResizeOnAnAddonsPage() {
    const auto addon = Catalog().front();
    CurrentAddonContainer::SetCurrentAddon(addon);
    Open(Page::AddonInfo);
    _world.screen().SetSize(_setting.width, _setting.height);
    _world.StepFor(kSettle);
    Visit("AddonInfo " + addon->FileKey() + " across a resize");
  }

  // Two states for each entry and two more at the end: a catalog of 3 gives 8. The last two pages
  // stand for the entry chosen last.
  void AddonPages() {
    for (const auto& addon : Catalog()) {
      CurrentAddonContainer::SetCurrentAddon(addon);
      for (Page page : {Page::AddonInfo, Page::AddonSupportedVersions}) {
        Open(page);
        Visit(ToString(page) + " " + addon->FileKey());
      }
    }
    for (Page page : {Page::ConfirmToAdToOpenInstaller, Page::CancelInstall}) {
      Open(page);
      Visit(ToString(page));
    }
  }

  // The first entry installed: the installer at its end, the add-on's page with Open and Remove, the question
  // before a removal, and the toasts that come up on that page.
  void InstalledAddon() {
    const auto addon = Catalog().front();
    CurrentAddonContainer::SetCurrentAddon(addon);
    Open(Page::AddonInstaller);
    // The Open button becoming interactable is the sign that the installation has ended. Until the
    // page has such a button, the wait simply goes on.
    Until("the installation", [this] {
      engine::GameObject* open = CurrentPage().Find("SafeArea/Body/OpenAddonButton");
      return open != nullptr && open->GetComponent<engine::Button>()->interactable();
    });
    _world.Step();
    Visit("AddonInstaller finished");

    Open(Page::AddonInfo);
    Visit("AddonInfo installed");
    for (const char* key :
         {AddonOpenerButton::NOT_INSTALLED_TRANSLATION_KEY, AddonOpenerButton::DELETED_TRANSLATION_KEY,
          AddonOpenerButton::UNKNOWN_TRANSLATION_KEY, AddonInfoPage::NOT_REMOVED_TRANSLATION_KEY})
      ShowToast(key, "AddonInfo");
    // Comes after the toasts because nothing in the walk answers the question: it stays over the
    // page until the world goes.
    TapOnPage("SafeArea/Body/RemoveButton");
    _world.Step();
    Visit("AddonInfo remove question");
  }

  // References, not copies: the caller's setting and visitor must outlive the walk.
  const WalkSetting& _setting;
  const std::function<void(const WalkState&)>& _visit;
  UiTestWorld _world;
};

}  // namespace

// Works in two passes: the first turns draw items into elements, the second looks for covers.
// `drawn` runs parallel to `elements`, index for index, and points into `items`, which must stay
// unchanged until the end.
std::vector<DrawnElement> DrawnElements(UiTestWorld& world) {
  const std::vector<engine::DrawItem> items = engine::BuildDrawList(world.engine().scene());
  std::vector<DrawnElement> elements;
  std::vector<const engine::DrawItem*> drawn;
  for (const auto& item : items) {
    // The two alphas are tested one by one, not multiplied: 0.1 and 0.1 pass, though together they
    // make 0.01. A graphic skipped here cannot be a cover later, even if it takes touches.
    if (item.alpha <= 0.01f || item.graphic->drawColor().a <= 0.01f) continue;
    const engine::GameObject& object = item.graphic->gameObject();
    DrawnElement element;
    element.path = PathOf(object);
    element.graphic = item.graphic;
    element.rect = item.worldRect;
    element.visible = item.clip ? item.clip->Intersection(item.worldRect) : item.worldRect;
    element.insideScrollView = InsideScrollView(object);
    element.interactive = TakesTouches(object, item);
    if (const auto* label = dynamic_cast<const engine::Label*>(item.graphic)) {
      element.label = label;
      element.text = label->text;
      if (!label->text.empty()) element.textExtent = TextExtent(*label, item.worldRect);
    }
    elements.push_back(std::move(element));
    drawn.push_back(&item);
  }
  // A cover drawn later that spans all of an element on screen is over it; its own children are not.
  const engine::Rect screen{0, 0, static_cast<float>(world.screen().width()),
                            static_cast<float>(world.screen().height())};
  for (std::size_t below = 0; below < elements.size(); ++below) {
    // Only the part on screen has to be covered: on a screen 540 wide, an element from x 500 to
    // 700 is hidden by a cover that ends at 540.
    const engine::Rect hidden = elements[below].visible.Intersection(screen);
    // Goes from the top-most element down to the one just above `below`, so the first match is the
    // top-most cover. With 5 elements and `below` at 2, it tries 4, then 3.
    for (std::size_t above = elements.size(); above-- > below + 1;) {
      if (!IsCover(*drawn[above]) || !Contains(elements[above].visible, hidden)) continue;
      if (IsAncestor(drawn[below]->graphic->gameObject(), drawn[above]->graphic->gameObject())) continue;
      elements[below].coveredBy = elements[above].path;
      break;
    }
  }
  return elements;
}

// The mini-game's scene in a world of its own: its first frame, and the end of a round run into a wall.
void WalkTheMiniGame(const WalkSetting& setting, const std::function<void(const WalkState&)>& visit) {
  UiTestWorld game(ADDON_SOURCE_CONTENT_DIR, setting.width, setting.height, UiTestWorld::Fonts::Approximate,
                   [&setting](ProgramHost::Options& host) {
                     host.bundledFonts = true;
                     host.safeInsets = setting.safeInsets;
                   });
  if (!game.host().localization()->SetCurrentLanguage(setting.language))
    throw std::runtime_error("No table of the language " + setting.language);
  game.LoadScene("minigame.json");
  game.StepFor(kSettle);
  visit(StateOf(game, "MiniGame"));
  // Press and release are queued together, so the key is not left held during the four seconds in
  // which the round runs to its end.
  game.input().QueueKey(engine::KeyCode::W, true);
  game.input().QueueKey(engine::KeyCode::W, false);
  game.StepFor(4);
  visit(StateOf(game, "MiniGame round over"));
}

// The holders of the current choice outlive the walk's world: its add-on goes with the world, so that a later
// test in the same process meets none of a content that is gone, whether the walk ended or failed.
struct ForgetTheWalksChoice {
  ~ForgetTheWalksChoice() {
    // No add-on is chosen yet when a walk fails early, hence the test. The other two holders are
    // cleared either way.
    if (const auto& addon = CurrentAddonContainer::CurrentAddon()) addon->MarkDestroyed();
    CurrentAddonContainer::SetIsDownloaded(false);
    CurrentAddonPathToFileContainer::Clear();
  }
};

void WalkEveryState(const WalkSetting& setting, const std::function<void(const WalkState&)>& visit) {
  {
    // Declared before the walk, so it is destroyed after it, also when the walk throws: the world
    // goes first, then the choice is dropped. The inner block finishes both before the mini-game
    // makes its own world.
    const ForgetTheWalksChoice forget;
    Walk(setting, visit).Play();  // one engine at a time
  }
  WalkTheMiniGame(setting, visit);
}
