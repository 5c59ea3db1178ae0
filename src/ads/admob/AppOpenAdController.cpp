/*
 * Sets up the shared full-screen adapter with the app-open format and its own load-error prefix;
 * the class adds no state.
 */
#include "ads/admob/AppOpenAdController.h"

#include <utility>

namespace Assets::Scripts::AD::Admob {

AppOpenAdController::AppOpenAdController(std::string adId, const ::Scripts::AD::Admob::AdmobController& admobController)
    : FullScreenAdAdapter(platform::admob::AdFormat::AppOpen, "Admob app open ad LoadAdError message is ",
                          std::move(adId), admobController) {}

}  // namespace Assets::Scripts::AD::Admob
