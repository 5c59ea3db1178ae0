#include "platform/AdSdks.h"

#include "platform/AdNetworksFile.h"

namespace platform {

AdSdks AdSdks::Load(engine::Engine& engine, const std::filesystem::path& networksFile,
                    const std::filesystem::path& dataDir, const std::shared_ptr<SdkClock>& clock,
                    bool userAnswersConsent) {
  const nlohmann::json networks = ReadAdNetworksFile(networksFile);
  AdSdks sdks;
  sdks.admob = admob::AdmobSdk::Create(
      admob::AdmobSdkSettings::FromJson(AdNetworksSection(networks, "admob"), networksFile.parent_path()), clock,
      engine);
  sdks.tessel =
      tessel::TesselSdk::Create(tessel::TesselSdkSettings::FromJson(AdNetworksSection(networks, "tessel")), engine);
  auto consentSettings = consent::ConsentSdkSettings::FromJson(AdNetworksSection(networks, "consent"));
  if (userAnswersConsent) consentSettings.formAnswer.reset();  // only the user's answer ends it
  sdks.consent = std::make_shared<consent::ConsentSdk>(consentSettings, dataDir / "consent" / "answer.json", clock);
  return sdks;
}

}  // namespace platform
