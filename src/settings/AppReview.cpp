/*
 * Opens the store page through the engine's UrlOpener service, building the address on the first
 * call and reusing it afterwards.
 */
#include "settings/AppReview.h"

#include "engine/app/Engine.h"
#include "engine/app/UrlOpener.h"
#include "settings/StorePage.h"

std::optional<std::string> AppReview::_appBundleUrl;

void AppReview::RateByLink() {
  if (!_appBundleUrl) _appBundleUrl = StorePageAddress();
  engine::Engine::Current().Service<engine::UrlOpener>().OpenUrl(*_appBundleUrl);
}
