#include "Quillkit/App/ApplovinHelper.h"

namespace vexlo {

ApplovinHelper* ApplovinHelper::getInstance() {
    static ApplovinHelper* instance = new ApplovinHelper();
    return instance;
}

void ApplovinHelper::initApplovinHelper() {
    reset();
}

// This network reports the end of a rewarded video only through the reward.
void ApplovinHelper::onRewaredVideoAdsRecieved(int /*amount*/) {
    setShowingAds(false);
}

} // namespace vexlo
