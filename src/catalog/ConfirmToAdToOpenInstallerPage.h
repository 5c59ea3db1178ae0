#pragma once

#include "ads/AdsResult.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Asks whether the user will watch a rewarded ad to reach the installer; a watched ad, or none to show,
// opens it, and an ad that failed leaves the user here.
class ConfirmToAdToOpenInstallerPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void Agree();
  void Disagree();
  // The rewarded ad's outcome.
  void OpenAddonInstallerPage(Scripts::AD::AdsResult adsResult);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _agreeButton;
  engine::Ref<engine::Button> _disagreeButton;
  engine::Ref<PageOpener> _pageOpener;
};
