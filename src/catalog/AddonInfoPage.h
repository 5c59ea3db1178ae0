#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toast.h"
#include "loading/InstalledAddons.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The info page's title, the add-on's size when the catalog names it, and its ways on: the versions page, and
// the install flow behind an ad — an interstitial and the installer at once, or the rewarded-ad confirmation,
// by the ad coin. An installed add-on's page shows Open (the stored file straight to the system's opener) and
// Remove (after a question) instead, and Install again, reading Update, when the catalog has another file.
class AddonInfoPage : public engine::Component {
 public:
  static constexpr const char* UPDATE_TRANSLATION_KEY = "AddonInfo/Update";
  static constexpr const char* INSTALL_TRANSLATION_KEY = "AddonInfo/Install";
  static constexpr const char* NOT_REMOVED_TRANSLATION_KEY = "AddonInfo/NotRemoved";
  // The button row's width and the space between its buttons, which share the rest alike.
  static constexpr float BUTTON_ROW_WIDTH = 980;
  static constexpr float BUTTON_SPACING = 40;

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;

  void OpenAddonVersionsPage();
  void OpenAddonInstallerAfterAd();
  void OpenAddonInstallerPage();
  void OpenConfirmToRewardAdToOpenInstallerPage();
  // Remove asks first; the answer removes the file or leaves it.
  void AskToRemoveAddon();
  void RemoveAddon();
  void KeepAddon();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  // The buttons and marks as the current add-on's stored file is now.
  void ShowInstalledState();
  void ArrangeButtonRow(const std::vector<std::shared_ptr<engine::Button>>& buttons);

  engine::Ref<engine::Button> _openAddonVersionsButton;
  engine::Ref<engine::Button> _openAddonInstallerButton;
  engine::Ref<engine::Label> _addonNameText;
  engine::Ref<engine::Label> _installButtonText;
  engine::Ref<engine::Button> _openAddonButton;
  engine::Ref<engine::Button> _removeAddonButton;
  engine::Ref<engine::Label> _sizeText;
  engine::Ref<engine::GameObject> _removeQuestion;
  engine::Ref<engine::Button> _confirmRemoveButton;
  engine::Ref<engine::Button> _keepAddonButton;
  engine::Ref<PageOpener> _pageOpener;
  engine::Ref<engine::Toast> _toast;
  Scripts::FileLoaders::InstalledAddons* _installed = nullptr;
};
