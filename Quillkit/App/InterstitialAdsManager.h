#pragma once

#include "Quillkit/App/AdsProviderBridge.h"

namespace vexlo {

// Decides whether an interstitial is shown at all and which ad network is asked first; the other network
// is asked when the first shows nothing. A process-wide singleton, made on first use and never destroyed.
// Main thread only.
class InterstitialAdsManager {
public:
    static InterstitialAdsManager* getInstance();

    InterstitialAdsManager(const InterstitialAdsManager&) = delete;
    InterstitialAdsManager& operator=(const InterstitialAdsManager&) = delete;

    // Shows at most one interstitial. Nothing when skip is set. Otherwise a draw r of 0 to 99 shows
    // only when r <= showPercent and a second draw s asks Chartboost first when s < firstProviderPercent,
    // AppLovin first otherwise; both comparisons are unsigned, so a negative percent counts as above 99.
    void showInterstitial(bool skip, int firstProviderPercent, int showPercent);
    // The same close callback for both networks; the target is not retained.
    void setCallback(engine::Ref* target, AdsCallbackSelector selector);
    // Always false: the manager does not ask the networks.
    bool isShowingAds() const { return false; }

private:
    InterstitialAdsManager() = default;
};

} // namespace vexlo
