/*
 * Drives NativeService both directly and through JavaHelper, by class path and signature, and
 * watches what comes out at the other end. The fixture puts recorders in place of the link
 * launcher and the alert presenter, and FakeWindow takes the place of a real window, so the tests
 * see each request as plain data. Showing an alert and quitting wait for a director step, so those
 * tests look once before the step and once after it.
 */
#include "Host/JavaClasses/NativeService.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::NativeService;
using testing_support::LogCapture;

constexpr const char* kClass = NativeService::kClassPath;
// Five strings and a long: title, message, cancel label, first label, second label and the
// callback id. Arguments passed with this signature follow that order, and a button that is not
// wanted is passed as null.
constexpr const char* kAlertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";

// A window that only remembers what it was asked.
struct FakeWindow {
    int width = 540;
    int height = 960;
    bool resizable = true;
    int minimized = 0;
    std::vector<std::pair<int, int>> resizes;

    // The callbacks point back at this object, so it must outlive the controls it hands out.
    NativeService::Window controls() {
        NativeService::Window window;
        window.minimize = [this] { ++minimized; };
        // Reads the fields at the time of the call, so a size set by a test or by resize is what
        // the next call returns.
        window.size = [this] { return std::optional<std::pair<int, int>>({width, height}); };
        // Takes the new size at once as well as recording it. Without that, size would go on
        // reporting the old shape after a lock had turned the window.
        window.resize = [this](int w, int h) {
            resizes.emplace_back(w, h);
            width = w;
            height = h;
        };
        window.setResizable = [this](bool on) { resizable = on; };
        return window;
    }
};

class NativeServiceTest : public ::testing::Test {
protected:
    NativeServiceTest() {
        host::registerJavaClasses();
        // This lambda and the presenter below capture the fixture, so both have to be taken out
        // again before its vectors are gone.
        _previousLauncher = host::LinkOpener::setLauncher([this](const std::string& link) {
            _links.push_back(link);
            return true;
        });
        NativeService::setAlertPresenter([this](const NativeService::Alert& alert) {
            _alerts.push_back(alert);
            // Read when the alert is presented, not when the presenter is set, so a test can
            // choose the answer up to the step that shows the alert.
            return _answer;
        });
    }
    ~NativeServiceTest() override {
        // An empty presenter takes out the lambda that refers to this fixture.
        NativeService::setAlertPresenter({});
        host::LinkOpener::setLauncher(std::move(_previousLauncher));
        host::registerJavaClasses();
        // Members are destroyed after this body, so autoreleased objects go while _director still
        // exists.
        engine::AutoreleasePool::getCurrent().drain();
    }

    // Declared first, so it is built before the other members and destroyed after them. Its view
    // is portrait, 540 by 960, like a new FakeWindow.
    testing_support::HeadlessDirector _director{engine::Size(540.0f, 960.0f)};
    host::LinkOpener::Launcher _previousLauncher;
    std::vector<std::string> _links;
    std::vector<NativeService::Alert> _alerts;
    int _answer = 0;
    FakeWindow _window;
};

TEST_F(NativeServiceTest, AnAlertIsShownAtTheNextFrameAndAnsweredThroughTheSystem) {
    std::vector<int> answers;
    // add returns the id under which the callback is kept. The id travels with the alert and is
    // how the answer finds its way back.
    const std::int64_t id =
        vexlo::TSystemAlertCallbacks::add([&answers](int button) { answers.push_back(button); });
    // The presenter will answer 1, the second button, and the same number must reach the callback.
    _answer = 1;
    engine::JavaHelper::callStaticVoidMethod(kClass, "showSystemAlert", kAlertSignature, "Title", "Message",
                                             nullptr, "First", "Second", static_cast<long long>(id));
    // Not during the system's own call.
    EXPECT_TRUE(_alerts.empty());
    _director.step(0.0f);
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts[0].title, "Title");
    EXPECT_EQ(_alerts[0].message, "Message");
    // A null label arrives as an absent button, not as one with an empty text.
    EXPECT_EQ(_alerts[0].cancel, std::nullopt);
    EXPECT_EQ(_alerts[0].first, std::optional<std::string>("First"));
    EXPECT_EQ(_alerts[0].second, std::optional<std::string>("Second"));
    EXPECT_EQ(_alerts[0].callbackId, id);
    // The presenter returns its answer directly, so the callback has run by the end of the step
    // that showed the alert.
    EXPECT_EQ(answers, std::vector<int>{1});

    // An alert without a callback is shown all the same; its answer goes nowhere.
    engine::JavaHelper::callStaticVoidMethod(kClass, "showSystemAlert", kAlertSignature, "T", "M", "OK",
                                             nullptr, nullptr, 0LL);
    _director.step(0.0f);
    EXPECT_EQ(_alerts.size(), 2u);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(NativeServiceTest, TheWindowTakesTheLockedOrientationAndKeepsItsShape) {
    NativeService::setWindow(_window.controls());
    // The orientation follows from the window's size: 540 wide and 960 high is portrait.
    EXPECT_EQ(NativeService::getDeviceOrientation(), NativeService::kOrientationPortrait);
    EXPECT_TRUE(_window.resizable);

    NativeService::lockDeviceOrientation(4);
    // The same two sides change places, 540 by 960 to 960 by 540. A locked window also stops being
    // resizable, or the user could drag it out of the locked shape.
    EXPECT_EQ(_window.resizes, (std::vector<std::pair<int, int>>{{960, 540}}));
    EXPECT_FALSE(_window.resizable);
    EXPECT_EQ(engine::JavaHelper::callStaticIntMethod(kClass, "getDeviceOrientation", "()I"),
              NativeService::kOrientationLandscape);

    NativeService::lockDeviceOrientation(12); // landscape already: the window stays
    EXPECT_EQ(_window.resizes.size(), 1u);
    engine::JavaHelper::callStaticVoidMethod(kClass, "lockDeviceOrientation", "(I)V", 3);
    EXPECT_EQ(_window.resizes.back(), std::make_pair(540, 960));
    // The lock keeps the number it was given, here 3.
    EXPECT_EQ(NativeService::getLockedOrientation(), 3);

    engine::JavaHelper::callStaticVoidMethod(kClass, "unlockDeviceOrientation", "()V");
    EXPECT_TRUE(_window.resizable);
    EXPECT_EQ(NativeService::getLockedOrientation(), NativeService::kOrientationNone);

    // Any other value locks the shape the window has.
    _window.width = 800;
    // 800 by 600 is wider than it is high, so the value 5 becomes a landscape lock instead of
    // being kept as it is.
    _window.height = 600;
    NativeService::lockDeviceOrientation(5);
    EXPECT_EQ(NativeService::getLockedOrientation(), NativeService::kOrientationLandscape);
    EXPECT_FALSE(_window.resizable);
}

TEST_F(NativeServiceTest, ALockMadeBeforeTheWindowExistsIsAppliedToIt) {
    EXPECT_EQ(NativeService::getDeviceOrientation(), NativeService::kOrientationPortrait);
    NativeService::lockDeviceOrientation(1);
    _window.width = 960;
    _window.height = 540;
    // The waiting lock 1 meets a window of 960 by 540. setWindow itself turns it to 540 by 960 and
    // fixes its size, with no second call to lock.
    NativeService::setWindow(_window.controls());
    EXPECT_EQ(_window.resizes, (std::vector<std::pair<int, int>>{{540, 960}}));
    EXPECT_FALSE(_window.resizable);
}

TEST_F(NativeServiceTest, AChangeOfShapeIsReportedAsARotation) {
    testing_support::TemporaryStore store;
    testing_support::Journal journal;
    testing_support::GameAppDelegateDouble::releaseSingletons(); // what earlier tests left behind
    // The test holds this delegate itself and gives it up with release at the end, after the
    // singletons have been released.
    auto* delegate = new testing_support::GameAppDelegateDouble(journal);
    delegate->init();
    delegate->initGameMgrs();
    delegate->unlockDeviceOrientation();
    // Whatever the set-up wrote is dropped, so the entries seen below come from the resizes.
    journal.clear();

    NativeService::setWindow(_window.controls());
    NativeService::onWindowResized(540, 960); // the first size is no change
    // A new size but still portrait, so nothing is reported: the shape counts, not the number of
    // pixels.
    NativeService::onWindowResized(600, 1000);
    EXPECT_TRUE(journal.empty());
    NativeService::onWindowResized(1000, 600);
    // The two numbers are the old and the new orientation, 1 for portrait and 4 for landscape; the
    // way back below gives them in reverse.
    EXPECT_EQ(journal.back(), "mgr:onDeviceOrientationChange 1 4");
    // The view exchanges its own sides, 540 by 960 to 960 by 540, and does not take over the
    // window's 1000 by 600.
    EXPECT_EQ(_director.director()->getOpenGLView()->getFrameSize(), engine::Size(960, 540));
    NativeService::onWindowResized(600, 1000);
    EXPECT_EQ(journal.back(), "mgr:onDeviceOrientationChange 4 1");

    testing_support::GameAppDelegateDouble::releaseSingletons();
    delegate->release();
}

TEST_F(NativeServiceTest, QuitEndsTheLoopAndMoveToBackMinimises) {
    NativeService::setWindow(_window.controls());
    engine::JavaHelper::callStaticVoidMethod(kClass, "moveAppToBack", "()V");
    EXPECT_EQ(_window.minimized, 1);
    engine::JavaHelper::callStaticVoidMethod(kClass, "quitApp", "()V");
    // Quitting waits for the next step, whereas the window was already minimised when its call
    // returned.
    EXPECT_FALSE(_director.director()->isEnded());
    _director.step(0.0f);
    EXPECT_TRUE(_director.director()->isEnded());
}

TEST_F(NativeServiceTest, KeepScreenOnHoldsTheScreenSaverOff) {
    // SDL keeps the screen saver state in its video subsystem, so that has to be running before
    // the state can be read back.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    engine::JavaHelper::callStaticVoidMethod(kClass, "keepScreenOn", "(Z)V", true);
    // The two flags run opposite ways: keeping the screen on means the screen saver is disabled.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::JavaHelper::callStaticVoidMethod(kClass, "keepScreenOn", "(Z)V", false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // Pairs with the start above, since SDL counts them. A video system left running would make
    // the alert test below skip itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(NativeServiceTest, RatingOpensTheStorePage) {
    LogCapture log;
    engine::JavaHelper::callStaticVoidMethod(kClass, "goRateApp", "()V");
    // goRateApp takes no argument, so the address is the service's own and the test pins it down
    // in full.
    EXPECT_EQ(_links,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brenco.tresko"});
    EXPECT_TRUE(log.contains("NativeService: rating requested"));
}

TEST_F(NativeServiceTest, MailGoesOutAsAnEscapedMailtoLink) {
    LogCapture log;
    // The subject holds a line break and then a Bcc line. Escaping turns the break into %0D%0A and
    // the @ into %40, so all of it stays the value of subject and adds no recipient to the link.
    // The null body leaves no body parameter behind.
    engine::JavaHelper::callStaticVoidMethod(
        kClass, "requestSendMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        "support@brenholt.example", "Tresko\r\nBcc: all@example.com", nullptr);
    EXPECT_EQ(_links,
              std::vector<std::string>{"mailto:support@brenholt.example?subject=Tresko%0D%0ABcc%3A%20all%40"
                                       "example.com"});
    // The log escapes control characters as well, here as \x0d\x0a, so a subject cannot break one
    // entry into several lines.
    EXPECT_TRUE(log.contains("NativeService: mail to \"support@brenholt.example\" about "
                             "\"Tresko\\x0d\\x0aBcc: all@example.com\""));

    _links.clear();
    // A question mark in the recipient would bring link parameters of its own, here a bcc, so no
    // mail is composed. A null recipient ends the same way.
    engine::JavaHelper::callStaticVoidMethod(kClass, "requestSendMail",
                                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                             "a@b.example?bcc=c@d.example", "s", "b");
    engine::JavaHelper::callStaticVoidMethod(kClass, "requestSendMail",
                                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                             nullptr, nullptr, nullptr);
    EXPECT_TRUE(_links.empty());
    EXPECT_TRUE(
        log.contains("NativeService: no mail is composed for a recipient that is not a plain address"));
}

TEST_F(NativeServiceTest, MailLinks) {
    struct Case {
        std::string recipient;
        std::optional<std::string> subject;
        std::optional<std::string> body;
        std::string link;
    };
    const Case cases[] = {
        {"a@b.example", std::nullopt, std::nullopt, "mailto:a@b.example"},
        {"a@b.example", "", "", "mailto:a@b.example"},
        {"first.last+tag@b-c.example", "Hi & bye", "x=1?",
         "mailto:first.last+tag@b-c.example?subject=Hi%20%26%20bye"
         "&body=x%3D1%3F"},
        {"a@b.example", std::nullopt, "body", "mailto:a@b.example?body=body"},
        {"", "s", "b", ""},
        {"a b@c.example", std::nullopt, std::nullopt, ""},
        {"a@b@c.example", std::nullopt, std::nullopt, ""},
        {"a@b.example,c@d.example", std::nullopt, std::nullopt, ""},
        {"a@b.example\n", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::string link = NativeService::mailLink(c.recipient, c.subject, c.body);
        EXPECT_EQ(link, c.link) << c.recipient;
        if (!link.empty()) {
            // The link must also pass the opener's check, or a mail would be composed here and
            // then refused on its way out.
            EXPECT_TRUE(host::LinkOpener::check(link)) << link;
        }
    }
}

TEST_F(NativeServiceTest, AnAlertWithoutADisplayAnswersNoButton) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "a display could show the box and wait for a person";
    }
    LogCapture log;
    NativeService::Alert alert;
    alert.title = "T";
    // No button is -2 because -1 is already the answer of the cancel button.
    EXPECT_EQ(NativeService::presentWithMessageBox(alert), -2);
    // Checked in two halves, since the reason between the brackets depends on the machine.
    EXPECT_TRUE(log.contains("NativeService: the alert could not be shown ("));
    EXPECT_TRUE(log.contains("); no button was pressed"));
}

TEST_F(NativeServiceTest, TheBoxsOwnButtonIdsMapToTheAnswers) {
    // SDL answers -1 for a box closed without a button: that is no button, not the cancel slot.
    const std::pair<int, int> cases[] = {{NativeService::kCancelButtonId, -1},
                                         {NativeService::kFirstButtonId, 0},
                                         {NativeService::kSecondButtonId, 1},
                                         {-1, -2},
                                         {7, -2}};
    for (const auto& [id, answer] : cases) {
        EXPECT_EQ(NativeService::answerForButtonId(id), answer) << id;
    }
}

} // namespace
