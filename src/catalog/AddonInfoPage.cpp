#include "catalog/AddonInfoPage.h"

#include "ads/AdChanceGenerator.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"
#include "platform/desktop/localization/Localization.h"
#include "shell/InterstitialRequest.h"

void AddonInfoPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void AddonInfoPage::Awake() {
  _openAddonVersionsButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::OpenAddonVersionsPage));
  _openAddonInstallerButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::OpenAddonInstallerAfterAd));
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon) || addon->Versions().empty()) _openAddonVersionsButton->SetInteractable(false);
}

void AddonInfoPage::Start() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (engine::Exists(addon)) _addonNameText->SetText(platform::localization::Translate(addon->NameKey()));
}

void AddonInfoPage::OpenAddonVersionsPage() { _pageOpener->Open(Page::AddonSupportedVersions); }

void AddonInfoPage::OpenAddonInstallerAfterAd() {
  if (AdChanceGenerator::ShouldShowAd()) {
    RequestInterstitial();
    OpenAddonInstallerPage();
  } else {
    OpenConfirmToRewardAdToOpenInstallerPage();
  }
}

void AddonInfoPage::OpenAddonInstallerPage() {
  CurrentAddonContainer::SetIsDownloaded(false);
  _pageOpener->Open(Page::AddonInstaller);
}

void AddonInfoPage::OpenConfirmToRewardAdToOpenInstallerPage() { _pageOpener->Open(Page::ConfirmToAdToOpenInstaller); }

void AddonInfoPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonInfoPage>("AddonInfoPage")
      .Field("_openAddonVersionsButton", &AddonInfoPage::_openAddonVersionsButton)
      .Field("_openAddonInstallerButton", &AddonInfoPage::_openAddonInstallerButton)
      .Field("_addonNameText", &AddonInfoPage::_addonNameText);
}
