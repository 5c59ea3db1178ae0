/*
 * Follows an installation from its start to the last state of the screen. Start reaches
 * AddonInstalls through Install, and Follow subscribes to a running install, so its changes come
 * back into ShowInstall, which picks the transfer, the count or the failure. Success leads through
 * CountThenFinish, where the count must end before Finish enables the open button. The drawing
 * methods lock their widget references before use, since the install and the count can outlive the
 * page.
 */
#include "catalog/AddonInstallerPage.h"

#include <fmt/format.h>

#include <cstdint>

#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonInstalls.h"
#include "catalog/AddonSizeText.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "platform/desktop/localization/Localization.h"

using ::Scripts::FileLoaders::LoadFailureCause;
using ::Scripts::FileLoaders::LoadResult;

void AddonInstallerPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void AddonInstallerPage::Awake() {
  _returnButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInstallerPage::ReturnToPreviousPage));
  if (const auto retry = _retryButton.Lock()) {
    retry->onClick.AddListener(engine::WhileAlive(*this, &AddonInstallerPage::Retry));
    retry->gameObject().SetActive(false);
  }
  // Kept from the images as they were set up, so that Retry can bring the colours back after
  // ShowFailure has changed them.
  if (const auto fill = _percentRing.Lock()) _fillColor = fill->color;
  if (const auto track = _ringTrack.Lock()) _trackColor = track->color;
}

void AddonInstallerPage::Start() {
  _openAddonButton->SetInteractable(false);
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  const auto size = _sizeText.Lock();
  if (size && engine::Exists(addon))
    if (const auto digest = addon->PackagedDigest()) size->SetText(AddonSizeText(digest->size));
  Install();
}

void AddonInstallerPage::Install() {
  const auto addon = CurrentAddonContainer::CurrentAddon();
  // Start only leaves the size out when there is no current add-on; here there is nothing to
  // install, so it throws.
  if (!engine::Exists(addon)) throw engine::NullReferenceError(AddonInfoLoader::NO_CURRENT_ADDON_MESSAGE);
  Follow(engine().Service<AddonInstalls>().StartOrFollow(*addon));
}

void AddonInstallerPage::Follow(std::shared_ptr<AddonInstall> install) {
  _install = std::move(install);
  if (_install->IsRunning()) {
    ShowTransfer(*_install);
    // Holds the page, closed or not, until the install ends: a success is still recorded.
    _install->Subscribe(
        [self = std::static_pointer_cast<AddonInstallerPage>(shared_from_this())] { self->ShowInstall(); });
    return;
  }
  // An install that has already ended will not call its listeners again, so it is shown directly.
  ShowInstall();
}

void AddonInstallerPage::ShowInstall() {
  const AddonInstall& install = *_install;
  if (install.IsRunning()) {
    ShowTransfer(install);
    return;
  }
  if (install.Result() == LoadResult::Success) {
    ShowPercent(0);
    CountThenFinish(install.PathToFile()).Forget();
    return;
  }
  ShowFailure(install);
}

// Takes the path by value because the coroutine goes on after its caller returned. The path is
// recorded outside Finish, so it is also set when Finish returns early.
engine::Task<> AddonInstallerPage::CountThenFinish(std::string pathToFile) {
  co_await InstallView();
  Finish();
  CurrentAddonPathToFileContainer::SetPathToFile(pathToFile);
}

engine::Task<> AddonInstallerPage::InstallView() {
  // Counted in single precision, the editor value's own.
  const auto additionalTime = static_cast<float>(_additionalTime.count());
  float timer = 0;
  // With 3 seconds, a timer of 1.5 shows 50 and one of 2.99 shows 99; the loop can end without
  // having shown 100, which is why that is shown after it. A zero or negative time skips the loop,
  // so nothing is divided by zero.
  while (timer < additionalTime) {
    ShowPercent(static_cast<std::int32_t>(timer / additionalTime * 100));
    // Not the page's own token: the count, and the installation after it, go on once the page is closed.
    co_await engine::NextFrame(engine::CancellationToken::None());
    timer += static_cast<float>(engine::Time::DeltaTime().count());
  }
  ShowPercent(100);
}

void AddonInstallerPage::ShowPercent(int percent) {
  // A closed page's count writes nowhere.
  if (const auto label = _installPercentText.Lock()) label->SetText(std::to_string(percent) + "\n%");
  if (const auto fill = _percentRing.Lock()) fill->fillAmount = static_cast<float>(percent) / 100;
}

// For a size of 4,000,000 and a progress of 0.25 the status tells of 1,000,000 received. The
// product is made in double, since a float holds whole numbers exactly only up to 16,777,216.
void AddonInstallerPage::ShowTransfer(const AddonInstall& install) {
  if (const auto fill = _percentRing.Lock()) fill->fillAmount = install.Progress();
  // Without a size from the catalog there is nothing to tell the share of.
  if (const auto size = install.Size(); size && install.Progress() > 0)
    SetStatus(AddonReceivedText(
        static_cast<std::uint64_t>(static_cast<double>(install.Progress()) * static_cast<double>(*size)), *size));
}

void AddonInstallerPage::Finish() {
  // With one of these gone nothing is changed, the downloaded mark included.
  if (!_openAddonButton || !_buttonImage || !_installStatusText) return;
  CurrentAddonContainer::SetIsDownloaded(true);
  _openAddonButton->SetInteractable(true);
  _buttonImage->sprite = _greenButtonSprite;
  _installStatusText->SetText(platform::localization::Translate(DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY));
}

std::optional<std::string> AddonInstallerPage::FailureTranslationKey(LoadResult result, LoadFailureCause cause) {
  switch (result) {
    case LoadResult::Success:
    case LoadResult::Cancel:
      return std::nullopt;
    case LoadResult::InProgress:
    case LoadResult::DiskIsFull:
    case LoadResult::NoAccess:
    case LoadResult::InternalError:
    case LoadResult::ConnectionError:
    case LoadResult::UnknownError:
      break;
  }
  // A known cause wins over the result; with Unknown the key is made from the result. The
  // enumerator's name becomes part of the translation key, so renaming a cause needs its
  // translations renamed too.
  if (cause != LoadFailureCause::Unknown) return fmt::format("AddonInstaller/Failed/{}", engine::EnumName(cause));
  return fmt::format("AddonInstaller/Failed/{}", result);
}

void AddonInstallerPage::ShowFailure(const AddonInstall& install) {
  // Reading the result needs an ended install, which ShowInstall has checked. Cancel gives no key,
  // so the page keeps its look and Retry stays hidden.
  const auto key = FailureTranslationKey(*install.Result(), install.FailureCause());
  if (!key) return;
  // The count stays where the copy left it: a count that went on would pass for a finished installation.
  SetStatus(platform::localization::Translate(*key));
  ShowRingColors(_failedFillColor, _failedTrackColor);
  if (const auto retry = _retryButton.Lock()) retry->gameObject().SetActive(true);
}

void AddonInstallerPage::Retry() {
  if (!_install || _install->IsRunning()) return;
  if (const auto retry = _retryButton.Lock()) retry->gameObject().SetActive(false);
  ShowRingColors(_fillColor, _trackColor);
  ShowPercent(0);
  SetStatus(platform::localization::Translate(INSTALLING_TRANSLATION_KEY));
  // Comes last: it may show an already ended install at once, and the resets above would then wipe
  // that out.
  Install();
}

void AddonInstallerPage::ShowRingColors(engine::Color fill, engine::Color track) {
  if (const auto image = _percentRing.Lock()) image->color = fill;
  if (const auto image = _ringTrack.Lock()) image->color = track;
}

void AddonInstallerPage::SetStatus(const std::string& text) {
  if (const auto status = _installStatusText.Lock()) status->SetText(text);
}

void AddonInstallerPage::ReturnToPreviousPage() {
  // This page sets the mark only in Finish, so a stored copy whose percentage is still counting
  // does not yet pass for downloaded by this page's doing.
  if (CurrentAddonContainer::IsDownloaded()) {
    _pageOpener->Return(Page::AddonInfo);
    return;
  }
  // The question stops the installation, or not; leaving alone does not.
  _pageOpener->Open(Page::CancelInstall);
}

void AddonInstallerPage::RegisterType(engine::TypeRegistry& registry) {
  // _fillColor and _trackColor are left out, as Awake reads them from the images.
  registry.RegisterComponent<AddonInstallerPage>("AddonInstallerPage")
      .Field("_additionalTime", &AddonInstallerPage::_additionalTime,
             engine::DurationRange<engine::Seconds>{engine::Seconds(-60), engine::Seconds(60)})
      .Field("_installPercentText", &AddonInstallerPage::_installPercentText)
      .Field("_installStatusText", &AddonInstallerPage::_installStatusText)
      .Field("_openAddonButton", &AddonInstallerPage::_openAddonButton)
      .Field("_buttonImage", &AddonInstallerPage::_buttonImage)
      .Field("_greenButtonSprite", &AddonInstallerPage::_greenButtonSprite)
      .Field("_returnButton", &AddonInstallerPage::_returnButton)
      .Field("_sizeText", &AddonInstallerPage::_sizeText)
      .Field("_percentRing", &AddonInstallerPage::_percentRing)
      .Field("_ringTrack", &AddonInstallerPage::_ringTrack)
      .Field("_failedFillColor", &AddonInstallerPage::_failedFillColor)
      .Field("_failedTrackColor", &AddonInstallerPage::_failedTrackColor)
      .Field("_retryButton", &AddonInstallerPage::_retryButton);
}
