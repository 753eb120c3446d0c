#pragma once

#include "Quillkit/App/AdsProviderBridge.h"

namespace vexlo {

// The bridge to the Chartboost network's Java helper class com/brenco/ads/ChartboostHelper. A process-wide
// singleton, made on first use and never destroyed. Main thread only.
class ChartboostHelper : public AdsProviderBridge {
public:
    static constexpr const char* kJavaClassPath = "com/brenco/ads/ChartboostHelper";

    static ChartboostHelper* getInstance();

    // Clears the callback and what is on screen.
    void initChartboostHelper();
    // The Java side's report of a reward; the amount is not used.
    void onRewaredVideoAdsRecieved(int amount);
    // Writes its debug line, then the common close report.
    void onInterstitialClose();

private:
    ChartboostHelper() : AdsProviderBridge(kJavaClassPath) {}
};

} // namespace vexlo
