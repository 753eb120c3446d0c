#pragma once

#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Input/TKeyboardHandler.h"

namespace vexlo {

class TKeyboardEvent;

// The application delegate of the Android platform: its constructor creates the native bridge, its
// platform services call static methods of the Java class com/quillkit/util/NativeService (a missing
// method makes its operation do nothing), it passes keys to the active game manager and applies the
// orientation changes the Java side reports. The game derives its own delegate from it.
class TAppDelegate : public TAppDelegateBase, public TKeyboardHandler {
public:
    static constexpr const char* kNativeServiceClassPath = "com/quillkit/util/NativeService";

    // The engine's current application object as this delegate, or null.
    static TAppDelegate* getInstance();

    ~TAppDelegate() override;

    // The base initialisation, then the delegate becomes the oldest (last asked) keyboard handler.
    bool init() override;

    bool canMoveAppToBack() override { return true; }
    void moveAppToBack() override;
    bool canQuitApp() override { return true; }
    // Pauses and saves (the base's step), then asks the Java side to end the app.
    void quitApp() override;
    bool canKeepScreenOn(bool /*on*/) override { return true; }
    void keepScreenOn(bool on) override;
    bool canRequestSendMail(TString* /*recipient*/) override { return true; }
    // The subject and the body may be null.
    void requestSendMail(TString* recipient, TString* subject, TString* body) override;
    bool canSetMultipleTouchEnabled(bool /*enabled*/) override { return true; }
    // 0 when the Java side cannot tell.
    _device_orientation getDeviceOrientation() override;
    bool canLockDeviceOrientation(_device_orientation /*orientation*/) override { return true; }
    // The Java lock, then the current orientation applied (only while rotation was on), then rotation off.
    void lockDeviceOrientation(_device_orientation orientation) override;
    void lockCurrentDeviceOrientation() override;
    // The Java unlock, then the current orientation applied (only while rotation was on), then rotation on.
    void unlockDeviceOrientation() override;
    bool canGoRateApp() override { return true; }
    void goRateApp() override;
    bool canGoMoreApps() override { return true; }
    // Opens the rating page.
    void goMoreApps() override;
    bool canGoUpdateApp() override { return true; }
    // Opens the rating page.
    void goUpdateApp() override;

    // A native alert. The cancel text may be null; of the further buttons only the first two are shown.
    // The callback runs on the main thread with the pressed button once the Java side reports it.
    void showSystemAlert(TString* title, TString* message, TString* cancel) override;
    void showSystemAlert(TString* title, TString* message, TString* cancel, TArray* buttons,
                         AlertCallback callback) override;

    // Passed to the active game manager; always false, so that other handlers are asked as well.
    bool onKeyPressed(TKeyboardEvent* event) override;
    bool onKeyReleased(TKeyboardEvent* event) override;

    // While auto-rotation is on: the view takes the shape of the new orientation (its frame and its
    // design resolution, shown whole) and the resource, theme and scene managers and the active game
    // manager are told, in that order. Unknown orientations and an empty window change nothing.
    virtual void onDeviceOrientationChange(_device_orientation oldOrientation,
                                           _device_orientation newOrientation);

protected:
    // Creates the native bridge; a bridge that exists already throws its TException.
    TAppDelegate();
};

} // namespace vexlo
