#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform::consent {

// The consent service's error: a code and a message.
struct FormError {
  int errorCode = 0;
  std::string message;
};

// The "consent" section of content/settings/ad_networks.json. Keys left out keep the defaults below.
struct ConsentSdkSettings {
  // Whether this user must still be asked; a remembered answer makes it false.
  bool required = true;
  // Milliseconds of the SDK clock before the update of consent information answers.
  int updateLatencyMs = 100;
  std::optional<FormError> updateError;
  // Loading or showing the form fails with this error (only when a form is due).
  std::optional<FormError> formError;
  // Headless, the form answers by itself after this long, with `consentGiven`.
  int formAnswerMs = 500;
  bool consentGiven = true;

  // Throws nlohmann::json::exception for a value of the wrong kind.
  static ConsentSdkSettings FromJson(const nlohmann::json& section);
  // Reads the "consent" object of a networks file; throws std::runtime_error naming a file that cannot be read.
  static ConsentSdkSettings LoadFile(const std::filesystem::path& networksFile);
};

}  // namespace platform::consent
