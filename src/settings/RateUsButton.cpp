/*
 * Makes a click on the object's button open the store page through AppReview.
 */
#include "settings/RateUsButton.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "settings/AppReview.h"

void RateUsButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  if (!button) throw std::logic_error("The rate button '" + gameObject().name() + "' has no Button");
  // Calls a static function and captures nothing, so the handler does not depend on this
  // component's lifetime.
  button->onClick.AddListener([] { AppReview::RateByLink(); });
}

void RateUsButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<RateUsButton>("RateUsButton");
}
