#pragma once

#include <filesystem>
#include <memory>

#include "platform/SdkClock.h"
#include "platform/admob/AdmobSdk.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/tessel/TesselSdk.h"

namespace platform {

// The ad network and consent SDK stand-ins the running application talks to, made once from one settings
// file (a section per SDK): one of the engine's services, added before the scene starts.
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
};

}  // namespace platform
