/*
 * Drives the page through two states, the question and the installed view. Start looks up the
 * latest installation for the current add-on and either follows it or, when it has already
 * succeeded, switches at once. ShowInstalled makes the switch and also updates the shared
 * current-add-on state that the open button and other pages read. Nothing here switches back to
 * the question; the user leaves by returning to another page.
 */
#include "catalog/CancellInstallPage.h"

#include "catalog/AddonInstalls.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/RemoveInstalledAddon.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/WhileAlive.h"
#include "engine/runtime/Engine.h"
#include "platform/desktop/localization/Localization.h"

void CancellInstallPage::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void CancellInstallPage::Awake() {
  _agreeButton->onClick.AddListener(engine::WhileAlive(*this, &CancellInstallPage::OpenAddonInfoPage));
  _disagreeButton->onClick.AddListener(engine::WhileAlive(*this, &CancellInstallPage::OpenAddonInstallerPage));
  // Open and Remove stay hidden until ShowInstalled. Both references are checked, so a page
  // without these buttons still works as the plain question.
  for (const auto& button : {_openAddonButton.Lock(), _removeAddonButton.Lock()})
    if (button) button->gameObject().SetActive(false);
  if (const auto remove = _removeAddonButton.Lock())
    remove->onClick.AddListener(engine::WhileAlive(*this, &CancellInstallPage::RemoveAddon));
}

void CancellInstallPage::Start() {
  const auto& addon = CurrentAddonContainer::CurrentAddon();
  if (!engine::Exists(addon)) return;
  _install = engine().Service<AddonInstalls>().Latest(addon->FileKey());
  // Without an installation the question stays up, and agreeing simply returns to the info page.
  if (!_install) return;
  if (_install->IsRunning())
    _install->Subscribe(engine::WhileAlive(*this, [](CancellInstallPage& page) {
      // The result is checked on notification, so one that comes without success leaves the
      // question showing.
      if (page.HasInstalled()) page.ShowInstalled();
    }));
  else if (HasInstalled())
    ShowInstalled();
}

bool CancellInstallPage::HasInstalled() const {
  return _install && _install->Result() == ::Scripts::FileLoaders::LoadResult::Success;
}

void CancellInstallPage::OpenAddonInfoPage() {
  // The installation may have succeeded while the question was open. Then there is nothing left to
  // stop, so the click shows the installed view instead of cancelling.
  if (HasInstalled()) {
    ShowInstalled();
    return;
  }
  if (_install) _install->Cancel();
  _pageOpener->Return(Page::AddonInfo);
}

void CancellInstallPage::OpenAddonInstallerPage() { _pageOpener->Return(Page::AddonInstaller); }

void CancellInstallPage::ShowInstalled() {
  // The open button hands on the current choice's stored file.
  CurrentAddonPathToFileContainer::SetPathToFile(_install->PathToFile());
  // Installed now: the installer's ways back lead to the info page, no longer to this question.
  CurrentAddonContainer::SetIsDownloaded(true);
  if (const auto question = _questionText.Lock())
    question->SetText(platform::localization::Translate(INSTALLED_TRANSLATION_KEY));
  // The answers go away together with the question, since neither applies to a finished
  // installation.
  _agreeButton->gameObject().SetActive(false);
  _disagreeButton->gameObject().SetActive(false);
  for (const auto& button : {_openAddonButton.Lock(), _removeAddonButton.Lock()})
    if (button) button->gameObject().SetActive(true);
}

void CancellInstallPage::RemoveAddon() {
  auto* installed = engine().FindService<Scripts::FileLoaders::InstalledAddons>();
  if (!installed || !_install) return;
  // The key comes from the installation this page followed, not from the current choice. On
  // failure the reason is added to the translated message and the page stays, with Remove still
  // there for another try.
  if (const auto why = RemoveInstalledAddon(*installed, _install->FileKey())) {
    if (const auto question = _questionText.Lock())
      question->SetText(platform::localization::Translate(NOT_REMOVED_TRANSLATION_KEY) + " " + *why);
    return;
  }
  _pageOpener->Return(Page::AddonInfo);
}

void CancellInstallPage::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<CancellInstallPage>("CancellInstallPage")
      .Field("_agreeButton", &CancellInstallPage::_agreeButton)
      .Field("_disagreeButton", &CancellInstallPage::_disagreeButton)
      .Field("_questionText", &CancellInstallPage::_questionText)
      .Field("_openAddonButton", &CancellInstallPage::_openAddonButton)
      .Field("_removeAddonButton", &CancellInstallPage::_removeAddonButton);
}
