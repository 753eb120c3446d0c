/*
 * Runs JavaHelper's static calls against a class whose methods are C++ lambdas held by
 * JavaClassRegistry. A call goes from JavaHelper through the thread's JavaEnv to the matching
 * lambda, which records its arguments or counts itself in the fixture. The registry is a
 * process-wide singleton, so its lookup counters are compared as differences from a baseline taken
 * inside each test. Failed lookups and failed attaching are checked by the fallback value, by the
 * log line and by the absence of handler calls.
 */
#include "Engine/Platform/Bridge/JavaHelper.h"

#include "Engine/Platform/Bridge/JavaCachedMethod.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaClassRegistry;
using engine::JavaHelper;
using engine::JavaValue;
using engine::JavaValues;
using testing_support::LogCapture;

constexpr const char* kClass = "test/helper/Analytics";

// The registered lambdas capture this fixture, so the class has to be gone from the registry
// before the fixture dies.
class JavaHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.registerStaticMethod(kClass, "sSendEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                                      [this](JavaValues& arguments) {
                                          // This copies the arguments, so a test can still examine
                                          // them after the call has returned.
                                          received = arguments;
                                          ++calls;
                                          return JavaValue();
                                      });
        registry.registerStaticMethod(kClass, "sIsReady", "()Z", [this](JavaValues&) {
            ++calls;
            return JavaValue::ofBoolean(true);
        });
        // Returning the argument untouched lets a test see what a string, or a null one, becomes
        // on its way in and out. It does not add to calls.
        registry.registerStaticMethod(kClass, "sEcho", "(Ljava/lang/String;)Ljava/lang/String;",
                                      [](JavaValues& arguments) { return arguments[0]; });
        env = JavaHelper::getEnv();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use env
        // without checking it again.
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override { registry.removeClass(kClass); }

    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    engine::JavaEnv* env = nullptr;
    JavaValues received;
    int calls = 0;
};

TEST_F(JavaHelperTest, ACallLooksUpAnewAndDeletesEveryLocalReference) {
    // The baselines are taken after SetUp has fetched the environment, so whatever SetUp did is
    // not counted.
    const std::size_t locals = env->getLocalReferenceCount();
    const auto classLookups = registry.getClassLookupCount();
    const auto methodLookups = registry.getMethodLookupCount();

    const std::string label = "Play";
    for (int round = 0; round < 3; ++round) {
        // The arguments mix a literal, a temporary std::string, a named std::string and a long
        // long, to match three String parameters and one J.
        JavaHelper::callStaticVoidMethod(kClass, "sSendEvent",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
                                         "Feature Game Menu", std::string("button"), label, 1LL);
    }
    EXPECT_EQ(calls, 3);
    // Three rounds add three class and three method lookups: this path caches nothing, unlike
    // JavaCachedMethod below.
    EXPECT_EQ(registry.getClassLookupCount(), classLookups + 3);
    EXPECT_EQ(registry.getMethodLookupCount(), methodLookups + 3);
    // The thread stays attached throughout, so references left behind by a round would pile up and
    // show here.
    EXPECT_EQ(env->getLocalReferenceCount(), locals);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(*received[0].asString(), "Feature Game Menu");
    EXPECT_EQ(*received[1].asString(), "button");
    EXPECT_EQ(*received[2].asString(), "Play");
    EXPECT_EQ(received[3], JavaValue::ofLong(1));

    EXPECT_TRUE(JavaHelper::callStaticBooleanMethod(kClass, "sIsReady", "()Z"));
    // A typed variable passes a null of type const char*, where a bare nullptr would have a type
    // of its own. The null comes back as nullopt, distinct from an empty string.
    const char* nothing = nullptr;
    EXPECT_EQ(JavaHelper::callStaticStringMethod(kClass, "sEcho", "(Ljava/lang/String;)Ljava/lang/String;",
                                                 nothing),
              std::nullopt);
    EXPECT_EQ(
        JavaHelper::callStaticStringMethod(kClass, "sEcho", "(Ljava/lang/String;)Ljava/lang/String;", "back"),
        std::optional<std::string>("back"));
    EXPECT_EQ(env->getLocalReferenceCount(), locals);
}

TEST_F(JavaHelperTest, CachedIdentifiersAreLookedUpOnce) {
    static engine::JavaCachedMethod isReady("sIsReady", "()Z");
    engine::JavaLocalRef<engine::JavaClassHandle> javaClass(env, env->findClass(kClass));
    // Taken after findClass and before the first get, so the difference counts only what the
    // cached method asks for.
    const auto methodLookups = registry.getMethodLookupCount();
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(env->callStaticBooleanMethod(javaClass.get(), isReady.get(env, javaClass.get())));
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(registry.getMethodLookupCount(), methodLookups + 1);

    // A change of the classes makes the cache look again; a missing method stays uncached.
    registry.removeStaticMethod(kClass, "sIsReady", "()Z");
    // A failed lookup gives null and leaves no exception pending, which the next line checks.
    EXPECT_EQ(isReady.get(env, javaClass.get()), nullptr);
    EXPECT_FALSE(env->exceptionCheck());
    EXPECT_EQ(isReady.get(env, javaClass.get()), nullptr);
    // One lookup for the three good rounds plus one for each of the two failed gets makes three.
    EXPECT_EQ(registry.getMethodLookupCount(), methodLookups + 3);
    EXPECT_EQ(isReady.get(env, nullptr), nullptr);
}

TEST_F(JavaHelperTest, AMissingClassOrMethodCallsNothing) {
    LogCapture log;
    JavaHelper::callStaticVoidMethod("test/helper/Absent", "sRateUs", "()V");
    EXPECT_TRUE(log.contains("JavaHelper: class test/helper/Absent not found"));
    EXPECT_FALSE(JavaHelper::callStaticBooleanMethod(kClass, "sIsReady", "()I"));
    EXPECT_TRUE(log.contains("JavaHelper: static method test/helper/Analytics.sIsReady()I not found"));
    EXPECT_EQ(JavaHelper::callStaticIntMethod(kClass, "sCount", "()I"), 0);
    EXPECT_FALSE(env->exceptionCheck());
    EXPECT_EQ(calls, 0);
}

TEST_F(JavaHelperTest, AThreadThatCannotAttachGetsNoEnvironment) {
    // A separate thread is needed because SetUp has already attached the test's own thread, and
    // only an unattached one has to go through attaching.
    std::thread other([] {
        auto* machine = engine::JavaVirtualMachine::getInstance();
        machine->setFailureForTesting(engine::JavaVirtualMachine::Failure::Attach);
        LogCapture log;
        EXPECT_EQ(JavaHelper::getEnv(), nullptr);
        EXPECT_FALSE(JavaHelper::callStaticBooleanMethod(kClass, "sIsReady", "()Z"));
        EXPECT_TRUE(log.contains("JavaHelper: failed to attach the thread to the Java side"));
        // The forced failure sits on the shared machine, so it is lifted before the thread ends.
        machine->setFailureForTesting(engine::JavaVirtualMachine::Failure::None);
    });
    other.join();
    EXPECT_EQ(calls, 0);
}

} // namespace
