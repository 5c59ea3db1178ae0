/*
 * Turns the consent answer into a choice, testing for an empty lookup first because calling one
 * would throw.
 */
#include "platform/consent/AdPersonalization.h"

namespace platform::consent {

AdPersonalization PersonalizationFor(const ConsentLookup& consentGiven) {
  const bool given = consentGiven && consentGiven().value_or(false);
  return given ? AdPersonalization::Personalized : AdPersonalization::NonPersonalized;
}

}  // namespace platform::consent
