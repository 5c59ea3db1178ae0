#pragma once

#include <memory>
#include <optional>
#include <string>

#include "catalog/AddonInstall.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/time/TimeTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "loading/LoadFailureCause.h"
#include "loading/LoadResult.h"
#include "shell/PageOpener.h"

namespace engine {
class TypeRegistry;
}

// Shows the add-on's size when the catalog names it and follows the current add-on's installation: the one
// running for its key, or a new one. While the copy runs, the ring fills with the share received and the
// status line tells how much of the size arrived; then a successful copy counts a percentage up to 100 over a
// fixed time, enables the open button and records where the file was stored. A failed one stops there: the
// ring shows it failed, the status line says why and what to do, and Retry starts the installation again on
// this page. The installation belongs to no page: leaving this one, by any way, does not stop it.
class AddonInstallerPage : public engine::Component {
 public:
  static constexpr const char* DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY = "AddonInstaller/DownloadIsCompleted";
  static constexpr const char* INSTALLING_TRANSLATION_KEY = "AddonInstaller/Installing";
  static constexpr const char* RECEIVED_TRANSLATION_KEY = "AddonInstaller/Received";

  void InjectDependencies(engine::DiContainer& container) override;
  void Awake() override;
  void Start() override;

  // Follows the current add-on's running installation, or starts one.
  void Install();
  // The count after a successful copy. Runs on once the page is closed, writing nowhere.
  engine::Task<> InstallView();
  void Finish();
  // After a failure: the installation again, on this page.
  void Retry();
  void ReturnToPreviousPage();

  // The status line's translation key after a failed copy, by what is known of its cause, or none where
  // nothing is shown (Success, Cancel).
  static std::optional<std::string> FailureTranslationKey(::Scripts::FileLoaders::LoadResult result,
                                                          ::Scripts::FileLoaders::LoadFailureCause cause);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  void Follow(std::shared_ptr<AddonInstall> install);
  void ShowInstall();
  engine::Task<> CountThenFinish(std::string pathToFile);
  void ShowPercent(int percent);
  void ShowTransfer(const AddonInstall& install);
  void ShowFailure(const AddonInstall& install);
  void ShowRingColors(engine::Color fill, engine::Color track);
  void SetStatus(const std::string& text);

  engine::Seconds _additionalTime{3};
  engine::Ref<engine::Label> _installPercentText;
  engine::Ref<engine::Label> _installStatusText;
  engine::Ref<engine::Button> _openAddonButton;
  engine::Ref<engine::Image> _buttonImage;
  std::shared_ptr<engine::Sprite> _greenButtonSprite;
  engine::Ref<engine::Button> _returnButton;
  engine::Ref<engine::Label> _sizeText;
  engine::Ref<engine::Image> _percentRing;
  engine::Ref<engine::Image> _ringTrack;
  engine::Color _failedFillColor{0.9f, 0.33f, 0.33f, 1};
  engine::Color _failedTrackColor{0.9f, 0.33f, 0.33f, 0.35f};
  engine::Ref<engine::Button> _retryButton;
  engine::Ref<PageOpener> _pageOpener;
  std::shared_ptr<AddonInstall> _install;
  engine::Color _fillColor;
  engine::Color _trackColor;
};
