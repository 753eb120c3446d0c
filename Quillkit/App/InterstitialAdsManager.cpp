/*
 * Picks an ad network at random for an interstitial and falls back to the other one. One draw
 * decides whether to show anything, a second decides the order, and the two helpers are then used
 * through their common base class. The manager keeps no state of its own; the callback and the
 * on-screen flag live in each helper.
 */
#include "Quillkit/App/InterstitialAdsManager.h"

#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Quillkit/Base/TRandom.h"

namespace vexlo {

namespace {

std::uint32_t drawPercent() {
    return TRandom::next() % 100;
}

} // namespace

InterstitialAdsManager* InterstitialAdsManager::getInstance() {
    static InterstitialAdsManager* instance = new InterstitialAdsManager();
    return instance;
}

void InterstitialAdsManager::showInterstitial(bool skip, int firstProviderPercent, int showPercent) {
    if (skip || isShowingAds()) {
        return;
    }
    if (drawPercent() > static_cast<std::uint32_t>(showPercent)) {
        return;
    }
    AdsProviderBridge* chartboost = ChartboostHelper::getInstance();
    AdsProviderBridge* applovin = ApplovinHelper::getInstance();
    // With firstProviderPercent 70, draws 0 to 69 ask Chartboost first and 70 to 99 AppLovin; 0
    // always starts with AppLovin, 100 always with Chartboost.
    const bool chartboostFirst = drawPercent() < static_cast<std::uint32_t>(firstProviderPercent);
    AdsProviderBridge* first = chartboostFirst ? chartboost : applovin;
    AdsProviderBridge* second = chartboostFirst ? applovin : chartboost;
    if (!first->showInterstitial()) {
        second->showInterstitial();
    }
}

// Initialising either helper resets its callback, so this must be called after the helpers' init
// methods.
void InterstitialAdsManager::setCallback(engine::Ref* target, AdsCallbackSelector selector) {
    ChartboostHelper::getInstance()->setInterstitialCallbacks(target, selector);
    ApplovinHelper::getInstance()->setInterstitialCallbacks(target, selector);
}

} // namespace vexlo
