#pragma once

#include "Engine/Base/Ref.h"

#include <concepts>

namespace vexlo {

// A member function without arguments of a reference-counted object: what an ad network's bridge calls
// when the interstitial on screen was closed.
using AdsCallbackSelector = void (engine::Ref::*)();

// Converts a member function of any Ref subclass into a close callback.
template <std::derived_from<engine::Ref> T>
AdsCallbackSelector adsCallback(void (T::*method)()) {
    return static_cast<AdsCallbackSelector>(method);
}

// What the bridges to the two ad networks have in common: the three static calls of the network's Java
// helper class (found anew on every call), whether an advertisement is on screen, and the close callback.
// A missing class or method counts as nothing shown.
class AdsProviderBridge {
public:
    AdsProviderBridge(const AdsProviderBridge&) = delete;
    AdsProviderBridge& operator=(const AdsProviderBridge&) = delete;

    // The target is not retained: it clears the callback (or outlives the bridge's use of it).
    void setInterstitialCallbacks(engine::Ref* target, AdsCallbackSelector selector);
    // True when the network is showing an interstitial now; remembered until the close report.
    bool showInterstitial();
    bool showRewardedVideo();
    // Whether a rewarded video is loaded; does not change what is remembered.
    bool isRewardedVideoReady();
    bool isShowingAds() const { return _showingAds; }
    // The close report: nothing is on screen any more, and the callback runs when one is set.
    void onInterstitialClose();

protected:
    explicit AdsProviderBridge(const char* javaClassPath) : _javaClassPath(javaClassPath) {}
    ~AdsProviderBridge() = default;

    // Forgets the callback and what is on screen.
    void reset();
    void setShowingAds(bool showing) { _showingAds = showing; }

private:
    const char* _javaClassPath;
    engine::Ref* _target = nullptr; // not retained
    AdsCallbackSelector _selector = nullptr;
    bool _showingAds = false;
};

} // namespace vexlo
