/*
 * Checks how the interstitial manager decides whether to show an advertisement and which of two
 * networks to ask first. FixedRandomSequence supplies the random draws, so each decision can be
 * worked out by hand. Both recording Java classes write into one journal with a prefix of their
 * own, which shows who was asked and in what order. The helpers behind the manager are singletons,
 * so the fixture initialises them around each test.
 */
#include "Quillkit/App/InterstitialAdsManager.h"

#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Support/FixedRandomSequence.h"
#include "Support/RecordingJavaClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::FixedRandomSequence;
using testing_support::RecordingJavaClass;
using vexlo::InterstitialAdsManager;

using Journal = std::vector<std::string>;

class InterstitialAdsManagerTest : public ::testing::Test {
protected:
    InterstitialAdsManagerTest()
        : _chartboost(vexlo::ChartboostHelper::kJavaClassPath, _journal, "chartboost:"),
          _applovin(vexlo::ApplovinHelper::kJavaClassPath, _journal, "applovin:") {
        // Both networks agree to show by default; a test that needs a refusal overrides the
        // answer.
        for (RecordingJavaClass* network : {&_chartboost, &_applovin}) {
            network->add("sShowInterstitial", "()Z");
            network->answers["sShowInterstitial"] = JavaValue::ofBoolean(true);
        }
        reset();
    }
    ~InterstitialAdsManagerTest() override { reset(); }

    // Initialising drops the callback stored in each helper. Without this at the end of a test,
    // the helpers would keep pointing at a receiver that the test has released.
    static void reset() {
        vexlo::ChartboostHelper::getInstance()->initChartboostHelper();
        vexlo::ApplovinHelper::getInstance()->initApplovinHelper();
    }

    // Swapping empties the journal in place, so the Java classes go on recording into the same
    // vector and the next comparison sees new calls alone.
    Journal take() {
        Journal taken;
        taken.swap(_journal);
        return taken;
    }

    Journal _journal;
    RecordingJavaClass _chartboost;
    RecordingJavaClass _applovin;
};

// The first draw decides whether to show, the second who is asked first. In the first row 199
// becomes 99, which passes at 100 percent, and 49 lies below 50, so Chartboost is asked; in the
// second row 50 is not below 50, so AppLovin is. In the row with 50 against 49 percent the first
// draw is too high and nobody is asked.
TEST_F(InterstitialAdsManagerTest, TheDrawsDecideWhetherAndWhichNetworkFirst) {
    struct Case {
        std::uint32_t showDraw;
        std::uint32_t providerDraw;
        int firstProviderPercent;
        int showPercent;
        Journal asked;
    };
    const Journal chartboost = {"chartboost:sShowInterstitial"};
    const Journal applovin = {"applovin:sShowInterstitial"};
    const Case cases[] = {
        {199, 49, 50, 100, chartboost}, // draws are taken modulo 100
        {99, 50, 50, 100, applovin},
        {42, 0, 0, 100, applovin},      // 0 % never asks Chartboost first
        {42, 99, 100, 100, chartboost}, // 100 % always does
        {99, 10, 50, 99, chartboost},   // 99 % or more always shows
        {0, 10, 50, 0, chartboost},     // 0 % shows on a draw of 0 only
        {1, 10, 50, 0, {}},
        {50, 10, 50, 49, {}},
        {99, 10, 50, -1, chartboost}, // negative percents compare as huge unsigned numbers
        {5, 99, -1, 100, chartboost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "draws " << c.showDraw << "," << c.providerDraw << " first "
                                        << c.firstProviderPercent << " show " << c.showPercent);
        reset();
        FixedRandomSequence draws({c.showDraw, c.providerDraw});
        InterstitialAdsManager::getInstance()->showInterstitial(false, c.firstProviderPercent, c.showPercent);
        EXPECT_EQ(take(), c.asked);
        // The second draw is made only after the first has allowed a show, so a refusal uses one
        // number and a show two.
        EXPECT_EQ(draws.drawn(), c.asked.empty() ? 1u : 2u);
    }
}

TEST_F(InterstitialAdsManagerTest, TheOtherNetworkIsAskedWhenTheFirstShowsNothing) {
    _chartboost.answers["sShowInterstitial"] = JavaValue::ofBoolean(false);
    {
        // A provider draw of 0 lies below 50 and puts Chartboost first; it refuses, so AppLovin
        // must follow and end up as the one showing.
        FixedRandomSequence draws({0, 0});
        InterstitialAdsManager::getInstance()->showInterstitial(false, 50, 100);
    }
    EXPECT_EQ(take(), (Journal{"chartboost:sShowInterstitial", "applovin:sShowInterstitial"}));
    EXPECT_TRUE(vexlo::ApplovinHelper::getInstance()->isShowingAds());

    reset();
    _chartboost.answers["sShowInterstitial"] = JavaValue::ofBoolean(true);
    _applovin.answers["sShowInterstitial"] = JavaValue::ofBoolean(false);
    {
        // A provider draw of 99 turns the order round. Each sequence lives in its own block, so it
        // is gone before the next one is made.
        FixedRandomSequence draws({0, 99});
        InterstitialAdsManager::getInstance()->showInterstitial(false, 50, 100);
    }
    EXPECT_EQ(take(), (Journal{"applovin:sShowInterstitial", "chartboost:sShowInterstitial"}));
    EXPECT_TRUE(vexlo::ChartboostHelper::getInstance()->isShowingAds());

    // Without either Java class (the desktop) both are asked and nothing is shown.
    reset();
    engine::JavaClassRegistry::getInstance().removeClass(vexlo::ChartboostHelper::kJavaClassPath);
    engine::JavaClassRegistry::getInstance().removeClass(vexlo::ApplovinHelper::kJavaClassPath);
    {
        FixedRandomSequence draws({0, 0});
        InterstitialAdsManager::getInstance()->showInterstitial(false, 50, 100);
    }
    EXPECT_FALSE(vexlo::ChartboostHelper::getInstance()->isShowingAds());
    EXPECT_FALSE(vexlo::ApplovinHelper::getInstance()->isShowingAds());
}

TEST_F(InterstitialAdsManagerTest, SkippingCallsNothingAndDrawsNothing) {
    FixedRandomSequence draws({0, 0});
    InterstitialAdsManager::getInstance()->showInterstitial(true, 50, 100);
    EXPECT_TRUE(take().empty());
    // Skipping is decided before the first draw, so a skipped call leaves the random sequence
    // where it was.
    EXPECT_EQ(draws.drawn(), 0u);
    EXPECT_FALSE(InterstitialAdsManager::getInstance()->isShowingAds());
}

TEST_F(InterstitialAdsManagerTest, TheCallbackGoesToBothNetworks) {
    struct Receiver : engine::Ref {
        int closes = 0;
        void onClosed() { ++closes; }
    };
    auto* receiver = new Receiver();
    InterstitialAdsManager::getInstance()->setCallback(receiver, vexlo::adsCallback(&Receiver::onClosed));
    vexlo::ChartboostHelper::getInstance()->onInterstitialClose();
    vexlo::ApplovinHelper::getInstance()->onInterstitialClose();
    // One receiver is shared by both networks, so a count of 2 means that each of the two close
    // reports arrived.
    EXPECT_EQ(receiver->closes, 2);
    // The helpers still hold the receiver's address here; the reset in the fixture's destructor
    // clears it before another test runs.
    receiver->release();
}

} // namespace
