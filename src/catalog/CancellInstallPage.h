#pragma once

#include <memory>

#include "catalog/AddonInstall.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Asks whether to stop the current add-on's installation: yes stops it, removing whatever it stored, and goes
// back to the info page; no goes back to the installer, which follows the same installation. Once the
// installation has finished, the page says instead that the add-on is installed, and offers Open and Remove.
class CancellInstallPage : public engine::Component {
 public:
  static constexpr const char* INSTALLED_TRANSLATION_KEY = "CancelInstall/Installed";
  static constexpr const char* NOT_REMOVED_TRANSLATION_KEY = "AddonInfo/NotRemoved";

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;

  void OpenAddonInfoPage();
  void OpenAddonInstallerPage();
  void RemoveAddon();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  bool HasInstalled() const;
  void ShowInstalled();

  engine::Ref<engine::Button> _agreeButton;
  engine::Ref<engine::Button> _disagreeButton;
  engine::Ref<engine::Label> _questionText;
  engine::Ref<engine::Button> _openAddonButton;
  engine::Ref<engine::Button> _removeAddonButton;
  engine::Ref<PageOpener> _pageOpener;
  std::shared_ptr<AddonInstall> _install;
};
