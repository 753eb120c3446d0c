/*
 * Calls the exported native functions the way Java would and checks what reaches the C++ side.
 * Alert answers travel back by id: showing an alert passes a number to Java, and reporting that
 * number runs the callback stored for it. Pause, resume and orientation reports go to the
 * application delegate, game service reports to the delegate of TGameKit, and advertisement
 * reports to the two network bridges. The fixture gathers Java calls and audio calls in one
 * journal, with prefixes to tell them apart. Tests that need the application delegate must call
 * startDelegate first.
 */
#include "Quillkit/App/NativeExports.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/App/TGameKitDelegate.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::GameAppDelegateDouble;
using testing_support::Journal;
using testing_support::RecordingJavaClass;
using vexlo::TString;

// Attaching fills in the environment of the calling thread, which the exported functions expect as
// their first argument.
engine::JavaEnv* mainEnv() {
    engine::JavaEnv* env = nullptr;
    engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
    return env;
}

class NativeExportsTest : public ::testing::Test {
protected:
    NativeExportsTest() {
        // Java calls and audio calls share this journal, so their order relative to each other is
        // kept.
        testing_support::JournalAudioEngine::install(_journal);
        _java.add(
            "showSystemAlert",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V");
        _java.add("getDeviceOrientation", "()I");
        _java.add("lockDeviceOrientation", "(I)V");
        _java.add("unlockDeviceOrientation", "()V");
        _java.answers["getDeviceOrientation"] = JavaValue::ofInt(1);
    }
    // The singletons go before the delegate, and the pool is drained while the fixture's members
    // still exist, since those are destroyed after this body. The audio engine is taken out last
    // because it writes into _journal, which is about to disappear. Tests that never started the
    // delegate skip the first step.
    ~NativeExportsTest() override {
        if (_delegate) {
            GameAppDelegateDouble::releaseSingletons();
            _delegate->release();
        }
        engine::AutoreleasePool::getCurrent().drain();
        engine::AudioEngine::setInstance(nullptr);
    }

    void startDelegate() {
        _delegate = new GameAppDelegateDouble(_journal);
        _delegate->init();
        // Drops whatever init wrote, so that a test sees just the entries it caused itself.
        _journal.clear();
    }
    // Shows an alert whose callback notes "<name> <button>", and answers the id the Java side received.
    std::int64_t showAlert(const std::string& name) {
        _delegate->showSystemAlert(TString::create(name), TString::create("message"), TString::create("OK"),
                                   vexlo::TArray::create(TString::create("Yes")), [this, name](int button) {
                                       _answers.push_back(name + " " + std::to_string(button));
                                   });
        // The id is read from the newest Java call, so this must follow the show directly, before
        // another Java call is recorded.
        return _java.calls.back().arguments[5].asLong();
    }
    // Plays the Java side: it passes the id back together with the button, and no class object is
    // needed.
    void report(std::int64_t id, int button) {
        Java_com_quillkit_util_NativeService_nativeOnSystemAlertCallback(mainEnv(), nullptr, id, button);
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(720.0f, 1280.0f)};
    // Declared before _java, which takes it in its initialiser and records into it.
    Journal _journal;
    RecordingJavaClass _java{"com/quillkit/util/NativeService", _journal, "java:"};
    GameAppDelegateDouble* _delegate = nullptr;
    std::vector<std::string> _answers;
};

TEST_F(NativeExportsTest, EachReportRunsTheCallbackOfItsOwnAlert) {
    startDelegate();
    const std::int64_t first = showAlert("first");
    const std::int64_t second = showAlert("second");
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    // Answered in reverse order, so callbacks kept in a plain queue would fail here; the id alone
    // must find the right one. The button is passed on unchanged, -1 included.
    report(second, 0);
    report(first, -1);
    EXPECT_EQ(_answers, (std::vector<std::string>{"second 0", "first -1"}));
}

TEST_F(NativeExportsTest, RepeatedUnknownAndZeroReportsDoNothing) {
    startDelegate();
    // The pending callbacks are counted for the whole program, so the test compares with the count
    // at its start and not with 0.
    const std::size_t pending = vexlo::TSystemAlertCallbacks::pendingCount();
    const std::int64_t id = showAlert("once");
    EXPECT_EQ(vexlo::TSystemAlertCallbacks::pendingCount(), pending + 1);
    report(id, 1);
    // The first report removed the callback, so this second one finds nothing to run; the same
    // goes for an id that was not handed out and for 0.
    report(id, 1);
    report(id + 1000, 0);
    report(0, 0);
    EXPECT_EQ(_answers, std::vector<std::string>{"once 1"});
    EXPECT_EQ(vexlo::TSystemAlertCallbacks::pendingCount(), pending);
}

// The inner alert is registered while the report of the outer one is still running, so the store
// of callbacks changes during the call. The outer id must already be used up, and the inner one
// must differ from it and work as usual.
TEST_F(NativeExportsTest, ACallbackMayShowANewAlert) {
    startDelegate();
    std::int64_t inner = 0;
    _delegate->showSystemAlert(TString::create("outer"), TString::create("m"), nullptr, nullptr,
                               [&](int button) {
                                   _answers.push_back("outer " + std::to_string(button));
                                   inner = showAlert("inner");
                               });
    // Read before the report, because the callback shows another alert and the newest Java call
    // would then be the inner one.
    const std::int64_t outer = _java.calls.back().arguments[5].asLong();
    report(outer, -1);
    ASSERT_NE(inner, 0);
    EXPECT_NE(inner, outer);
    report(outer, -1); // answered already
    report(inner, 0);
    EXPECT_EQ(_answers, (std::vector<std::string>{"outer -1", "inner 0"}));
}

TEST_F(NativeExportsTest, PauseResumeAndOrientationReachTheDelegate) {
    engine::Director* director = _director.director();
    // Before the delegate exists the reports change nothing.
    Java_com_quillkit_util_NativeService_nativePauseApp(mainEnv(), nullptr);
    Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(mainEnv(), nullptr, 1, 4);
    EXPECT_FALSE(director->isPaused());

    startDelegate();
    _delegate->initGameMgrs();
    // initGameMgrs runs after startDelegate has emptied the journal, so it has to be emptied again
    // before the exact comparison below.
    _journal.clear();
    Java_com_quillkit_util_NativeService_nativePauseApp(mainEnv(), nullptr);
    EXPECT_TRUE(director->isPaused());
    // Paused and animating are separate states: the director keeps animating while the game stands
    // still.
    EXPECT_TRUE(director->isAnimating());
    Java_com_quillkit_util_NativeService_nativeResumeApp(mainEnv(), nullptr);
    EXPECT_FALSE(director->isPaused());
    const std::vector<std::string> audio = {
        "audio engine:pauseAllEffects", "audio engine:pauseBackgroundMusic", "audio engine:resumeAllEffects",
        "audio engine:resumeBackgroundMusic"};
    EXPECT_EQ(_journal, audio);

    _delegate->unlockDeviceOrientation();
    // Clears what the unlock recorded, so the entry read at the end stems from the orientation
    // report.
    _journal.clear();
    Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(mainEnv(), nullptr, 1, 4);
    // The view started at 720 by 1280, so turning the device must swap width and height. The
    // manager then receives both numbers of the report unchanged.
    EXPECT_EQ(director->getOpenGLView()->getFrameSize(), engine::Size(1280, 720));
    EXPECT_EQ(_journal.back(), "mgr:onDeviceOrientationChange 1 4");
}

TEST_F(NativeExportsTest, TheAppName) {
    engine::JavaEnv* env = mainEnv();
    // The exported function returns a local Java reference, which this wrapper holds until the
    // test ends.
    engine::JavaLocalRef<engine::JavaStringHandle> name(
        env, Java_com_quillkit_base_AppConfig_nativeGetAppName(env, nullptr));
    EXPECT_EQ(env->getStringUTF(name.get()), std::optional<std::string>("Tresko"));
}

// Turns each report into one line of text at once, so nothing depends on the id object after the
// call. A success prints as 1 or 0, and a null id as "(null)", which keeps a missing id apart from
// an empty one.
class RecordingGameKitDelegate : public vexlo::TGameKitDelegate {
public:
    std::vector<std::string> reports;
    void onGameClientSignedIn(bool success) override { reports.push_back("in " + std::to_string(success)); }
    void onGameClientSignedOut(bool success) override { reports.push_back("out " + std::to_string(success)); }
    void onScoreSubmitted(TString* id, bool success) override {
        reports.push_back(std::string("score ") + (id ? id->getCString() : "(null)") + " " +
                          std::to_string(success));
    }
    void onAchievementReported(TString* id, bool success) override {
        reports.push_back(std::string("achievement ") + (id ? id->getCString() : "(null)") + " " +
                          std::to_string(success));
    }
};

TEST_F(NativeExportsTest, GameServiceReportsReachTheClientsDelegate) {
    engine::JavaEnv* env = mainEnv();
    engine::JavaLocalRef<engine::JavaStringHandle> board(env, env->newStringUTF("board"));
    engine::JavaLocalRef<engine::JavaStringHandle> medal(env, env->newStringUTF("medal"));
    vexlo::TGameKit* kit = vexlo::TGameKit::getInstance();
    RecordingGameKitDelegate delegate;

    // Without a delegate nothing happens.
    Java_com_quillkit_util_NativeService_nativeOnScoreSubmitted(env, nullptr, board.get(), 1);
    Java_com_quillkit_util_NativeService_nativeOnGameClientSignedIn(env, nullptr, 1);

    kit->setDelegate(&delegate);
    Java_com_quillkit_util_NativeService_nativeOnGameClientSignedIn(env, nullptr, 2); // any non-zero is true
    Java_com_quillkit_util_NativeService_nativeOnGameClientSignedOut(env, nullptr, 0);
    Java_com_quillkit_util_NativeService_nativeOnScoreSubmitted(env, nullptr, board.get(), 1);
    Java_com_quillkit_util_NativeService_nativeOnAchievementReported(env, nullptr, medal.get(), 0);
    // A null Java string must arrive as a null id and still be reported.
    Java_com_quillkit_util_NativeService_nativeOnAchievementReported(env, nullptr, nullptr, 1);
    // The delegate lives on this function's stack, so the kit has to let go of it before the
    // function returns.
    kit->setDelegate(nullptr);
    kit->release();
    const std::vector<std::string> expected = {"in 1", "out 0", "score board 1", "achievement medal 0",
                                               "achievement (null) 1"};
    EXPECT_EQ(delegate.reports, expected);
}

class CloseCounter : public engine::Ref {
public:
    int closes = 0;
    void onClosed() { ++closes; }
};

TEST_F(NativeExportsTest, AdvertisementReportsReachTheirBridges) {
    // Lives on the stack and is therefore not released; the bridges merely point at it while the
    // test runs.
    CloseCounter counter;
    vexlo::ChartboostHelper* chartboost = vexlo::ChartboostHelper::getInstance();
    vexlo::ApplovinHelper* applovin = vexlo::ApplovinHelper::getInstance();
    chartboost->setInterstitialCallbacks(&counter, vexlo::adsCallback(&CloseCounter::onClosed));
    applovin->setInterstitialCallbacks(&counter, vexlo::adsCallback(&CloseCounter::onClosed));
    Java_com_brenco_ads_ChartboostHelper_nativeInterstitialClosed(mainEnv(), nullptr);
    Java_com_brenco_ads_ApplovinHelper_nativeInterstitialClosed(mainEnv(), nullptr);
    // A reward report does not count as a close, so the counter stays at the 2 that came from the
    // two close reports.
    Java_com_brenco_ads_ChartboostHelper_nativeRewardedChipsReceived(mainEnv(), nullptr, 5);
    Java_com_brenco_ads_ApplovinHelper_nativeRewardedChipsReceived(mainEnv(), nullptr, 5);
    EXPECT_EQ(counter.closes, 2);
    EXPECT_FALSE(chartboost->isShowingAds());
    EXPECT_FALSE(applovin->isShowingAds());
    // Initialising makes both bridges forget the counter, which goes out of scope at the end of
    // this test while the bridges live on.
    chartboost->initChartboostHelper();
    applovin->initApplovinHelper();
}

} // namespace
