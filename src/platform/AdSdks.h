#pragma once

#include <filesystem>
#include <memory>

#include "platform/SdkClock.h"
#include "platform/admob/AdmobSdk.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/tessel/TesselSdk.h"

namespace platform {

// The ad network and consent SDK stand-ins the running application talks to, made once from one settings
// file (a section per SDK). The host installs them before the scene starts; tests install their own.
struct AdSdks {
  std::shared_ptr<admob::AdmobSdk> admob;
  std::shared_ptr<tessel::TesselSdk> tessel;
  std::shared_ptr<consent::ConsentSdk> consent;

  // On the main thread of `engine`. The SDKs' threads keep `clock`. The consent SDK remembers its answer
  // under `dataDir`; with `userAnswersConsent` its form waits for the user instead of answering by itself
  // (the window).
  static AdSdks Load(engine::Engine& engine, const std::filesystem::path& networksFile,
                     const std::filesystem::path& dataDir, const std::shared_ptr<SdkClock>& clock,
                     bool userAnswersConsent = false);

  // The installed SDKs, or null.
  static AdSdks* Current();
  // Makes `sdks` the installed ones for the scope's lifetime.
  class Install {
   public:
    explicit Install(AdSdks& sdks);
    ~Install();
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

   private:
    AdSdks* _previous;
  };
};

}  // namespace platform
