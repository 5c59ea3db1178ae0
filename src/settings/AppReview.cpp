#include "settings/AppReview.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/UrlOpener.h"
#include "settings/StorePage.h"

std::optional<std::string> AppReview::_appBundleUrl;

engine::Task<bool> AppReview::RateByLink() {
  engine::Engine& running = engine::Engine::Current();
  if (!_appBundleUrl) _appBundleUrl = StorePageAddress(running);
  return running.Service<engine::UrlOpener>().OpenUrl(*_appBundleUrl);
}
