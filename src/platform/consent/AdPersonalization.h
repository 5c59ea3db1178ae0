#pragma once

#include <functional>
#include <optional>

namespace platform::consent {

// Whether an ad request may use what is known of the user.
enum class AdPersonalization { Personalized, NonPersonalized };

// The consent answer as the ad SDKs find it at each request (on a phone, in the storage the consent service
// writes it to): none while nothing was answered. Callable from any thread.
using ConsentLookup = std::function<std::optional<bool>()>;

// Personalized only with consent given; no lookup, no answer or a refusal all keep the user's data out.
AdPersonalization PersonalizationFor(const ConsentLookup& consentGiven);

}  // namespace platform::consent
