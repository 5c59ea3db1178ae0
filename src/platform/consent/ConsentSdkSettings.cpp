/*
 * Builds the consent service's settings from JSON, passing each default of the struct as the
 * fallback for its key. LoadFile picks the section out of the networks file and leaves the rest to
 * FromJson.
 */
#include "platform/consent/ConsentSdkSettings.h"

#include <nlohmann/json.hpp>

#include "platform/AdNetworksFile.h"

namespace platform::consent {

namespace {

// An absent key and a null both mean no error. An empty object still makes an error, with code 0
// and an empty message.
std::optional<FormError> ReadError(const nlohmann::json& section, const char* key) {
  if (!section.contains(key) || section.at(key).is_null()) return std::nullopt;
  const auto& entry = section.at(key);
  return FormError{entry.value("errorCode", 0), entry.value("message", std::string())};
}

}  // namespace

ConsentSdkSettings ConsentSdkSettings::FromJson(const nlohmann::json& section) {
  ConsentSdkSettings settings;
  settings.required = section.value("required", settings.required);
  settings.updateLatency = ReadSdkTime(section, "updateLatencyMs", settings.updateLatency);
  settings.updateError = ReadError(section, "updateError");
  settings.formError = ReadError(section, "formError");
  settings.formAnswer = ReadSdkTimeOrNone(section, "formAnswerMs", settings.formAnswer);
  settings.consentGiven = section.value("consentGiven", settings.consentGiven);
  settings.privacyOptionsRequired = section.value("privacyOptionsRequired", settings.privacyOptionsRequired);
  return settings;
}

ConsentSdkSettings ConsentSdkSettings::LoadFile(const std::filesystem::path& networksFile) {
  return FromJson(AdNetworksSection(ReadAdNetworksFile(networksFile), "consent"));
}

}  // namespace platform::consent
