#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The application services of the desktop's com/quillkit/util/NativeService (its game-service methods
// are GameServices'): system alerts in SDL message boxes, the orientation of the window, keep-screen-on,
// quitting, minimising, and the rating and mail links. Main thread only.
class NativeService {
public:
    static constexpr const char* kClassPath = "com/quillkit/util/NativeService";
    // The orientation values shared with the system.
    static constexpr int kOrientationNone = 0;
    static constexpr int kOrientationPortrait = 1;
    static constexpr int kOrientationLandscape = 4;

    struct Configuration {
        // Opened for a rating request; empty only logs the request.
        std::string ratingLink = "https://play.google.com/store/apps/details?id=com.brenco.tresko";
    };

    struct Alert {
        std::string title;
        std::string message;
        std::optional<std::string> cancel; // the button answered with -1
        std::optional<std::string> first;  // answered with 0
        std::optional<std::string> second; // answered with 1
        std::int64_t callbackId = 0;
    };
    // Shows the alert and answers the pressed button: -1, 0 or 1.
    using AlertPresenter = std::function<int(const Alert& alert)>;
    // The answer of a box closed without a button or one that could not be shown.
    static constexpr int kNoButtonAnswer = -2;
    // The message box's own ids of the cancel, first and second buttons.
    static constexpr int kCancelButtonId = 0;
    static constexpr int kFirstButtonId = 1;
    static constexpr int kSecondButtonId = 2;
    // -1, 0 or 1 for the three buttons' ids; kNoButtonAnswer for any other id.
    static int answerForButtonId(int buttonId);

    // What the desktop window does for the service. The Host fills it in when its window exists; an
    // empty function does nothing.
    struct Window {
        std::function<void()> minimize;
        // The window's drawable size in pixels; none without a window.
        std::function<std::optional<std::pair<int, int>>()> size;
        // Asks for a new drawable size in pixels; the window reports the change when it happens.
        std::function<void(int width, int height)> resize;
        std::function<void(bool resizable)> setResizable;
    };

    // Unlocks the orientation and forgets the window.
    static void configure(const Configuration& configuration);
    static void setWindow(Window window);
    // Replaces the presenter (an empty function restores the message box) and answers the previous one.
    static AlertPresenter setAlertPresenter(AlertPresenter presenter);
    static void registerMethods();

    // The alert is shown at the start of the next frame, outside the system's call, and its answer goes
    // back through the system's alert function on the main thread.
    static void showSystemAlert(Alert alert);
    // Portrait while the window is at least as tall as it is wide; portrait too without a window.
    static int getDeviceOrientation();
    // Turns the window to the orientation (portrait for 1, 2 and 3, landscape for 4, 8 and 12, the shape
    // it has for anything else) and keeps its shape: it can no longer be resized.
    static void lockDeviceOrientation(int orientation);
    static void unlockDeviceOrientation();
    // The orientation kept by the lock; kOrientationNone while unlocked.
    static int getLockedOrientation();
    // The screen saver stays off while on.
    static void keepScreenOn(bool on);
    // Ends the main loop after the current frame.
    static void quitApp();
    static void moveAppToBack();
    static void goRateApp();
    // Logged, and opened as a mailto: link when the recipient is a plain address.
    static void requestSendMail(const std::optional<std::string>& recipient,
                                const std::optional<std::string>& subject,
                                const std::optional<std::string>& body);

    // "mailto:" with the address and the percent-encoded subject and body; empty when the recipient is
    // not a plain address (letters, digits and ".+_-" before and letters, digits, "." and "-" after one "@").
    static std::string mailLink(const std::string& recipient, const std::optional<std::string>& subject,
                                const std::optional<std::string>& body);
    static int orientationOfSize(int width, int height);
    // The Host calls it when the window's drawable size changed; a change of shape is reported to the
    // system as an orientation change, as a rotated device reports it.
    static void onWindowResized(int width, int height);
    // The default presenter: an SDL message box. Without a display the alert counts as cancelled.
    static int presentWithMessageBox(const Alert& alert);
};

} // namespace host
