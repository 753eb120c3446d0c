#include "Quillkit/App/ChartboostHelper.h"

#include "Engine/Base/Log.h"

namespace vexlo {

ChartboostHelper* ChartboostHelper::getInstance() {
    static ChartboostHelper* instance = new ChartboostHelper();
    return instance;
}

void ChartboostHelper::initChartboostHelper() {
    reset();
}

void ChartboostHelper::onInterstitialClose() {
    engine::log("ChartboostHelper::onInterstitialClose");
    AdsProviderBridge::onInterstitialClose();
}

// This network's reward report leaves the interstitial state to the close report.
void ChartboostHelper::onRewaredVideoAdsRecieved(int /*amount*/) {}

} // namespace vexlo
