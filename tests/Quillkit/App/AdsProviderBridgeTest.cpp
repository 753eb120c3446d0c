/*
 * Runs the same tests against both advertisement bridges, with a recording Java class in place of
 * the real one. Each test sets what the Java methods answer, calls the bridge, and then checks the
 * journal of Java calls, the bridge's showing state and the closes counted by a receiver. The
 * Network table carries what differs between the two, and the fixture reads it through GetParam().
 * The bridges are singletons that outlive a test, so the fixture initialises them before and after
 * each one.
 */
#include "Quillkit/App/AdsProviderBridge.h"

#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Support/LogCapture.h"
#include "Support/RecordingJavaClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::LogCapture;
using testing_support::RecordingJavaClass;

class CloseReceiver : public engine::Ref {
public:
    int closes = 0;
    void onClosed() { ++closes; }
};

// The two networks' bridges side by side: what differs is the Java class, the init name, the close
// report's log line and what a reward report does.
struct Network {
    const char* name;
    const char* classPath;
    // The table is built before main runs, so it holds functions and not instances; getInstance()
    // is first called from here when a test asks for the bridge.
    vexlo::AdsProviderBridge* (*bridge)();
    void (*init)();
    void (*close)();
    void (*reward)(int amount);
    const char* closeLogLine; // null when the close report writes nothing
    bool rewardEndsTheShow;
};

const Network kNetworks[] = {
    {"Chartboost", vexlo::ChartboostHelper::kJavaClassPath,
     [] { return static_cast<vexlo::AdsProviderBridge*>(vexlo::ChartboostHelper::getInstance()); },
     [] { vexlo::ChartboostHelper::getInstance()->initChartboostHelper(); },
     [] { vexlo::ChartboostHelper::getInstance()->onInterstitialClose(); },
     [](int amount) { vexlo::ChartboostHelper::getInstance()->onRewaredVideoAdsRecieved(amount); },
     "ChartboostHelper::onInterstitialClose", false},
    {"AppLovin", vexlo::ApplovinHelper::kJavaClassPath,
     [] { return static_cast<vexlo::AdsProviderBridge*>(vexlo::ApplovinHelper::getInstance()); },
     [] { vexlo::ApplovinHelper::getInstance()->initApplovinHelper(); },
     [] { vexlo::ApplovinHelper::getInstance()->onInterstitialClose(); },
     [](int amount) { vexlo::ApplovinHelper::getInstance()->onRewaredVideoAdsRecieved(amount); }, nullptr,
     true},
};

class AdsProviderBridgeTest : public ::testing::TestWithParam<Network> {
protected:
    // The methods are registered before init runs. All three take nothing and return a boolean,
    // which is what "()Z" says.
    AdsProviderBridgeTest() : _java(GetParam().classPath, _journal) {
        _java.add("sShowInterstitial", "()Z");
        _java.add("sShowRewardedVideoAd", "()Z");
        _java.add("sIsRewardedVideoReady", "()Z");
        GetParam().init();
    }
    // init makes the bridge forget its callback, so it comes before the release; the other way
    // round the singleton would keep a pointer to a receiver that is gone.
    ~AdsProviderBridgeTest() override {
        GetParam().init();
        _receiver->release();
    }

    // Declared before _java, which is constructed with it and records into it.
    std::vector<std::string> _journal;
    RecordingJavaClass _java;
    CloseReceiver* _receiver = new CloseReceiver();
};

TEST_P(AdsProviderBridgeTest, AShownInterstitialIsRememberedUntilItsCloseReport) {
    vexlo::AdsProviderBridge* bridge = GetParam().bridge();
    bridge->setInterstitialCallbacks(_receiver, vexlo::adsCallback(&CloseReceiver::onClosed));
    _java.answers["sShowInterstitial"] = JavaValue::ofBoolean(true);
    EXPECT_TRUE(bridge->showInterstitial());
    EXPECT_TRUE(bridge->isShowingAds());
    EXPECT_EQ(_journal, std::vector<std::string>{"sShowInterstitial"});

    // Capturing begins after the show, so the lines compared below come from the close report
    // alone.
    LogCapture log;
    GetParam().close();
    EXPECT_FALSE(bridge->isShowingAds());
    EXPECT_EQ(_receiver->closes, 1);
    if (GetParam().closeLogLine) {
        EXPECT_EQ(log.lines(), std::vector<std::string>{GetParam().closeLogLine});
    } else {
        EXPECT_TRUE(log.lines().empty());
    }

    // A refused show is remembered as nothing on screen.
    _java.answers["sShowInterstitial"] = JavaValue::ofBoolean(false);
    EXPECT_FALSE(bridge->showInterstitial());
    EXPECT_FALSE(bridge->isShowingAds());
}

TEST_P(AdsProviderBridgeTest, RewardedVideos) {
    vexlo::AdsProviderBridge* bridge = GetParam().bridge();
    _java.answers["sIsRewardedVideoReady"] = JavaValue::ofBoolean(true);
    EXPECT_TRUE(bridge->isRewardedVideoReady());
    EXPECT_FALSE(bridge->isShowingAds()); // asking does not show

    _java.answers["sShowRewardedVideoAd"] = JavaValue::ofBoolean(true);
    EXPECT_TRUE(bridge->showRewardedVideo());
    EXPECT_TRUE(bridge->isShowingAds());
    GetParam().reward(25);
    // After the reward of 25, Chartboost still counts as showing and waits for its close report,
    // while AppLovin counts as finished.
    EXPECT_EQ(bridge->isShowingAds(), !GetParam().rewardEndsTheShow);
    EXPECT_EQ(_journal, (std::vector<std::string>{"sIsRewardedVideoReady", "sShowRewardedVideoAd"}));
}

TEST_P(AdsProviderBridgeTest, ACloseReportWithoutACallbackOnlyClearsTheShow) {
    vexlo::AdsProviderBridge* bridge = GetParam().bridge();
    _java.answers["sShowInterstitial"] = JavaValue::ofBoolean(true);
    bridge->showInterstitial();
    // A close needs both a target and a function to reach anyone. This first round leaves out the
    // function, the second one the target, and the receiver's count stays 0 in both.
    bridge->setInterstitialCallbacks(_receiver, nullptr);
    GetParam().close();
    EXPECT_FALSE(bridge->isShowingAds());
    bridge->setInterstitialCallbacks(nullptr, vexlo::adsCallback(&CloseReceiver::onClosed));
    GetParam().close();
    EXPECT_EQ(_receiver->closes, 0);

    // init forgets the callback.
    bridge->setInterstitialCallbacks(_receiver, vexlo::adsCallback(&CloseReceiver::onClosed));
    GetParam().init();
    GetParam().close();
    EXPECT_EQ(_receiver->closes, 0);
}

TEST_P(AdsProviderBridgeTest, AMissingClassOrMethodShowsNothing) {
    vexlo::AdsProviderBridge* bridge = GetParam().bridge();
    _java.answers["sShowInterstitial"] = JavaValue::ofBoolean(true);
    // The answer prepared above stays true, so the false result below can come only from the
    // method no longer being found.
    _java.remove("sShowInterstitial", "()Z");
    LogCapture log;
    EXPECT_FALSE(bridge->showInterstitial());
    EXPECT_FALSE(bridge->isShowingAds());

    // With the class itself gone, all three questions answer false, and the journal shows that no
    // Java method ran.
    engine::JavaClassRegistry::getInstance().removeClass(GetParam().classPath);
    EXPECT_FALSE(bridge->showInterstitial());
    EXPECT_FALSE(bridge->showRewardedVideo());
    EXPECT_FALSE(bridge->isRewardedVideoReady());
    EXPECT_TRUE(_journal.empty());
}

TEST_P(AdsProviderBridgeTest, ACallbackThatDropsItsTargetIsSafe) {
    struct SelfReleasing : engine::Ref {
        // Points at a flag outside the object, because the object is already gone when the test
        // reads the result.
        bool* called;
        explicit SelfReleasing(bool* flag) : called(flag) {}
        void onClosed() {
            *called = true;
            release(); // the last reference goes while the bridge is calling
        }
    };
    bool called = false;
    auto* target = new SelfReleasing(&called);
    vexlo::AdsProviderBridge* bridge = GetParam().bridge();
    bridge->setInterstitialCallbacks(target, vexlo::adsCallback(&SelfReleasing::onClosed));
    GetParam().close();
    EXPECT_TRUE(called);
    // The target was destroyed during the close, so the bridge must drop its pointer before
    // anything reports to it again.
    bridge->setInterstitialCallbacks(nullptr, nullptr);
}

// The network's name becomes the suffix of each test name, as in RewardedVideos/Chartboost. The
// test library wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Networks, AdsProviderBridgeTest, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
