#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/time/TimeTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "loading/LoadResult.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Shows the add-on's size when the catalog names it, copies the current add-on's file into the data folder, then counts
// a percentage up to 100 over a fixed time, and on success enables the open button and records where the file was
// stored. A failure counts as well and then names what went wrong on the status line. The installation runs to its end
// after the page has been closed; only the page's own return button cancels it.
class AddonInstallerPage : public engine::Component {
 public:
  static constexpr const char* DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY = "AddonInstaller/DownloadIsCompleted";

  AddonInstallerPage() = default;
  // A page made from the template cancels only its own installation.
  AddonInstallerPage(const AddonInstallerPage& other);

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;

  // Fire-and-forget: ends with an error named after the result unless the copy succeeded.
  engine::Task<> Install();
  engine::Task<> InstallView();
  void Finish();
  void ReturnToPreviousPage();

  // The status line's translation key after a failed copy, or none where nothing is shown (Success, Cancel).
  static std::optional<std::string> FailureTranslationKey(::Scripts::FileLoaders::LoadResult result);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void ShowPercent(int percent);
  void ShowFailure(::Scripts::FileLoaders::LoadResult result);

  engine::Seconds _additionalTime{3};
  engine::Ref<engine::Label> _installPercentText;
  engine::Ref<engine::Label> _installStatusText;
  engine::Ref<engine::Button> _openAddonButton;
  engine::Ref<engine::Image> _buttonImage;
  std::shared_ptr<engine::Sprite> _greenButtonSprite;
  engine::Ref<engine::Button> _returnButton;
  engine::Ref<engine::Label> _sizeText;
  engine::Ref<PageOpener> _pageOpener;
  engine::CancellationSource _cancellationTokenSource;
};
