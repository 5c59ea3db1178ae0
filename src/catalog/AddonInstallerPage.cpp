#include "catalog/AddonInstallerPage.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>

#include "catalog/AddonInfoLoader.h"
#include "catalog/AddonSizeText.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/async/Awaitables.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunningEngine.h"
#include "loading/FileLoader.h"
#include "loading/InstalledAddons.h"
#include "platform/desktop/localization/Localization.h"

using ::Scripts::FileLoaders::LoadResult;

AddonInstallerPage::AddonInstallerPage(const AddonInstallerPage& other)
    : Component(other),
      _additionalTime(other._additionalTime),
      _installPercentText(other._installPercentText),
      _installStatusText(other._installStatusText),
      _openAddonButton(other._openAddonButton),
      _buttonImage(other._buttonImage),
      _greenButtonSprite(other._greenButtonSprite),
      _returnButton(other._returnButton),
      _sizeText(other._sizeText),
      _pageOpener(other._pageOpener) {}

void AddonInstallerPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void AddonInstallerPage::Awake() {
  _returnButton->onClick.AddListener(engine::WhileAlive(*this, &AddonInstallerPage::ReturnToPreviousPage));
}

void AddonInstallerPage::Start() {
  _openAddonButton->SetInteractable(false);
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  const auto size = _sizeText.Lock();
  if (size && engine::Exists(addon))
    if (const auto digest = addon->PackagedDigest()) size->SetText(AddonSizeText(digest->size));
  Install().Forget();
}

engine::Task<> AddonInstallerPage::Install() {
  const auto addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon)) throw engine::NullReferenceError(AddonInfoLoader::NO_CURRENT_ADDON_MESSAGE);
  engine::Engine& running = engine();
  const auto loader = std::make_shared<Assets::Assets::Scripts::Core::FileLoaders::FileLoader>(
      addon->FileKey(), addon->PackagedDigest(), PathsToInstall(*addon, running.paths()), running.offThreadWork(),
      running.FindService<Scripts::FileLoaders::InstalledAddons>());
  const LoadResult result = co_await loader->Load(_cancellationTokenSource.Token());
  co_await InstallView();
  if (result == LoadResult::Success) {
    Finish();
    CurrentAddonPathToFileContainer::SetPathToFile(loader->PathToFile());
    co_return;
  }
  ShowFailure(result);
  throw std::runtime_error(fmt::format("{}", result));
}

engine::Task<> AddonInstallerPage::InstallView() {
  // Counted in single precision, the editor value's own.
  const auto additionalTime = static_cast<float>(_additionalTime.count());
  float timer = 0;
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
}

void AddonInstallerPage::Finish() {
  if (!_openAddonButton || !_buttonImage || !_installStatusText) return;
  CurrentAddonContainer::SetIsDownloaded(true);
  _openAddonButton->SetInteractable(true);
  _buttonImage->sprite = _greenButtonSprite;
  _installStatusText->SetText(platform::localization::Translate(DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY));
}

std::optional<std::string> AddonInstallerPage::FailureTranslationKey(LoadResult result) {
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
  return fmt::format("AddonInstaller/Failed/{}", result);
}

void AddonInstallerPage::ShowFailure(LoadResult result) {
  // A count that reached 100 with nothing said would pass for a finished installation.
  const auto key = FailureTranslationKey(result);
  if (!key) return;
  if (const auto status = _installStatusText.Lock()) status->SetText(platform::localization::Translate(*key));
}

void AddonInstallerPage::ReturnToPreviousPage() {
  if (CurrentAddonContainer::IsDownloaded()) {
    _pageOpener->Return(Page::AddonInfo);
    return;
  }
  _cancellationTokenSource.Cancel();
  _cancellationTokenSource.Release();
  _pageOpener->Open(Page::CancelInstall);
}

void AddonInstallerPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<AddonInstallerPage>("AddonInstallerPage")
      .Field("_additionalTime", &AddonInstallerPage::_additionalTime,
             engine::DurationRange<engine::Seconds>{engine::Seconds(-60), engine::Seconds(60)})
      .Field("_installPercentText", &AddonInstallerPage::_installPercentText)
      .Field("_installStatusText", &AddonInstallerPage::_installStatusText)
      .Field("_openAddonButton", &AddonInstallerPage::_openAddonButton)
      .Field("_buttonImage", &AddonInstallerPage::_buttonImage)
      .Field("_greenButtonSprite", &AddonInstallerPage::_greenButtonSprite)
      .Field("_returnButton", &AddonInstallerPage::_returnButton)
      .Field("_sizeText", &AddonInstallerPage::_sizeText);
}
