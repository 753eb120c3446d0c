/*
 * Asks an ad network's Java helper to show an advertisement and keeps its answer as the on-screen
 * flag until a close report or a reset. The close report clears that flag and then calls the
 * registered target.
 */
#include "Quillkit/App/AdsProviderBridge.h"

#include "Engine/Platform/Bridge/JavaHelper.h"

namespace vexlo {

void AdsProviderBridge::reset() {
    _target = nullptr;
    _selector = nullptr;
    _showingAds = false;
}

void AdsProviderBridge::setInterstitialCallbacks(engine::Ref* target, AdsCallbackSelector selector) {
    _target = target;
    _selector = selector;
}

bool AdsProviderBridge::showInterstitial() {
    _showingAds = engine::JavaHelper::callStaticBooleanMethod(_javaClassPath, "sShowInterstitial", "()Z");
    return _showingAds;
}

bool AdsProviderBridge::showRewardedVideo() {
    _showingAds = engine::JavaHelper::callStaticBooleanMethod(_javaClassPath, "sShowRewardedVideoAd", "()Z");
    return _showingAds;
}

bool AdsProviderBridge::isRewardedVideoReady() {
    return engine::JavaHelper::callStaticBooleanMethod(_javaClassPath, "sIsRewardedVideoReady", "()Z");
}

void AdsProviderBridge::onInterstitialClose() {
    // Cleared before the callback, so an advertisement that the callback starts keeps its own
    // flag.
    _showingAds = false;
    if (_target && _selector) {
        // The local copy makes retain and release act on the same object even when the callback
        // replaces or resets _target.
        engine::Ref* target = _target;
        // The callback may drop the target's last reference; it stays alive until the call returns.
        target->retain();
        (target->*_selector)();
        target->release();
    }
}

} // namespace vexlo
