/*
 * Runs the add-on info page's buttons: versions, install or update, open and remove. What is shown
 * follows from two facts, whether the add-on is installed and whether an update exists, asked anew
 * at start and after each removal. The add-on itself is read from the shared current choice each
 * time rather than kept here. Installing goes through an ad decision, and removing through a
 * question.
 */
#include "catalog/AddonInfoPage.h"

#include "ads/AdChanceGenerator.h"
#include "catalog/AddonSizeText.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/RemoveInstalledAddon.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/localization/Localization.h"
#include "shell/InterstitialRequest.h"

void AddonInfoPage::InjectDependencies(engine::DiContainer& container) {
  container.Inject(_pageOpener);
  container.Inject(_toast);
  container.Inject(_installed);
}

void AddonInfoPage::Awake() {
  _openAddonVersionsButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::OpenAddonVersionsPage));
  _openAddonInstallerButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::OpenAddonInstallerAfterAd));
  _removeAddonButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::AskToRemoveAddon));
  _confirmRemoveButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::RemoveAddon));
  _keepAddonButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInfoPage::KeepAddon));
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  // The button is only disabled, not hidden: it keeps its place in every arrangement of the row.
  if (!engine::Exists(addon) || addon->Versions().empty()) _openAddonVersionsButton->SetInteractable(false);
}

void AddonInfoPage::Start() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon)) return;
  _addonNameText->SetText(platform::localization::Translate(addon->NameKey()));
  // An entry without a digest has no known size, so the label keeps the text it already had.
  if (const auto digest = addon->PackagedDigest()) _sizeText->SetText(AddonSizeText(digest->size));
  ShowInstalledState();
}

// Needs a current add-on; both callers check for one first. It switches buttons on or off by
// state, then lays out only the visible ones. Not installed leaves versions and install; installed
// leaves versions, open and remove; an update adds the install button, relabelled, to those three.
void AddonInfoPage::ShowInstalledState() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  const auto [installed, update] = _installed->ShownState(addon->FileKey(), addon->PackagedDigest());
  _openAddonButton->gameObject().SetActive(installed);
  _removeAddonButton->gameObject().SetActive(installed);
  _openAddonInstallerButton->gameObject().SetActive(!installed || update);
  if (!installed) {
    ArrangeButtonRow({_openAddonVersionsButton.Lock(), _openAddonInstallerButton.Lock()});
    return;
  }
  // Open hands over the current choice's stored file.
  if (const auto path = _installed->PathOf(addon->FileKey())) CurrentAddonPathToFileContainer::SetPathToFile(*path);
  if (update) {
    _installButtonText->SetText(platform::localization::Translate(UPDATE_TRANSLATION_KEY));
    ArrangeButtonRow({_openAddonVersionsButton.Lock(), _openAddonInstallerButton.Lock(), _openAddonButton.Lock(),
                      _removeAddonButton.Lock()});
  } else {
    ArrangeButtonRow({_openAddonVersionsButton.Lock(), _openAddonButton.Lock(), _removeAddonButton.Lock()});
  }
}

// Shares the row's width equally after taking out the gaps, and places each button by its centre,
// counted from the middle of the row. For a row 620 wide with gaps of 10, three buttons get (620 -
// 20) / 3 = 200 each, centred at -210, 0 and 210. Heights and vertical positions stay as they
// were. The list must not be empty, since its size is the divisor.
void AddonInfoPage::ArrangeButtonRow(const std::vector<std::shared_ptr<engine::Button>>& buttons) {
  const auto count = static_cast<float>(buttons.size());
  const float width = (BUTTON_ROW_WIDTH - BUTTON_SPACING * (count - 1)) / count;
  float left = -BUTTON_ROW_WIDTH / 2;
  for (const auto& button : buttons) {
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>().get();
    rect->sizeDelta.x = width;
    rect->SetAnchoredPosition({left + width / 2, rect->anchoredPosition().y});
    left += width + BUTTON_SPACING;
  }
}

void AddonInfoPage::OpenAddonVersionsPage() { _pageOpener->Open(Page::AddonSupportedVersions); }

// Either way an ad is involved: the generator picks between an interstitial with the installer
// opened at once, and a page that asks the user to confirm a rewarded ad first.
void AddonInfoPage::OpenAddonInstallerAfterAd() {
  if (AdChanceGenerator::ShouldShowAd()) {
    RequestInterstitial();
    OpenAddonInstallerPage();
  } else {
    OpenConfirmToRewardAdToOpenInstallerPage();
  }
}

void AddonInfoPage::OpenAddonInstallerPage() {
  // Cleared before the page opens, so a download finished earlier does not count for this one.
  CurrentAddonContainer::SetIsDownloaded(false);
  _pageOpener->Open(Page::AddonInstaller);
}

void AddonInfoPage::OpenConfirmToRewardAdToOpenInstallerPage() { _pageOpener->Open(Page::ConfirmToAdToOpenInstaller); }

// Nothing is deleted yet; only the confirm button leads to RemoveAddon.
void AddonInfoPage::AskToRemoveAddon() { _removeQuestion->SetActive(true); }

void AddonInfoPage::KeepAddon() { _removeQuestion->SetActive(false); }

void AddonInfoPage::RemoveAddon() {
  // The question is closed whatever the outcome, even when no add-on is current.
  _removeQuestion->SetActive(false);
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon)) return;
  // The system's reason is in its own words, not the user's: the log keeps it, the toast says what happened.
  if (const auto why = RemoveInstalledAddon(*_installed, addon->FileKey())) {
    engine::Log::Error("The add-on '{}' could not be removed: {}", engine::Printable(addon->FileKey()),
                       engine::Printable(*why));
    _toast->Show(platform::localization::Translate(NOT_REMOVED_TRANSLATION_KEY));
  }
  // Comes before the state is shown, because ShowInstalledState writes the label only for an
  // update. If removal failed with an update waiting, that call puts the update text back.
  _installButtonText->SetText(platform::localization::Translate(INSTALL_TRANSLATION_KEY));
  // Runs after a failure too, so the buttons follow what is really stored and not what was asked
  // for.
  ShowInstalledState();
}

void AddonInfoPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonInfoPage>("AddonInfoPage")
      .Field("_openAddonVersionsButton", &AddonInfoPage::_openAddonVersionsButton)
      .Field("_openAddonInstallerButton", &AddonInfoPage::_openAddonInstallerButton)
      .Field("_addonNameText", &AddonInfoPage::_addonNameText)
      .Field("_installButtonText", &AddonInfoPage::_installButtonText)
      .Field("_openAddonButton", &AddonInfoPage::_openAddonButton)
      .Field("_removeAddonButton", &AddonInfoPage::_removeAddonButton)
      .Field("_sizeText", &AddonInfoPage::_sizeText)
      .Field("_removeQuestion", &AddonInfoPage::_removeQuestion)
      .Field("_confirmRemoveButton", &AddonInfoPage::_confirmRemoveButton)
      .Field("_keepAddonButton", &AddonInfoPage::_keepAddonButton);
}
