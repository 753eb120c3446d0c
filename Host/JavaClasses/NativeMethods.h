#pragma once

// The system's exported native functions as the desktop's Java side calls them. They are declared here
// the way a Java class declares its native methods: by name and signature, without reaching into the
// system's headers. The host tests compile these declarations next to the system's own, so the two
// cannot drift apart.

#include <cstdint>

#include "Engine/Platform/Bridge/JavaEnv.h"
#include "Engine/Platform/Bridge/JavaReference.h"

extern "C" {

engine::JavaStringRef Java_com_quillkit_base_AppConfig_nativeGetAppName(engine::JavaEnv* env,
                                                                        engine::JavaClassRef javaClass);
void Java_com_quillkit_util_NativeService_nativePauseApp(engine::JavaEnv* env,
                                                         engine::JavaClassRef javaClass);
void Java_com_quillkit_util_NativeService_nativeResumeApp(engine::JavaEnv* env,
                                                          engine::JavaClassRef javaClass);
void Java_com_quillkit_util_NativeService_nativeOnOrientationChanged(engine::JavaEnv* env,
                                                                     engine::JavaClassRef javaClass,
                                                                     std::int32_t oldOrientation,
                                                                     std::int32_t newOrientation);
void Java_com_quillkit_util_NativeService_nativeOnSystemAlertCallback(engine::JavaEnv* env,
                                                                      engine::JavaClassRef javaClass,
                                                                      std::int64_t callbackId,
                                                                      std::int32_t button);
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

} // extern "C"

namespace host {

// The calling thread's environment, attaching the thread when needed; null (with a log line) when
// there is none. The Java side calls the native functions with it.
engine::JavaEnv* javaEnvOfThisThread();

} // namespace host
