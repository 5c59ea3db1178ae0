#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// The info page's title and its two ways on: the versions page, and the install flow behind an ad — an
// interstitial and the installer at once, or the rewarded-ad confirmation, by the ad coin.
class AddonInfoPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;

  void OpenAddonVersionsPage();
  void OpenAddonInstallerAfterAd();
  void OpenAddonInstallerPage();
  void OpenConfirmToRewardAdToOpenInstallerPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _openAddonVersionsButton;
  engine::Ref<engine::Button> _openAddonInstallerButton;
  engine::Ref<engine::Label> _addonNameText;
  engine::Ref<PageOpener> _pageOpener;
};
