#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Asks whether to leave an unfinished installation: yes goes back to the info page, no to a new installer,
// which starts the installation again.
class CancellInstallPage : public engine::Component {
 public:
  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;

  void OpenAddonInfoPage();
  void OpenAddonInstallerPage();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  engine::Ref<engine::Button> _agreeButton;
  engine::Ref<engine::Button> _disagreeButton;
  engine::Ref<PageOpener> _pageOpener;
};
