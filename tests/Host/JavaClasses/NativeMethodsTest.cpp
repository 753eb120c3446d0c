// The desktop's declarations of the system's native functions and the system's own, in one translation
// unit: a difference in any signature stops the build here.
#include "Host/JavaClasses/NativeMethods.h"
#include "Quillkit/App/NativeExports.h"

#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

TEST(NativeMethodsTest, TheJavaSideCallsTheSystemWithItsOwnEnvironment) {
    engine::JavaEnv* env = host::javaEnvOfThisThread();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(host::javaEnvOfThisThread(), env);
    engine::JavaLocalRef<engine::JavaStringHandle> name(
        env, Java_com_quillkit_base_AppConfig_nativeGetAppName(env, nullptr));
    EXPECT_EQ(env->getStringUTF(name.get()), std::optional<std::string>("Tresko"));
}

TEST(NativeMethodsTest, AThreadIsAttachedOnItsFirstCall) {
    bool attached = false;
    std::thread worker([&attached] {
        attached = host::javaEnvOfThisThread() != nullptr &&
                   engine::JavaVirtualMachine::getInstance()->isCurrentThreadAttached();
    });
    worker.join();
    EXPECT_TRUE(attached);
}

} // namespace
