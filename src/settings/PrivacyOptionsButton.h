#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}
namespace platform::consent {
class ConsentSdk;
}

// The way back to the consent form, where the consent SDK asks for one (the user's place requires it): a tap
// shows the form again, and the answer given there replaces the stored one, which the ad SDKs follow from
// their next request. Where no entry is required, or there is no consent SDK, its object is hidden. Needs a
// Button on its object.
class PrivacyOptionsButton : public engine::Component {
 public:
  void Awake() override;

  void ShowPrivacyOptionsForm();

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::shared_ptr<platform::consent::ConsentSdk> _consent;
};
