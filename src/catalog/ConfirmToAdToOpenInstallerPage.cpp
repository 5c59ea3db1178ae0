/*
 * Puts the rewarded ad between the user and the installer. Agreeing asks the ads facade for an ad
 * and waits for its callback; declining returns to the info page. Both the callback and the case
 * without a facade end in OpenAddonInstallerPage, so the rule for who gets through stands in one
 * place.
 */
#include "catalog/ConfirmToAdToOpenInstallerPage.h"

#include <memory>

#include "ads/AdsController.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"

void ConfirmToAdToOpenInstallerPage::InjectDependencies(engine::DiContainer& container) {
  container.Inject(_pageOpener);
}

void ConfirmToAdToOpenInstallerPage::Awake() {
  _agreeButton->onClick.AddListener(engine::WhileAlive(*this, &ConfirmToAdToOpenInstallerPage::Agree));
  _disagreeButton->onClick.AddListener(engine::WhileAlive(*this, &ConfirmToAdToOpenInstallerPage::Disagree));
}

void ConfirmToAdToOpenInstallerPage::Agree() {
  auto* ads = Scripts::AD::AdsController::Instance();
  // Without a facade there is no ad to show, as when none is ready.
  if (ads == nullptr) {
    OpenAddonInstallerPage(Scripts::AD::AdsResult::NotReady);
    return;
  }
  // The ad's outcome reaches the page only while it still exists.
  std::weak_ptr<engine::Object> weak = weak_from_this();
  ads->ShowRewardAd([weak](Scripts::AD::AdsResult result) {
    // Locking covers a page already freed, Exists one that is destroyed but still referenced. The
    // cast holds because the weak pointer was made from this very page.
    if (const auto self = weak.lock(); engine::Exists(self))
      static_cast<ConfirmToAdToOpenInstallerPage&>(*self).OpenAddonInstallerPage(result);
  });
}

void ConfirmToAdToOpenInstallerPage::Disagree() { _pageOpener->Return(Page::AddonInfo); }

void ConfirmToAdToOpenInstallerPage::OpenAddonInstallerPage(Scripts::AD::AdsResult adsResult) {
  // NotReady passes like Watched, so a lack of ads does not block the installation; with other
  // results the page stays open.
  if (adsResult == Scripts::AD::AdsResult::Watched || adsResult == Scripts::AD::AdsResult::NotReady)
    _pageOpener->Open(Page::AddonInstaller);
}

void ConfirmToAdToOpenInstallerPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ConfirmToAdToOpenInstallerPage>("ConfirmToAdToOpenInstallerPage")
      .Field("_agreeButton", &ConfirmToAdToOpenInstallerPage::_agreeButton)
      .Field("_disagreeButton", &ConfirmToAdToOpenInstallerPage::_disagreeButton);
}
