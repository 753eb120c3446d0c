#include "Engine/Platform/Bridge/JavaEnv.h"

#include <stdexcept>
#include <thread>

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaLocalRef.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaClassRef;
using engine::JavaClassRegistry;
using engine::JavaEnv;
using engine::JavaKind;
using engine::JavaMethodID;
using engine::JavaValue;
using engine::JavaValues;
using engine::JavaVirtualMachine;
using testing_support::LogCapture;

constexpr const char* kClass = "test/env/Probe";

// Gives a test the environment of its thread and a class name to register methods under. The
// registry and the virtual machine are shared by the process, so what a test registers has to be
// removed again.
class JavaEnvTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
        // A null environment ends the set-up here, before the next line would use it.
        ASSERT_NE(env, nullptr);
        // References left on this thread by other code are part of this number, so the tests
        // compare against it and not against zero.
        localsBefore = env->getLocalReferenceCount();
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture, so they must leave the registry before the
        // fixture is destroyed.
        registry.removeClass(kClass);
        // A pending error belongs to the thread and would make lookups in the next test fail.
        env->exceptionClear();
    }

    // Registers a method that records its arguments and answers with the given result.
    void fake(const char* name, const char* signature, JavaValue result) {
        // The result is captured by value, so repeated calls give the same answer, while the
        // arguments and the call count go to the fixture.
        registry.registerStaticMethod(kClass, name, signature, [this, result](JavaValues& arguments) {
            received = arguments;
            ++calls;
            return result;
        });
    }

    JavaMethodID method(JavaClassRef javaClass, const char* name, const char* signature) {
        JavaMethodID found = env->getStaticMethodID(javaClass, name, signature);
        // A fatal assertion cannot be used in a function that returns a value, so a failed lookup
        // is reported here and the null ID is passed on.
        EXPECT_NE(found, nullptr) << name << signature;
        return found;
    }

    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    JavaEnv* env = nullptr;
    std::size_t localsBefore = 0;
    JavaValues received;
    int calls = 0;
};

TEST_F(JavaEnvTest, AMissingClassOrMethodLeavesAPendingErrorTheCallerClears) {
    EXPECT_EQ(env->findClass("test/env/Nowhere"), nullptr);
    EXPECT_TRUE(env->exceptionCheck());
    EXPECT_EQ(env->getPendingErrorText(), "java.lang.NoClassDefFoundError: test/env/Nowhere");
    env->exceptionClear();
    EXPECT_FALSE(env->exceptionCheck());

    fake("answer", "()I", JavaValue::ofInt(42));
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));
    ASSERT_TRUE(probe);
    // The signature is part of the lookup: answer is registered as returning int, so asking for a
    // long finds nothing.
    EXPECT_EQ(env->getStaticMethodID(probe.get(), "answer", "()J"), nullptr);
    EXPECT_EQ(env->getPendingErrorText(),
              "java.lang.NoSuchMethodError: no static method test/env/Probe.answer()J");

    {
        // Further lookups and calls are refused until the error is cleared.
        LogCapture log;
        // Name and signature are right this time; the null comes from the error still pending from
        // the lookup above.
        EXPECT_EQ(env->getStaticMethodID(probe.get(), "answer", "()I"), nullptr);
        EXPECT_TRUE(
            log.contains("Assert failed: getStaticMethodID was called while a Java error is pending"));
    }
    env->exceptionClear();
    JavaMethodID answer = method(probe.get(), "answer", "()I");
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), answer), 42);

    {
        LogCapture log;
        env->findClass("test/env/Nowhere");
        env->exceptionDescribe();
        // Describing the error writes it to the log and clears it as well, so no separate clear is
        // needed.
        EXPECT_FALSE(env->exceptionCheck());
        EXPECT_TRUE(log.contains("JavaEnv: pending java.lang.NoClassDefFoundError: test/env/Nowhere"));
    }
}

TEST_F(JavaEnvTest, CallsCarryEveryKindBothWays) {
    fake("alert",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
         JavaValue());
    fake("mixed", "(ZIJFD)D", JavaValue::ofDouble(2.5));
    fake("bytes", "([B)[B", JavaValue::ofByteArray({9, 8, 7}));
    fake("size", "()[I", JavaValue::ofIntArray({1920, 1080}));
    fake("text", "()Ljava/lang/String;", JavaValue::ofString("h\xC3\xA9llo"));
    fake("nothing", "()Ljava/lang/String;", JavaValue::nullOf(JavaKind::String));
    fake("flag", "()Z", JavaValue::ofBoolean(true));
    fake("ratio", "()F", JavaValue::ofFloat(1.5f));
    fake("stamp", "()J", JavaValue::ofLong(1LL << 40));
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));

    {
        engine::JavaLocalRef<engine::JavaStringHandle> title(env, env->newStringUTF("Title"));
        engine::JavaLocalRef<engine::JavaStringHandle> message(env, env->newStringUTF("Message"));
        // The variable arguments must match the signature in number and type: five strings, of
        // which three are null, then a 64-bit integer. The LL suffix is what makes the 7 a long.
        env->callStaticVoidMethod(probe.get(),
                                  method(probe.get(), "alert",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                         "String;Ljava/lang/String;J)V"),
                                  title.get(), message.get(), nullptr, nullptr, nullptr, 7LL);
    }
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(*received[0].asString(), "Title");
    EXPECT_EQ(*received[1].asString(), "Message");
    EXPECT_TRUE(received[2].isNull());
    // A null argument still carries the kind declared in the signature, so the callback can tell a
    // null String from other nulls.
    EXPECT_EQ(received[2].getKind(), JavaKind::String);
    EXPECT_EQ(received[5], JavaValue::ofLong(7));

    // The long needs more than 32 bits, so a narrowed value would show. The fractions are exact in
    // binary, which allows plain equality.
    EXPECT_EQ(env->callStaticDoubleMethod(probe.get(), method(probe.get(), "mixed", "(ZIJFD)D"), true, -3,
                                          1LL << 33, 0.25f, 0.125),
              2.5);
    EXPECT_EQ(received,
              (JavaValues{JavaValue::ofBoolean(true), JavaValue::ofInt(-3), JavaValue::ofLong(1LL << 33),
                          JavaValue::ofFloat(0.25f), JavaValue::ofDouble(0.125)}));

    engine::JavaLocalRef<engine::JavaByteArrayHandle> input(env, env->newByteArray("\x01\x02", 2));
    // Object calls return a general reference, so the result is cast to the array type that the
    // signature promises before the holder takes it.
    engine::JavaLocalRef<engine::JavaByteArrayHandle> output(
        env, static_cast<engine::JavaByteArrayRef>(env->callStaticObjectMethod(
                 probe.get(), method(probe.get(), "bytes", "([B)[B"), input.get())));
    EXPECT_EQ(*received[0].asByteArray(), (JavaValue::Bytes{1, 2}));
    ASSERT_EQ(env->getArrayLength(output.get()), 3u);
    unsigned char bytes[3] = {};
    EXPECT_TRUE(env->getByteArrayRegion(output.get(), 0, 3, bytes));
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[2], 7);

    engine::JavaLocalRef<engine::JavaIntArrayHandle> size(
        env, static_cast<engine::JavaIntArrayRef>(
                 env->callStaticObjectMethod(probe.get(), method(probe.get(), "size", "()[I"))));
    std::int32_t sides[2] = {};
    EXPECT_TRUE(env->getIntArrayRegion(size.get(), 0, 2, sides));
    EXPECT_EQ(sides[0], 1920);
    EXPECT_EQ(sides[1], 1080);

    engine::JavaLocalRef<engine::JavaStringHandle> text(
        env, static_cast<engine::JavaStringRef>(env->callStaticObjectMethod(
                 probe.get(), method(probe.get(), "text", "()Ljava/lang/String;"))));
    EXPECT_EQ(env->getStringUTF(text.get()), std::optional<std::string>("h\xC3\xA9llo"));
    // A null String result arrives as a null reference, not as an empty string.
    EXPECT_EQ(
        env->callStaticObjectMethod(probe.get(), method(probe.get(), "nothing", "()Ljava/lang/String;")),
        nullptr);
    EXPECT_TRUE(env->callStaticBooleanMethod(probe.get(), method(probe.get(), "flag", "()Z")));
    EXPECT_EQ(env->callStaticFloatMethod(probe.get(), method(probe.get(), "ratio", "()F")), 1.5f);
    // 1LL << 40 would be lost if the result passed through an int.
    EXPECT_EQ(env->callStaticLongMethod(probe.get(), method(probe.get(), "stamp", "()J")), 1LL << 40);
}

TEST_F(JavaEnvTest, ArraysArePassedByReference) {
    // The shape of an image-scaling call: the Java side fills the target array it was given.
    registry.registerStaticMethod(kClass, "scale", "([IIIII[I)Z", [](JavaValues& arguments) {
        // The signature puts the source array at index 0, four ints at 1 to 4 and the target array
        // at index 5.
        const auto& source = *arguments[0].asIntArray();
        auto* target = arguments[5].mutableIntArray();
        // With a source of 100 and a target of three elements this writes 100, 101 and 102.
        for (std::size_t index = 0; index < target->size(); ++index) {
            (*target)[index] = source[0] + static_cast<std::int32_t>(index);
        }
        target->push_back(99); // cannot grow the caller's array
        return JavaValue::ofBoolean(true);
    });
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));
    const std::int32_t pixels[] = {100};
    engine::JavaLocalRef<engine::JavaIntArrayHandle> source(env, env->newIntArray(pixels, 1));
    // No initial data is given, just a length, because the callback fills the array.
    engine::JavaLocalRef<engine::JavaIntArrayHandle> target(env, env->newIntArray(nullptr, 3));
    EXPECT_TRUE(env->callStaticBooleanMethod(probe.get(), method(probe.get(), "scale", "([IIIII[I)Z"),
                                             source.get(), 1, 1, 3, 1, target.get()));
    // The callback appended a fourth element to its view, yet the caller's array keeps its length
    // and receives the new values.
    ASSERT_EQ(env->getArrayLength(target.get()), 3u);
    std::int32_t filled[3] = {};
    env->getIntArrayRegion(target.get(), 0, 3, filled);
    EXPECT_EQ(filled[0], 100);
    EXPECT_EQ(filled[2], 102);
}

TEST_F(JavaEnvTest, ACallThatDoesNotFitTheSignatureIsRefused) {
    fake("take", "(Ljava/lang/String;J)I", JavaValue::ofInt(5));
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));
    JavaMethodID take = method(probe.get(), "take", "(Ljava/lang/String;J)I");
    engine::JavaLocalRef<engine::JavaByteArrayHandle> bytes(env, env->newByteArray("x", 1));

    LogCapture log;
    // The plain 1 is passed as an int and is not widened to the long that J asks for, so the call
    // returns 0 without running.
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), take, nullptr, 1), 0); // an int for a long
    EXPECT_TRUE(
        log.contains("JavaEnv: argument 2 of test/env/Probe.take(Ljava/lang/String;J)I is not a long"));
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), take, bytes.get(), 1LL), 0);
    EXPECT_TRUE(log.contains("argument 1 of test/env/Probe.take(Ljava/lang/String;J)I is not a String"));
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), take, nullptr), 0);
    EXPECT_TRUE(log.contains("takes 2 arguments, 1 were given"));
    // The result type is checked as well: a void call does not fit a method that returns int.
    env->callStaticVoidMethod(probe.get(), take, nullptr, 1LL);
    EXPECT_TRUE(log.contains("returns int, which this call does not take"));
    // The method ID alone is not enough; the call also needs the class it was looked up in.
    env->callStaticIntMethod(nullptr, take, nullptr, 1LL);
    EXPECT_TRUE(log.contains("was called without its own class"));
    // The five refused calls add one assertion line apiece, and none of them gets as far as the
    // callback.
    EXPECT_EQ(log.count("Assert failed:"), 5);
    EXPECT_EQ(calls, 0);

    // With a null String and a real long the same ID works, so the refusals above did not spoil
    // it.
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), take, nullptr, 1LL), 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(JavaEnvTest, AJavaSideFailureGivesTheDefaultAndALogLine) {
    // An exception thrown by the callback plays the part of a failure on the Java side.
    registry.registerStaticMethod(kClass, "fail", "()Ljava/lang/String;",
                                  [](JavaValues&) -> JavaValue { throw std::runtime_error("disk on fire"); });
    registry.registerStaticMethod(kClass, "wrong", "()Z", [](JavaValues&) { return JavaValue::ofInt(1); });
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));

    LogCapture log;
    EXPECT_EQ(env->callStaticObjectMethod(probe.get(), method(probe.get(), "fail", "()Ljava/lang/String;")),
              nullptr);
    EXPECT_TRUE(log.contains(
        "JavaEnv: test/env/Probe.fail()Ljava/lang/String; failed on the Java side: disk on fire"));
    // The failure is logged and then dropped, so unlike a failed lookup it leaves nothing for the
    // caller to clear.
    EXPECT_FALSE(env->exceptionCheck());
    EXPECT_FALSE(env->callStaticBooleanMethod(probe.get(), method(probe.get(), "wrong", "()Z")));
    EXPECT_TRUE(log.contains("JavaEnv: test/env/Probe.wrong()Z returned int instead of boolean"));
    // The one extra reference is probe; the failed String call must not leave another behind.
    EXPECT_EQ(env->getLocalReferenceCount(), localsBefore + 1);
}

TEST_F(JavaEnvTest, AMethodRemovedAfterItsLookupGivesTheDefault) {
    fake("answer", "()I", JavaValue::ofInt(42));
    engine::JavaLocalRef<engine::JavaClassHandle> probe(env, env->findClass(kClass));
    JavaMethodID answer = method(probe.get(), "answer", "()I");
    // The ID was obtained while the class existed. A later call must notice that the method is
    // gone, and return 0 without reaching the callback.
    registry.removeClass(kClass);

    LogCapture log;
    EXPECT_EQ(env->callStaticIntMethod(probe.get(), answer), 0);
    EXPECT_TRUE(log.contains("JavaEnv: test/env/Probe.answer()I is no longer available"));
    EXPECT_EQ(env->getStaticMethodID(probe.get(), "answer", "()I"), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(JavaEnvTest, ReferencesAreCheckedBeforeUse) {
    engine::JavaStringRef local = env->newStringUTF("mine");
    EXPECT_EQ(env->getLocalReferenceCount(), localsBefore + 1);
    engine::JavaStringRef global = env->newGlobalRef(local);
    // Taken while our global reference exists, so the check after deletion can expect one less
    // whatever others are alive.
    const std::size_t globalsWithOurs = JavaVirtualMachine::getInstance()->getGlobalReferenceCount();
    env->deleteLocalRef(local);
    EXPECT_EQ(env->getLocalReferenceCount(), localsBefore);
    // The global reference keeps the string readable after the local one it was made from is
    // deleted.
    EXPECT_EQ(env->getStringUTF(global), std::optional<std::string>("mine"));

    // A global reference is valid on every thread; a local one only on its own.
    engine::JavaStringRef foreign = nullptr;
    std::optional<std::string> seen;
    std::thread other([&] {
        JavaEnv* otherEnv = nullptr;
        // An environment belongs to one thread, so the new thread attaches to get its own and does
        // not use env.
        JavaVirtualMachine::getInstance()->attachCurrentThread(&otherEnv);
        seen = otherEnv->getStringUTF(global);
        foreign = otherEnv->newStringUTF("theirs");
        // Detaching ends the thread's local references, which leaves foreign holding a dead one on
        // purpose.
        JavaVirtualMachine::getInstance()->detachCurrentThread();
    });
    // Joining first makes it certain that seen and foreign are written before this thread reads
    // them.
    other.join();
    EXPECT_EQ(seen, std::optional<std::string>("mine"));

    LogCapture log;
    EXPECT_EQ(env->getStringUTF(foreign), std::nullopt); // deleted with its thread: never read
    EXPECT_TRUE(log.contains("JavaEnv: getStringUTF was given a reference that is not valid on this thread"));
    // local was deleted above, so a second delete is reported as an assertion and the test goes
    // on.
    env->deleteLocalRef(local);
    EXPECT_TRUE(log.contains("Assert failed: deleteLocalRef needs a live local reference of this thread"));

    env->deleteGlobalRef(global);
    EXPECT_EQ(JavaVirtualMachine::getInstance()->getGlobalReferenceCount(), globalsWithOurs - 1);
    // The deleted handle is recognised as dead, so reading it gives an empty optional.
    EXPECT_EQ(env->getStringUTF(global), std::nullopt);
    env->deleteGlobalRef(global);
    EXPECT_TRUE(log.contains("Assert failed: deleteGlobalRef needs a live global reference"));
}

TEST_F(JavaEnvTest, ArrayRegionsAreBoundsChecked) {
    engine::JavaLocalRef<engine::JavaByteArrayHandle> bytes(env, env->newByteArray("abcd", 4));
    char out[4] = {};
    // Start 1 and length 3 end exactly at the array's length of 4, the largest region allowed from
    // there.
    EXPECT_TRUE(env->getByteArrayRegion(bytes.get(), 1, 3, out));
    EXPECT_EQ(std::string(out, 3), "bcd");
    EXPECT_TRUE(env->setByteArrayRegion(bytes.get(), 3, 1, "z"));
    // 2 + 3 = 5 passes the end of 4, so nothing is copied and an error becomes pending.
    EXPECT_FALSE(env->getByteArrayRegion(bytes.get(), 2, 3, out));
    EXPECT_EQ(env->getPendingErrorText(), "java.lang.ArrayIndexOutOfBoundsException: region 2+3 of 4");
    env->exceptionClear();
    // A start beyond the end is refused even when the length is zero.
    EXPECT_FALSE(env->getByteArrayRegion(bytes.get(), 5, 0, out));
    env->exceptionClear();
    // SIZE_MAX + 2 wraps round to 1, so a check that simply added start and length would accept
    // this region.
    EXPECT_FALSE(env->getByteArrayRegion(bytes.get(), SIZE_MAX, 2, out));
    env->exceptionClear();
    EXPECT_TRUE(env->getByteArrayRegion(bytes.get(), 0, 4, out));
    // The z written at index 3 is there, and the other bytes are as they were created.
    EXPECT_EQ(std::string(out, 4), "abcz");
    EXPECT_FALSE(env->getIntArrayRegion(nullptr, 0, 1, nullptr));
    // A null array also leaves an error pending; TearDown clears it.
    EXPECT_TRUE(env->exceptionCheck());
}

} // namespace
