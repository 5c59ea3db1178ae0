#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/time/TimeTypes.h"

namespace platform::consent {

// The consent service's error: a code and a message.
struct FormError {
  int errorCode = 0;
  std::string message;
};

// The "consent" section of content/settings/ad_networks.json. Keys left out keep the defaults below. Each time
// is the key's name with "Ms", in milliseconds.
struct ConsentSdkSettings {
  // Whether this user must still be asked; a remembered answer makes it false.
  bool required = true;
  // On the SDK clock, before the update of consent information answers.
  engine::Milliseconds updateLatency{100};
  std::optional<FormError> updateError;
  // Loading or showing the form fails with this error (only when a form is due).
  std::optional<FormError> formError;
  // Headless, the form answers by itself after this long, with `consentGiven`; none (a negative "formAnswerMs")
  // waits for the user's answer.
  std::optional<engine::Milliseconds> formAnswer = engine::Milliseconds(500);
  bool consentGiven = true;
  // Whether the user's place asks for a way back to the form (a privacy-options entry), once the consent
  // information is updated.
  bool privacyOptionsRequired = false;

  // Throws nlohmann::json::exception for a value of the wrong kind, and std::invalid_argument for a time out of
  // kSdkMilliseconds.
  static ConsentSdkSettings FromJson(const nlohmann::json& section);
  // Reads the "consent" object of a networks file; throws std::runtime_error naming a file that cannot be read.
  static ConsentSdkSettings LoadFile(const std::filesystem::path& networksFile);
};

}  // namespace platform::consent
