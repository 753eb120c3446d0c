#pragma once

#include "Quillkit/App/AdsProviderBridge.h"

namespace vexlo {

// The bridge to the AppLovin network's Java helper class com/brenco/ads/ApplovinHelper. A process-wide
// singleton, made on first use and never destroyed. Main thread only.
class ApplovinHelper : public AdsProviderBridge {
public:
    static constexpr const char* kJavaClassPath = "com/brenco/ads/ApplovinHelper";

    static ApplovinHelper* getInstance();

    // Clears the callback and what is on screen.
    void initApplovinHelper();
    // The Java side's report of a reward; the amount is not used.
    void onRewaredVideoAdsRecieved(int amount);

private:
    ApplovinHelper() : AdsProviderBridge(kJavaClassPath) {}
};

} // namespace vexlo
