/*
 * Receives the Java side's calls into native code and passes each to the object concerned: the app
 * delegate, the game kit delegate, the alert callbacks or an ad network's helper. The function
 * names follow the JNI pattern of package, class and method, and C linkage keeps them unmangled,
 * so renaming a Java class or method means renaming its function here. Nothing is queued: a report
 * that finds no delegate is dropped. The functions do not switch threads, so the ad reports must
 * arrive on the main thread, as the helpers require.
 */
#include "Quillkit/App/NativeExports.h"

#include "Quillkit/App/ApplovinHelper.h"
#include "Quillkit/App/ChartboostHelper.h"
#include "Quillkit/App/TAppDelegate.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/App/TGameKitDelegate.h"
#include "Quillkit/App/TSystemAlertCallbacks.h"
#include "Quillkit/Base/TNativeService.h"

namespace {

// Looked up again for each report, so a replaced delegate takes effect at once. The result may be
// null, and each caller checks it.
vexlo::TGameKitDelegate* gameKitDelegate() {
    return vexlo::TGameKit::getInstance()->getDelegate();
}

} // namespace

extern "C" {

engine::JavaStringRef Java_com_quillkit_base_AppConfig_nativeGetAppName(engine::JavaEnv* env,
                                                                        engine::JavaClassRef /*javaClass*/) {
    // Without an environment no Java string can be made, so the caller gets null.
    return env ? env->newStringUTF(vexlo::TAppDelegateBase::kAppName) : nullptr;
}

void Java_com_quillkit_util_NativeService_nativePauseApp(engine::JavaEnv* /*env*/,
                                                         engine::JavaClassRef /*javaClass*/) {
    // A pause without a delegate has no effect, and a delegate created later does not learn of it.
    if (vexlo::TAppDelegateBase* delegate = vexlo::TAppDelegateBase::getInstance()) {
        delegate->pauseApp();
    }
}

void Java_com_quillkit_util_NativeService_nativeResumeApp(engine::JavaEnv* /*env*/,
                                                          engine::JavaClassRef /*javaClass*/) {
    if (vexlo::TAppDelegateBase* delegate = vexlo::TAppDelegateBase::getInstance()) {
        delegate->resumeApp();
    }
}

void Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(engine::JavaEnv* /*env*/,
                                                                     engine::JavaClassRef /*javaClass*/,
                                                                     std::int32_t oldOrientation,
                                                                     std::int32_t newOrientation) {
    if (vexlo::TAppDelegate* delegate = vexlo::TAppDelegate::getInstance()) {
        // The integers are cast unchanged, so the Java side's orientation numbers must equal the
        // enum's values; the old orientation comes first.
        delegate->onDeviceOrientationChange(static_cast<vexlo::_device_orientation>(oldOrientation),
                                            static_cast<vexlo::_device_orientation>(newOrientation));
    }
}

void Java_com_quillkit_util_NativeService_nativeOnSystemAlertCallback(engine::JavaEnv* /*env*/,
                                                                      engine::JavaClassRef /*javaClass*/,
                                                                      std::int64_t callbackId,
                                                                      std::int32_t button) {
    // The id and the button go on unchanged, and no delegate is involved.
    vexlo::TSystemAlertCallbacks::run(callbackId, button);
}

void Java_com_quillkit_util_NativeService_nativeOnGameClientSignedIn(engine::JavaEnv* /*env*/,
                                                                     engine::JavaClassRef /*javaClass*/,
                                                                     std::uint8_t success) {
    if (vexlo::TGameKitDelegate* delegate = gameKitDelegate()) {
        // A Java boolean arrives as a byte: 0 means failure and any other value success.
        delegate->onGameClientSignedIn(success != 0);
    }
}

void Java_com_quillkit_util_NativeService_nativeOnGameClientSignedOut(engine::JavaEnv* /*env*/,
                                                                      engine::JavaClassRef /*javaClass*/,
                                                                      std::uint8_t success) {
    if (vexlo::TGameKitDelegate* delegate = gameKitDelegate()) {
        delegate->onGameClientSignedOut(success != 0);
    }
}

void Java_com_quillkit_util_NativeService_nativeOnScoreSubmitted(engine::JavaEnv* env,
                                                                 engine::JavaClassRef /*javaClass*/,
                                                                 engine::JavaStringRef leaderboardId,
                                                                 std::uint8_t success) {
    if (vexlo::TGameKitDelegate* delegate = gameKitDelegate()) {
        // The environment is needed to read the Java string, and the conversion happens only when
        // a delegate is there to receive it.
        delegate->onScoreSubmitted(vexlo::TNativeService::jstringToCString(env, leaderboardId), success != 0);
    }
}

void Java_com_quillkit_util_NativeService_nativeOnAchievementReported(engine::JavaEnv* env,
                                                                      engine::JavaClassRef /*javaClass*/,
                                                                      engine::JavaStringRef achievementId,
                                                                      std::uint8_t success) {
    if (vexlo::TGameKitDelegate* delegate = gameKitDelegate()) {
        delegate->onAchievementReported(vexlo::TNativeService::jstringToCString(env, achievementId),
                                        success != 0);
    }
}

void Java_com_brenco_ads_ChartboostHelper_nativeInterstitialClosed(engine::JavaEnv* /*env*/,
                                                                   engine::JavaClassRef /*javaClass*/) {
    // The call goes through the ChartboostHelper type on purpose of its own log line: the close
    // method is not virtual, so a call through the base class would skip that line.
    vexlo::ChartboostHelper::getInstance()->onInterstitialClose();
}

void Java_com_brenco_ads_ChartboostHelper_nativeRewardedChipsReceived(engine::JavaEnv* /*env*/,
                                                                      engine::JavaClassRef /*javaClass*/,
                                                                      std::int32_t amount) {
    // Leaves the on-screen flag as it is; only the close report above clears it and runs the
    // callback.
    vexlo::ChartboostHelper::getInstance()->onRewaredVideoAdsRecieved(amount);
}

void Java_com_brenco_ads_ApplovinHelper_nativeInterstitialClosed(engine::JavaEnv* /*env*/,
                                                                 engine::JavaClassRef /*javaClass*/) {
    // ApplovinHelper has no close method of its own, so this runs the common one of the base
    // class.
    vexlo::ApplovinHelper::getInstance()->onInterstitialClose();
}

void Java_com_brenco_ads_ApplovinHelper_nativeRewardedChipsReceived(engine::JavaEnv* /*env*/,
                                                                    engine::JavaClassRef /*javaClass*/,
                                                                    std::int32_t amount) {
    // Clears the on-screen flag but does not run the close callback, so code that waits for that
    // callback hears nothing from a reward.
    vexlo::ApplovinHelper::getInstance()->onRewaredVideoAdsRecieved(amount);
}

} // extern "C"
