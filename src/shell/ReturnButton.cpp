/*
 * Makes a button lead back to a configured page. Awake subscribes to the Button on the same
 * object, and a press runs ShowAdThenReturn, which may request an interstitial and then calls
 * ReturnToPage.
 */
#include "shell/ReturnButton.h"

#include <stdexcept>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WhileAlive.h"
#include "engine/ui/Button.h"
#include "shell/InterstitialRequest.h"

void ReturnButton::InjectDependencies(engine::DiContainer& container) { container.Inject(_pageOpener); }

void ReturnButton::Awake() {
  const auto button = gameObject().GetComponent<engine::Button>();
  // The Button is looked up, not registered as a field, so its absence is reported here with the
  // object's name.
  if (!button) throw std::logic_error("The return button '" + gameObject().name() + "' has no Button");
  button->onClick.AddListener(engine::WhileAlive(*this, &ReturnButton::ShowAdThenReturn));
}

void ReturnButton::ShowAdThenReturn() {
  if (_needShowAdsOnClose) RequestInterstitial();
  ReturnToPage();
}

// Called directly, this goes back without requesting an ad.
void ReturnButton::ReturnToPage() { _pageOpener->Return(_pageToReturn); }

void ReturnButton::RegisterType(engine::TypeRegistry& registry) {
  registry.RegisterComponent<ReturnButton>("ReturnButton")
      .Field("_pageToReturn", &ReturnButton::_pageToReturn)
      .Field("_needShowAdsOnClose", &ReturnButton::_needShowAdsOnClose);
}
