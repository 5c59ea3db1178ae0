/*
 * Sets up the shared full-screen cycle for the interstitial format and supplies the text that
 * precedes its load errors in the log.
 */
#include "ads/admob/InterAd.h"

#include <utility>

namespace Scripts::AD::Admob {

InterAd::InterAd(std::string adId, const ::Scripts::AD::Admob::AdmobController& admobController)
    : FullScreenAdAdapter(platform::admob::AdFormat::Interstitial, "Admob inter ad LoadAdError message is ",
                          std::move(adId), admobController) {}

}  // namespace Scripts::AD::Admob
