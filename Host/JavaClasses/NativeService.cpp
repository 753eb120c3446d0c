/*
 * Serves the static Java methods of the class at kClassPath by forwarding them to the desktop
 * window, SDL message boxes, the director and the link opener. The functions share one
 * process-wide State without a lock, so they rely on running on one thread. registerMethods
 * connects the Java names to these functions, while the host supplies window callbacks through
 * setWindow and size changes through onWindowResized. Answers travel back through two native
 * callbacks, one for alert buttons and one for orientation changes. configure clears the window,
 * so it has to run before setWindow.
 */
#include "Host/JavaClasses/NativeService.h"

#include <SDL.h>

#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/PercentEncoding.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scheduler.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Host/JavaClasses/LogText.h"
#include "Host/JavaClasses/NativeMethods.h"

namespace host {

namespace {

constexpr const char* kCaller = "NativeService";

// The window callbacks start out empty, so a caller tests a callback before invoking it. An empty
// presenter means the SDL message box is used.
struct State {
    NativeService::Configuration configuration;
    NativeService::Window window;
    NativeService::AlertPresenter presenter;
    int lockedOrientation = NativeService::kOrientationNone;
    // The shape last seen, so that only a change of shape is reported.
    int windowOrientation = NativeService::kOrientationNone;
};

// Created on first use and never deleted, so a late call during program exit still finds a living
// object.
State& state() {
    static State* shared = new State();
    return *shared;
}

// The accepted values are bit sets: 3 is 1 and 2 together, as 12 is 4 and 8 for landscape. A mix
// such as 5, and 0 as well, belongs to neither group.
bool isPortraitValue(int orientation) {
    return orientation == 1 || orientation == 2 || orientation == 3;
}

bool isLandscapeValue(int orientation) {
    return orientation == 4 || orientation == 8 || orientation == 12;
}

// Keeps a missing string apart from an empty one. For an alert button the difference matters:
// missing means no button, empty means a button with a blank label.
std::optional<std::string> optionalText(const engine::JavaValue& value) {
    const std::string* text = value.asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Turns the window to the shape of the orientation by swapping its sides when it has the other shape.
void turnWindowTo(int orientation) {
    State& shared = state();
    if (!shared.window.size || !shared.window.resize) {
        return;
    }
    const std::optional<std::pair<int, int>> size = shared.window.size();
    if (!size) {
        return;
    }
    const bool portrait =
        NativeService::orientationOfSize(size->first, size->second) == NativeService::kOrientationPortrait;
    // The shape counts, not the exact value: a 1280x720 window locked to 1, 2 or 3 is asked to
    // become 720x1280, while a lock to 8 leaves it alone.
    if ((isPortraitValue(orientation) && !portrait) || (isLandscapeValue(orientation) && portrait)) {
        shared.window.resize(size->second, size->first);
    }
}

// Brings the window in line with the stored lock. It runs after a change of the lock and after a
// change of the window, so either may come first. Without a lock the window keeps its present size
// and becomes resizable again.
void applyLock() {
    State& shared = state();
    if (shared.lockedOrientation != NativeService::kOrientationNone) {
        turnWindowTo(shared.lockedOrientation);
    }
    if (shared.window.setResizable) {
        shared.window.setResizable(shared.lockedOrientation == NativeService::kOrientationNone);
    }
}

// Passes the answer on unchanged, including kNoButtonAnswer. Without an environment for this
// thread the answer is dropped.
void reportAlertButton(std::int64_t callbackId, int button) {
    engine::JavaEnv* env = javaEnvOfThisThread();
    if (env) {
        Java_com_quillkit_util_NativeService_nativeOnSystemAlertCallback(env, nullptr, callbackId, button);
    }
}

} // namespace

// The alert presenter is not part of the reset and survives a new configuration.
void NativeService::configure(const Configuration& configuration) {
    State& shared = state();
    shared.configuration = configuration;
    shared.window = Window();
    shared.lockedOrientation = kOrientationNone;
    shared.windowOrientation = kOrientationNone;
}

void NativeService::setWindow(Window window) {
    state().window = std::move(window);
    // Forgetting the old shape makes the first size report a new starting point instead of an
    // orientation change. It comes before applyLock because the turn made there may itself lead to
    // a size report.
    state().windowOrientation = kOrientationNone;
    // A lock requested before the window existed takes effect here.
    applyLock();
}

// The previous presenter is handed back so that a caller can put it in place again later.
NativeService::AlertPresenter NativeService::setAlertPresenter(AlertPresenter presenter) {
    AlertPresenter previous = std::move(state().presenter);
    state().presenter = std::move(presenter);
    return previous;
}

void NativeService::showSystemAlert(Alert alert) {
    engine::log("NativeService: alert \"%s\"", logText(alert.title).c_str());
    // Shown from the main thread's queue: a message box runs its own event loop, which must not
    // start in the middle of the system's call.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([alert = std::move(alert)] {
        // Looked up when the queued function runs, so a presenter set after the request still gets
        // the alert. The local copy keeps the callable alive even if it replaces the stored
        // presenter while running.
        AlertPresenter presenter = state().presenter;
        const int button = presenter ? presenter(alert) : presentWithMessageBox(alert);
        reportAlertButton(alert.callbackId, button);
    });
}

// Translates ids into answers, which are shifted by one: id 1, the first button, gives 0. SDL's -1
// for a closed box matches no case and becomes -2, whereas the cancel button's id 0 becomes -1.
int NativeService::answerForButtonId(int buttonId) {
    switch (buttonId) {
    case kCancelButtonId:
        return -1;
    case kFirstButtonId:
        return 0;
    case kSecondButtonId:
        return 1;
    default:
        return kNoButtonAnswer;
    }
}

int NativeService::presentWithMessageBox(const Alert& alert) {
    // The buttons carry ids of their own, so that a box closed without a button (SDL's -1) is told
    // apart from the cancel button.
    std::vector<SDL_MessageBoxButtonData> buttons;
    // Escape presses the cancel button and Return the first one. The second button has no key of
    // its own. The button entries borrow the label pointers from the alert, which must stay
    // unchanged until the box has closed.
    if (alert.cancel) {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelButtonId, alert.cancel->c_str()});
    }
    if (alert.first) {
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kFirstButtonId, alert.first->c_str()});
    }
    if (alert.second) {
        buttons.push_back({0, kSecondButtonId, alert.second->c_str()});
    }
    if (buttons.empty()) {
        // An alert without any button could never be closed.
        buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT,
                           kCancelButtonId, "OK"});
    }
    // Zeroing the structure leaves the colour scheme null, which makes SDL use its default
    // colours.
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    // The parent is the window of the GL context current on this thread; null gives a box without
    // a parent.
    data.window = SDL_GL_GetCurrentWindow();
    data.title = alert.title.c_str();
    data.message = alert.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    // Blocks until the box is closed. A nonzero result means that it never appeared, so the
    // pressed id is not looked at.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        engine::log("NativeService: the alert could not be shown (%s); no button was pressed",
                    SDL_GetError());
        return kNoButtonAnswer;
    }
    return answerForButtonId(pressed);
}

// A square window counts as portrait: 1280x720 gives 4, while 720x720 gives 1.
int NativeService::orientationOfSize(int width, int height) {
    return width > height ? kOrientationLandscape : kOrientationPortrait;
}

int NativeService::getDeviceOrientation() {
    const Window& window = state().window;
    // Two things can be missing: the size callback itself, or a size from it. Both lead to the
    // portrait answer below.
    if (window.size) {
        if (std::optional<std::pair<int, int>> size = window.size()) {
            return orientationOfSize(size->first, size->second);
        }
    }
    return kOrientationPortrait;
}

void NativeService::lockDeviceOrientation(int orientation) {
    State& shared = state();
    // A recognised value is stored as given, so 8 stays 8. Anything else becomes the present
    // shape: 0 on a 1280x720 window stores 4. The stored value is therefore never
    // kOrientationNone, which would read as unlocked.
    shared.lockedOrientation =
        isPortraitValue(orientation) || isLandscapeValue(orientation) ? orientation : getDeviceOrientation();
    engine::log("NativeService: orientation locked to %d", shared.lockedOrientation);
    applyLock();
}

void NativeService::unlockDeviceOrientation() {
    state().lockedOrientation = kOrientationNone;
    engine::log("NativeService: orientation unlocked");
    // With the lock already cleared, this skips the turn and only makes the window resizable.
    applyLock();
}

int NativeService::getLockedOrientation() {
    return state().lockedOrientation;
}

void NativeService::onWindowResized(int width, int height) {
    State& shared = state();
    const int orientation = orientationOfSize(width, height);
    const int previous = shared.windowOrientation;
    // Stored before the report, so a nested call made during the callback compares against the new
    // shape.
    shared.windowOrientation = orientation;
    // The first size after setWindow only sets the starting point. Going from 1280x720 to 1600x900
    // is silent; going on to 720x1280 reports 4 and then 1 as previous and new orientation.
    if (previous == kOrientationNone || previous == orientation) {
        return;
    }
    if (engine::JavaEnv* env = javaEnvOfThisThread()) {
        Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(env, nullptr, previous, orientation);
    }
}

// SDL holds a single on/off state, so calls do not nest: one call with false undoes several with
// true.
void NativeService::keepScreenOn(bool on) {
    engine::log("NativeService: keep the screen on: %s", on ? "yes" : "no");
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void NativeService::quitApp() {
    engine::log("NativeService: quit");
    engine::Director::getInstance()->end();
}

void NativeService::moveAppToBack() {
    engine::log("NativeService: move to the back");
    // Without a minimize callback the request is only logged.
    if (state().window.minimize) {
        state().window.minimize();
    }
}

void NativeService::goRateApp() {
    engine::log("NativeService: rating requested");
    const std::string link = state().configuration.ratingLink;
    if (!link.empty()) {
        LinkOpener::open(link, kCaller);
    }
}

void NativeService::requestSendMail(const std::optional<std::string>& recipient,
                                    const std::optional<std::string>& subject,
                                    const std::optional<std::string>& body) {
    engine::log("NativeService: mail to \"%s\" about \"%s\"", logText(recipient.value_or("")).c_str(),
                logText(subject.value_or("")).c_str());
    // A missing recipient is checked as an empty string. The optional subject and body are passed
    // as they are, so that mailLink can leave them out.
    const std::string link = mailLink(recipient.value_or(""), subject, body);
    if (link.empty()) {
        engine::log("NativeService: no mail is composed for a recipient that is not a plain address");
        return;
    }
    LinkOpener::open(link, kCaller);
}

std::string NativeService::mailLink(const std::string& recipient, const std::optional<std::string>& subject,
                                    const std::optional<std::string>& body) {
    // The recipient enters the link unencoded. This check keeps out characters such as "?" and "&"
    // that would start or split the query.
    if (!LinkOpener::isPlainMailAddress(recipient)) {
        return {};
    }
    std::string link = "mailto:" + recipient;
    char separator = '?';
    // The pairs hold pointers to the optionals, which avoids copying the texts; hence the double
    // dereference below. Subject "Hi" and body "Yo" end the link in "?subject=Hi&body=Yo", and
    // without a subject it ends in "?body=Yo", since the separator changes only after a field was
    // written.
    for (const auto& [name, value] : {std::pair{"subject", &subject}, std::pair{"body", &body}}) {
        if (*value && !(*value)->empty()) {
            link.push_back(separator);
            link.append(name).push_back('=');
            link.append(engine::percentEncode(**value));
            separator = '&';
        }
    }
    return link;
}

void NativeService::registerMethods() {
    using engine::JavaValue;
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    // Registers a function without arguments or result. The handler captures the function pointer
    // by value because it runs long after this helper has returned.
    auto action = [&registry](const char* name, void (*function)()) {
        registry.registerStaticMethod(kClassPath, name, "()V", [function](JavaValues&) {
            function();
            return JavaValue();
        });
    };
    action("moveAppToBack", &moveAppToBack);
    action("quitApp", &quitApp);
    action("goRateApp", &goRateApp);
    action("unlockDeviceOrientation", &unlockDeviceOrientation);
    // The handlers read their arguments by position, so the indices must follow the order of types
    // in the signature string.
    registry.registerStaticMethod(kClassPath, "keepScreenOn", "(Z)V", [](JavaValues& arguments) {
        keepScreenOn(arguments[0].asBoolean());
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "getDeviceOrientation", "()I",
                                  [](JavaValues&) { return JavaValue::ofInt(getDeviceOrientation()); });
    registry.registerStaticMethod(kClassPath, "lockDeviceOrientation", "(I)V", [](JavaValues& arguments) {
        lockDeviceOrientation(arguments[0].asInt());
        return JavaValue();
    });
    registry.registerStaticMethod(kClassPath, "requestSendMail",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                  [](JavaValues& arguments) {
                                      requestSendMail(optionalText(arguments[0]), optionalText(arguments[1]),
                                                      optionalText(arguments[2]));
                                      return JavaValue();
                                  });
    registry.registerStaticMethod(
        kClassPath, "showSystemAlert",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
        [](JavaValues& arguments) {
            // The positions are title, message, cancel, first and second label, then the callback
            // id. Missing labels stay absent and so produce no button.
            Alert alert;
            alert.title = textOf(arguments[0]);
            alert.message = textOf(arguments[1]);
            alert.cancel = optionalText(arguments[2]);
            alert.first = optionalText(arguments[3]);
            alert.second = optionalText(arguments[4]);
            alert.callbackId = arguments[5].asLong();
            showSystemAlert(std::move(alert));
            return JavaValue();
        });
}

} // namespace host
