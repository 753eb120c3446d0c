/*
 * Checks that the app delegate turns service calls into calls on one Java class, and that
 * orientation reports resize the view and are passed on to the game's managers. The fixture
 * registers a recording Java class, installs an audio double, then builds and initialises a
 * delegate double on a headless director. What follows lands in two records: the journal, which
 * audio, settings, Java and manager doubles share and which therefore shows order across them, and
 * the recorder's call list, which also holds arguments. Both are emptied at the end of setup, so a
 * test starts with no entries from init.
 */
#include "Quillkit/App/TAppDelegate.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/RecordingJavaClass.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::GameAppDelegateDouble;
using testing_support::Journal;
using testing_support::RecordingJavaClass;
using vexlo::TAppDelegate;
using vexlo::TArray;
using vexlo::TString;

// Five strings and a long (J), returning nothing: title, message, a third text, the first two
// button texts, then the callback id.
constexpr const char* kAlertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";

class TAppDelegateTest : public ::testing::Test {
protected:
    // The order matters: the audio double and the Java methods must be in place before init,
    // because init already locks the orientation through them.
    TAppDelegateTest() {
        testing_support::JournalAudioEngine::install(_journal);
        const std::pair<const char*, const char*> methods[] = {
            {"moveAppToBack", "()V"},
            {"quitApp", "()V"},
            {"keepScreenOn", "(Z)V"},
            {"goRateApp", "()V"},
            {"requestSendMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
            {"getDeviceOrientation", "()I"},
            {"lockDeviceOrientation", "(I)V"},
            {"unlockDeviceOrientation", "()V"},
            {"showSystemAlert", kAlertSignature},
        };
        for (const auto& [name, signature] : methods) {
            _java.add(name, signature);
        }
        // 1 is a portrait value, which the orientation table further down maps to 720 by 1280.
        _java.answers["getDeviceOrientation"] = JavaValue::ofInt(1);
        _delegate = new GameAppDelegateDouble(_journal);
        _delegate->init();
        // One frame with no elapsed time runs before the records are emptied, so anything it logs
        // is dropped together with the entries from init.
        _director.step(0.0f);
        _journal.clear();
        _java.calls.clear();
    }
    // Runs before the members are destroyed, so objects let go here can still reach the journal
    // and the recorder. The audio engine is global and was installed over this fixture's journal,
    // so it is unset before that journal goes away.
    ~TAppDelegateTest() override {
        GameAppDelegateDouble::releaseSingletons();
        _delegate->release();
        engine::AutoreleasePool::getCurrent().drain();
        engine::AudioEngine::setInstance(nullptr);
    }

    // The manager the orientation changes reach, as the game's start makes it.
    void createGameMgrs() {
        _delegate->initGameMgrs();
        // Entries from creating the managers are dropped, so later comparisons cover just the
        // change under test.
        _journal.clear();
    }
    // Replaces the whole view, so an earlier frame or design size does not carry over. Until an
    // orientation is applied, the design size equals the size given here.
    void setWindowPixels(float width, float height) {
        _director.director()->setOpenGLView(
            engine::GLView::createHeadless("test", engine::Size(width, height)));
    }
    engine::Size frameSize() const { return _director.director()->getOpenGLView()->getFrameSize(); }
    engine::Size designSize() const {
        return _director.director()->getOpenGLView()->getDesignResolutionSize();
    }
    // Names in call order, without arguments. Tests that care about arguments read _java.calls
    // directly.
    std::vector<std::string> javaMethods() const {
        std::vector<std::string> methods;
        for (const RecordingJavaClass::Call& call : _java.calls) {
            methods.push_back(call.method);
        }
        return methods;
    }

    testing_support::TemporaryStore _store;
    testing_support::HeadlessDirector _director{engine::Size(720.0f, 1280.0f)};
    // Declared before _java, which is given the journal at construction. Members are destroyed in
    // reverse order, so the recorder goes first.
    Journal _journal;
    RecordingJavaClass _java{"com/quillkit/util/NativeService", _journal, "java:"};
    // Holds one reference, which the destructor gives back with release().
    GameAppDelegateDouble* _delegate = nullptr;
};

TEST_F(TAppDelegateTest, ServicesAreAvailable) {
    EXPECT_TRUE(_delegate->canMoveAppToBack());
    EXPECT_TRUE(_delegate->canQuitApp());
    // The one service reported as missing; relaunchApp() accordingly makes no Java call in the
    // next test.
    EXPECT_FALSE(_delegate->canRelaunchApp());
    EXPECT_TRUE(_delegate->canKeepScreenOn(false));
    EXPECT_TRUE(_delegate->canRequestSendMail(nullptr));
    EXPECT_TRUE(_delegate->canSetMultipleTouchEnabled(true));
    EXPECT_TRUE(_delegate->canLockDeviceOrientation(vexlo::DeviceOrientationAnyLandscape));
    EXPECT_TRUE(_delegate->canGoRateApp());
    EXPECT_TRUE(_delegate->canGoMoreApps());
    EXPECT_TRUE(_delegate->canGoUpdateApp());
    EXPECT_EQ(TAppDelegate::getInstance(), _delegate);
}

TEST_F(TAppDelegateTest, EachServiceCallsItsJavaMethod) {
    struct Case {
        std::function<void()> action;
        std::vector<std::string> methods;
    };
    // An empty list means that the Java side is not called. Rating, more apps and update share the
    // Java method goRateApp. Locking the current orientation reads it, locks it and reads it
    // again, since a lock or unlock is followed by asking for the current orientation.
    const Case cases[] = {
        {[this] { _delegate->moveAppToBack(); }, {"moveAppToBack"}},
        {[this] { _delegate->keepScreenOn(false); }, {"keepScreenOn"}},
        {[this] { _delegate->goRateApp(); }, {"goRateApp"}},
        {[this] { _delegate->goMoreApps(); }, {"goRateApp"}},
        {[this] { _delegate->goUpdateApp(); }, {"goRateApp"}},
        {[this] { _delegate->relaunchApp(); }, {}},
        {[this] { _delegate->setMultipleTouchEnabled(true); }, {}},
        {[this] { _delegate->getDeviceOrientation(); }, {"getDeviceOrientation"}},
        {[this] { _delegate->lockCurrentDeviceOrientation(); },
         {"getDeviceOrientation", "lockDeviceOrientation", "getDeviceOrientation"}},
        {[this] { _delegate->unlockDeviceOrientation(); },
         {"unlockDeviceOrientation", "getDeviceOrientation"}},
    };
    for (const Case& c : cases) {
        _java.calls.clear();
        c.action();
        EXPECT_EQ(javaMethods(), c.methods);
    }
    // Emptied so that the two calls below sit at indexes 0 and 1.
    _java.calls.clear();
    _delegate->keepScreenOn(true);
    _delegate->lockDeviceOrientation(vexlo::DeviceOrientationAnyLandscape);
    EXPECT_EQ(_java.calls[0].arguments, engine::JavaValues{JavaValue::ofBoolean(true)});
    // 12 is 4 + 8, the two landscape values, so a lock to any landscape travels as one combined
    // int.
    EXPECT_EQ(_java.calls[1].arguments, engine::JavaValues{JavaValue::ofInt(12)});
}

TEST_F(TAppDelegateTest, MailPassesItsThreeTextsAndNulls) {
    _delegate->requestSendMail(TString::create("support@example.com"), TString::create("Tresko"), nullptr);
    ASSERT_EQ(_java.calls.size(), 1u);
    // The missing third text must arrive as a null of the String kind, not as an empty string.
    const engine::JavaValues expected = {JavaValue::ofString("support@example.com"),
                                         JavaValue::ofString("Tresko"),
                                         JavaValue::nullOf(engine::JavaKind::String)};
    EXPECT_EQ(_java.calls[0].arguments, expected);
}

TEST_F(TAppDelegateTest, QuitPausesAndSavesBeforeAskingTheJavaSide) {
    _delegate->quitApp();
    // Compared with the journal, not the Java call list, because only the journal shows that
    // pausing and saving come before the Java call.
    const std::vector<std::string> expected = {
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "settings:save",
        "java:quitApp",
    };
    EXPECT_EQ(_journal, expected);
    EXPECT_TRUE(_director.director()->isPaused());
}

TEST_F(TAppDelegateTest, DeviceOrientationComesFromTheJavaSide) {
    _java.answers["getDeviceOrientation"] = JavaValue::ofInt(8);
    EXPECT_EQ(_delegate->getDeviceOrientation(), vexlo::DeviceOrientationLandscapeRight);
    // The answer of 8 is still configured, so getting None shows that the missing method decides
    // the result.
    _java.remove("getDeviceOrientation", "()I");
    EXPECT_EQ(_delegate->getDeviceOrientation(), vexlo::DeviceOrientationNone);
}

TEST_F(TAppDelegateTest, MissingJavaMethodsDoNothing) {
    engine::JavaClassRegistry::getInstance().removeClass("com/quillkit/util/NativeService");
    // The count is shared by the whole process, so the test compares it with this starting value
    // instead of zero.
    const std::size_t pending = vexlo::TSystemAlertCallbacks::pendingCount();
    bool called = false;
    _delegate->moveAppToBack();
    _delegate->keepScreenOn(true);
    _delegate->goMoreApps();
    _delegate->requestSendMail(nullptr, nullptr, nullptr);
    _delegate->showSystemAlert(TString::create("t"), TString::create("m"), nullptr, nullptr,
                               [&called](int) { called = true; });
    _delegate->unlockDeviceOrientation();
    EXPECT_TRUE(_delegate->getStartupConfig().autoRotation); // the follow-up runs without the method
    _delegate->quitApp();
    EXPECT_EQ(_delegate->getDeviceOrientation(), vexlo::DeviceOrientationNone);
    // No alert was shown, so no report can come: its callback is not kept.
    EXPECT_EQ(vexlo::TSystemAlertCallbacks::pendingCount(), pending);
    EXPECT_FALSE(called);
    EXPECT_TRUE(_java.calls.empty());
}

TEST_F(TAppDelegateTest, AlertsPassTheirTextsTheFirstTwoButtonsAndTheCallbackId) {
    struct Case {
        TArray* buttons;
        bool withCallback;
        JavaValue first;
        JavaValue second;
    };
    const JavaValue none = JavaValue::nullOf(engine::JavaKind::String);
    // Covers three, one and no buttons, and no array at all. With One, Two and Three the third is
    // dropped; with One alone the second slot is null; an empty array and a null array both give
    // two nulls.
    const Case cases[] = {
        {TArray::create(TString::create("One"), TString::create("Two"), TString::create("Three")), true,
         JavaValue::ofString("One"), JavaValue::ofString("Two")},
        {TArray::create(TString::create("One")), true, JavaValue::ofString("One"), none},
        {TArray::create(), false, none, none},
        {nullptr, false, none, none},
    };
    for (const Case& c : cases) {
        _java.calls.clear();
        // Left empty unless the case asks for a callback; an empty callback must give the id 0.
        vexlo::TAppDelegateBase::AlertCallback callback;
        if (c.withCallback) {
            callback = [](int) {};
        }
        _delegate->showSystemAlert(TString::create("Title"), TString::create("Message"), nullptr, c.buttons,
                                   callback);
        ASSERT_EQ(_java.calls.size(), 1u);
        const engine::JavaValues& arguments = _java.calls[0].arguments;
        // Stops the test here if the count is off, so the indexing below stays in range.
        ASSERT_EQ(arguments.size(), 6u);
        EXPECT_EQ(arguments[0], JavaValue::ofString("Title"));
        EXPECT_EQ(arguments[1], JavaValue::ofString("Message"));
        EXPECT_EQ(arguments[2], none);
        EXPECT_EQ(arguments[3], c.first);
        EXPECT_EQ(arguments[4], c.second);
        // The id's exact value is not part of the contract, only that it is nonzero when there is
        // a callback.
        EXPECT_EQ(arguments[5].asLong() != 0, c.withCallback);
    }
    _java.calls.clear();
    // With the buttons and callback left out, the call behaves as if neither existed, so the id is
    // 0.
    _delegate->showSystemAlert(TString::create("Title"), TString::create("Message"), TString::create("OK"));
    ASSERT_EQ(_java.calls.size(), 1u);
    EXPECT_EQ(_java.calls[0].arguments[2], JavaValue::ofString("OK"));
    EXPECT_EQ(_java.calls[0].arguments[5], JavaValue::ofLong(0));
}

TEST_F(TAppDelegateTest, OrientationChangesApplyOnlyWhileRotationIsOn) {
    createGameMgrs();
    _delegate->unlockDeviceOrientation();
    ASSERT_TRUE(_delegate->getStartupConfig().autoRotation);
    struct Case {
        int orientation;
        engine::Size expected; // zero: nothing changes
    };
    // 1, 2 and 3 (1 + 2) are portrait and 4, 8 and 12 (4 + 8) are landscape. 5 (1 + 4) mixes the
    // two and 0 names neither, so both are ignored.
    const Case cases[] = {
        {1, {720, 1280}}, {2, {720, 1280}},  {3, {720, 1280}}, {4, {1280, 720}},
        {8, {1280, 720}}, {12, {1280, 720}}, {5, {0, 0}},      {0, {0, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from a landscape window, so a swap made by the case before cannot hide
        // a missing one.
        setWindowPixels(1280, 720);
        _journal.clear();
        _delegate->onDeviceOrientationChange(vexlo::DeviceOrientationNone,
                                             static_cast<vexlo::_device_orientation>(c.orientation));
        if (c.expected.width == 0) {
            EXPECT_EQ(frameSize(), engine::Size(1280, 720)) << c.orientation;
            EXPECT_EQ(designSize(), engine::Size(1280, 720)) << c.orientation;
            EXPECT_TRUE(_journal.empty()) << c.orientation;
            continue;
        }
        EXPECT_EQ(frameSize(), c.expected) << c.orientation;
        EXPECT_EQ(designSize(), c.expected) << c.orientation;
        EXPECT_EQ(_director.director()->getOpenGLView()->getResolutionPolicy(),
                  engine::ResolutionPolicy::SHOW_ALL);
        // Old and new value as the managers log them: None is 0, so a report of 4 reads "0 4".
        const std::string change = "0 " + std::to_string(c.orientation);
        const std::vector<std::string> told = {
            "rc:onDeviceOrientationChange " + change, "theme:onDeviceOrientationChange " + change,
            "scene:onDeviceOrientationChange " + change, "mgr:onDeviceOrientationChange " + change};
        // For landscape values the size stays 1280 by 720, so it is this journal that shows the
        // change was applied. It also fixes the order in which the four are told.
        EXPECT_EQ(_journal, told) << c.orientation;
    }

    // An empty window changes nothing either.
    setWindowPixels(0, 0);
    _journal.clear();
    _delegate->onDeviceOrientationChange(vexlo::DeviceOrientationPortrait,
                                         vexlo::DeviceOrientationLandscapeLeft);
    EXPECT_TRUE(_journal.empty());
}

TEST_F(TAppDelegateTest, WithRotationOffAReportChangesNothing) {
    // The managers must exist here; otherwise an empty journal would not show that the report was
    // held back.
    createGameMgrs();
    ASSERT_FALSE(_delegate->getStartupConfig().autoRotation); // init locked the portrait
    setWindowPixels(1280, 720);
    _delegate->onDeviceOrientationChange(vexlo::DeviceOrientationLandscapeLeft,
                                         vexlo::DeviceOrientationPortrait);
    EXPECT_EQ(frameSize(), engine::Size(1280, 720));
    EXPECT_TRUE(_journal.empty());
}

TEST_F(TAppDelegateTest, LocksApplyTheCurrentOrientationOnlyWhileRotationWasOn) {
    createGameMgrs();
    setWindowPixels(1280, 720);
    _java.answers["getDeviceOrientation"] = JavaValue::ofInt(1);

    // Rotation is off: the Java side locks, nothing is applied and rotation stays off.
    _delegate->lockDeviceOrientation(vexlo::DeviceOrientationPortrait);
    EXPECT_EQ(javaMethods(), (std::vector<std::string>{"lockDeviceOrientation", "getDeviceOrientation"}));
    EXPECT_FALSE(_delegate->getStartupConfig().autoRotation);
    EXPECT_EQ(frameSize(), engine::Size(1280, 720));

    // Unlocking from the locked state turns rotation on without applying anything.
    _java.calls.clear();
    _delegate->unlockDeviceOrientation();
    EXPECT_EQ(javaMethods(), (std::vector<std::string>{"unlockDeviceOrientation", "getDeviceOrientation"}));
    EXPECT_TRUE(_delegate->getStartupConfig().autoRotation);
    EXPECT_EQ(frameSize(), engine::Size(1280, 720));
    // The journal cannot be expected to be empty, as the Java calls are logged there too, so only
    // manager entries are ruled out.
    EXPECT_TRUE(std::none_of(_journal.begin(), _journal.end(),
                             [](const std::string& entry) { return entry.starts_with("mgr:"); }));

    // With rotation on, the lock applies the orientation the Java side reports, then turns rotation off.
    _delegate->lockDeviceOrientation(vexlo::DeviceOrientationPortrait);
    // The Java side reports 1, so the 1280 by 720 window turns to 720 by 1280. The size is applied
    // while rotation is still on, since a report is ignored once it is off.
    EXPECT_EQ(frameSize(), engine::Size(720, 1280));
    EXPECT_EQ(_journal.back(), "mgr:onDeviceOrientationChange 0 1");
    EXPECT_FALSE(_delegate->getStartupConfig().autoRotation);
}

TEST_F(TAppDelegateTest, ASecondDelegateCannotBuildItsBridge) {
    Journal journal;
    try {
        // The exception comes out of the constructor, so the pointer is never set on the expected
        // path. Were the object built, it would be released before FAIL() leaves the test.
        auto* second = new GameAppDelegateDouble(journal);
        second->release();
        FAIL() << "a second native bridge was made";
    } catch (vexlo::TException* exception) {
        EXPECT_STREQ(exception->getMessage()->getCString(), "TNativeService instance already exists");
    }
}

} // namespace
