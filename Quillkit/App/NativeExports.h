#pragma once

// The native functions the Java side calls, under the names its classes declare them with. Each does its
// work at once on the calling thread, which is the engine's main thread. Booleans arrive as Java booleans:
// any value other than 0 is true.

#include <cstdint>

#include "Engine/Platform/Bridge/JavaEnv.h"
#include "Engine/Platform/Bridge/JavaReference.h"

extern "C" {

// A new local string with the application's name.
engine::JavaStringRef Java_com_quillkit_base_AppConfig_nativeGetAppName(engine::JavaEnv* env,
                                                                        engine::JavaClassRef javaClass);

// Pause and resume of the director and the audio; nothing before the application delegate exists.
void Java_com_quillkit_util_NativeService_nativePauseApp(engine::JavaEnv* env,
                                                         engine::JavaClassRef javaClass);
void Java_com_quillkit_util_NativeService_nativeResumeApp(engine::JavaEnv* env,
                                                          engine::JavaClassRef javaClass);
// The two orientations are _device_orientation values.
void Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(engine::JavaEnv* env,
                                                                     engine::JavaClassRef javaClass,
                                                                     std::int32_t oldOrientation,
                                                                     std::int32_t newOrientation);
// The button pressed in a system alert: -1 for the cancel button, 0 and 1 for the further ones.
void Java_com_quillkit_util_NativeService_nativeOnSystemAlertCallback(engine::JavaEnv* env,
                                                                      engine::JavaClassRef javaClass,
                                                                      std::int64_t callbackId,
                                                                      std::int32_t button);

// Game-service outcomes, handed to the game-services client's delegate when it has one.
void Java_com_quillkit_util_NativeService_nativeOnGameClientSignedIn(engine::JavaEnv* env,
                                                                     engine::JavaClassRef javaClass,
                                                                     std::uint8_t success);
void Java_com_quillkit_util_NativeService_nativeOnGameClientSignedOut(engine::JavaEnv* env,
                                                                      engine::JavaClassRef javaClass,
                                                                      std::uint8_t success);
void Java_com_quillkit_util_NativeService_nativeOnScoreSubmitted(engine::JavaEnv* env,
                                                                 engine::JavaClassRef javaClass,
                                                                 engine::JavaStringRef leaderboardId,
                                                                 std::uint8_t success);
void Java_com_quillkit_util_NativeService_nativeOnAchievementReported(engine::JavaEnv* env,
                                                                      engine::JavaClassRef javaClass,
                                                                      engine::JavaStringRef achievementId,
                                                                      std::uint8_t success);

// Advertisement reports of the two ad networks.
void Java_com_brenco_ads_ChartboostHelper_nativeInterstitialClosed(engine::JavaEnv* env,
                                                                   engine::JavaClassRef javaClass);
void Java_com_brenco_ads_ChartboostHelper_nativeRewardedChipsReceived(engine::JavaEnv* env,
                                                                      engine::JavaClassRef javaClass,
                                                                      std::int32_t amount);
void Java_com_brenco_ads_ApplovinHelper_nativeInterstitialClosed(engine::JavaEnv* env,
                                                                 engine::JavaClassRef javaClass);
void Java_com_brenco_ads_ApplovinHelper_nativeRewardedChipsReceived(engine::JavaEnv* env,
                                                                    engine::JavaClassRef javaClass,
                                                                    std::int32_t amount);

} // extern "C"
