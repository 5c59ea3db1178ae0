#include "platform/AdSdks.h"

#include "engine/runtime/DataFolderNames.h"
#include "platform/AdNetworksFile.h"

namespace platform {

AdSdks AdSdks::Load(engine::Engine& engine, const std::filesystem::path& networksFile,
                    const std::filesystem::path& dataDir, const std::shared_ptr<SdkClock>& clock,
                    bool userAnswersConsent) {
  const nlohmann::json networks = ReadAdNetworksFile(networksFile);
  AdSdks sdks;
  auto consentSettings = consent::ConsentSdkSettings::FromJson(AdNetworksSection(networks, "consent"));
  if (userAnswersConsent) consentSettings.formAnswer.reset();  // only the user's answer ends it
  sdks.consent = std::make_shared<consent::ConsentSdk>(
      consentSettings, dataDir / engine::data_folder::kConsentFolder / "answer.json", clock);
  // The ad SDKs look the answer up at every request, as a phone's find it where the consent service stored it;
  // weakly, since they may outlive the consent SDK at the end of a run.
  const consent::ConsentLookup consentGiven = [weak = std::weak_ptr(sdks.consent)]() -> std::optional<bool> {
    const auto sdk = weak.lock();
    return sdk ? sdk->ConsentGiven() : std::nullopt;
  };
  sdks.admob = admob::AdmobSdk::Create(
      admob::AdmobSdkSettings::FromJson(AdNetworksSection(networks, "admob"), networksFile.parent_path()), clock,
      engine, consentGiven);
  sdks.tessel = tessel::TesselSdk::Create(tessel::TesselSdkSettings::FromJson(AdNetworksSection(networks, "tessel")),
                                          engine, consentGiven);
  return sdks;
}

}  // namespace platform
