#include "Quillkit/Base/TNativeService.h"

#include <cstring>
#include <stdexcept>
#include <thread>

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TThread.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaClassRegistry;
using engine::JavaKind;
using engine::JavaValue;
using engine::JavaValues;
using engine::JavaVirtualMachine;
using testing_support::LogCapture;
using vexlo::TBuffer;
using vexlo::TNativeService;
using vexlo::TString;

constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";
constexpr const char* kNetworkUtil = "com/quillkit/util/NetworkUtil";
constexpr const char* kCryptoUtil = "com/quillkit/util/CryptoUtil";

std::string textOf(TString* text) {
    return text ? text->getStdString() : std::string("(null)");
}

// Recording fakes of the three Java classes the bridge wraps.
class TNativeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto text = [this](const char* name, const char* answer) {
            registry.registerStaticMethod(kSystemUtil, name, "()Ljava/lang/String;",
                                          [this, name, answer](JavaValues&) {
                                              calls.push_back(name);
                                              return JavaValue::ofString(answer);
                                          });
        };
        text("getSystemVersion", "6.1.0");
        text("getDeviceName", "desk");
        text("getDeviceModel", "ThinkBox");
        text("getAndroidID", "0123456789abcdef");
        text("getLocaleLanguage", "de");
        text("getLocaleCountry", "AT");
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I",
                                      [this](JavaValues&) { return screenSize; });
        registry.registerStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D",
                                      [](JavaValues&) { return JavaValue::ofDouble(5.5); });
        registry.registerStaticMethod(kSystemUtil, "isNetworkConnectionAvailable", "()Z",
                                      [](JavaValues&) { return JavaValue::ofBoolean(true); });
        registry.registerStaticMethod(kNetworkUtil, "getDataFromURL",
                                      "(Ljava/lang/String;II)Ljava/lang/String;",
                                      [this](JavaValues& arguments) {
                                          downloads.push_back(arguments);
                                          return JavaValue::ofString("downloaded");
                                      });
        registry.registerStaticMethod(kCryptoUtil, "generateRandomIV", "(I)[B",
                                      [this](JavaValues& arguments) {
                                          wantedRandom = arguments[0].asInt();
                                          return randomAnswer;
                                      });
        registry.registerStaticMethod(kCryptoUtil, "aesEncrypt", "([B[B[B)[B", [this](JavaValues& arguments) {
            cipherArguments = arguments;
            return JavaValue::ofByteArray({1, 2, 3});
        });
        registry.registerStaticMethod(kCryptoUtil, "aesDecrypt", "([B[B[B)[B", [this](JavaValues& arguments) {
            cipherArguments = arguments;
            return JavaValue::nullOf(JavaKind::ByteArray);
        });
        LogCapture quiet; // the classes this test does not fake are reported missing
        service = TNativeService::getInstance();
        service->init();
    }
    void TearDown() override {
        registry.removeClass(kSystemUtil);
        registry.removeClass(kNetworkUtil);
        registry.removeClass(kCryptoUtil);
        LogCapture quiet;
        service->init();
        engine::AutoreleasePool::getCurrent().drain();
    }

    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    TNativeService* service = nullptr;
    std::vector<std::string> calls;
    std::vector<JavaValues> downloads;
    JavaValues cipherArguments;
    JavaValue screenSize = JavaValue::ofIntArray({1080, 1920});
    JavaValue randomAnswer = JavaValue::ofByteArray(JavaValue::Bytes(16, 0xAB));
    int wantedRandom = -1;
};

TEST_F(TNativeServiceTest, TheDeviceCallsReachTheJavaSide) {
    EXPECT_EQ(textOf(service->getSystemVersion()), "6.1.0");
    EXPECT_EQ(textOf(service->getDeviceName()), "desk");
    EXPECT_EQ(textOf(service->getDeviceModel()), "ThinkBox");
    EXPECT_EQ(textOf(service->getDeviceID()), "0123456789abcdef");
    EXPECT_EQ(textOf(service->getLocaleLanguage()), "de");
    EXPECT_EQ(textOf(service->getLocaleCountry()), "AT");
    EXPECT_EQ(service->getScreenSize(), engine::Size(1080.0f, 1920.0f));
    EXPECT_FLOAT_EQ(service->getScreenSizeInInches(), 5.5f);
    EXPECT_TRUE(service->checkNetworkConnectivity());
    EXPECT_EQ(service->getDeviceType(), 2);
    EXPECT_NE(service->getJclassSystemUtil(), nullptr);
    EXPECT_EQ(service->getJclassImageUtil(), nullptr);

    TString* url = TString::create("http://example.invalid/link");
    EXPECT_EQ(textOf(service->getStringFromURL(url, 1000, 7000)), "downloaded");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(*downloads[0][0].asString(), "http://example.invalid/link");
    EXPECT_EQ(downloads[0][1], JavaValue::ofInt(1000));
    EXPECT_EQ(downloads[0][2], JavaValue::ofInt(7000));
    EXPECT_EQ(service->getDataFromURL(url, 1000, 1000), nullptr);
    EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(TNativeServiceTest, WithoutTheJavaClassesEveryCallGivesItsDefault) {
    registry.removeClass(kSystemUtil);
    registry.removeClass(kNetworkUtil);
    registry.removeClass(kCryptoUtil);
    {
        LogCapture log;
        service->init();
        EXPECT_TRUE(log.contains("TNativeService: Java class com/quillkit/util/SystemUtil is missing"));
    }
    EXPECT_EQ(service->getJclassSystemUtil(), nullptr);
    EXPECT_EQ(service->getSystemVersion(), nullptr);
    EXPECT_EQ(service->getDeviceName(), nullptr);
    EXPECT_EQ(service->getDeviceModel(), nullptr);
    EXPECT_EQ(service->getDeviceID(), nullptr);
    EXPECT_EQ(service->getLocaleLanguage(), nullptr);
    EXPECT_EQ(service->getLocaleCountry(), nullptr);
    EXPECT_EQ(service->getScreenSize(), engine::Size::ZERO);
    EXPECT_EQ(service->getScreenSizeInInches(), -1.0f);
    EXPECT_FALSE(service->checkNetworkConnectivity());
    EXPECT_EQ(service->getDeviceType(), 2);
    EXPECT_EQ(service->getStringFromURL(TString::create("http://x/"), 1000, 1000), nullptr);
    char iv[16] = {};
    EXPECT_FALSE(service->generateRandomIV(iv, 16));
    EXPECT_EQ(service->aesEncrypt("a", 1, iv, 16, iv), nullptr);
    EXPECT_EQ(service->aesDecrypt("a", 1, iv, 16, iv), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TNativeServiceTest, AMissingMethodGivesItsDefault) {
    registry.removeStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D");
    registry.removeStaticMethod(kSystemUtil, "getDeviceName", "()Ljava/lang/String;");
    EXPECT_EQ(service->getScreenSizeInInches(), -1.0f);
    EXPECT_EQ(service->getDeviceName(), nullptr);
    EXPECT_EQ(textOf(service->getDeviceModel()), "ThinkBox");
    EXPECT_FALSE(service->getJNIEnv()->exceptionCheck());
}

TEST_F(TNativeServiceTest, EachMethodIsLookedUpOnce) {
    const auto methodLookups = registry.getMethodLookupCount();
    const auto classLookups = registry.getClassLookupCount();
    engine::JavaEnv* env = service->getJNIEnv();
    const std::size_t locals = env->getLocalReferenceCount();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(textOf(service->getSystemVersion()), "6.1.0");
    }
    EXPECT_EQ(registry.getMethodLookupCount(), methodLookups + 1);
    EXPECT_EQ(registry.getClassLookupCount(), classLookups);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(env->getLocalReferenceCount(), locals);

    // Resolving the classes again keeps one global reference per class.
    const std::size_t globals = JavaVirtualMachine::getInstance()->getGlobalReferenceCount();
    service->init();
    EXPECT_EQ(JavaVirtualMachine::getInstance()->getGlobalReferenceCount(), globals);
}

TEST_F(TNativeServiceTest, TheScreenSizeNeedsTwoSides) {
    struct Case {
        JavaValue answer;
        engine::Size expected;
    };
    const Case cases[] = {
        {JavaValue::ofIntArray({800, 600, 7}), engine::Size(800.0f, 600.0f)},
        {JavaValue::ofIntArray({800}), engine::Size::ZERO},
        {JavaValue::ofIntArray({}), engine::Size::ZERO},
        {JavaValue::nullOf(JavaKind::IntArray), engine::Size::ZERO},
    };
    for (const Case& item : cases) {
        screenSize = item.answer;
        EXPECT_EQ(service->getScreenSize(), item.expected);
    }
}

TEST_F(TNativeServiceTest, ARandomVectorIsTakenOnlyWhenComplete) {
    char iv[17];
    std::memset(iv, 0x11, sizeof(iv));
    randomAnswer = JavaValue::ofByteArray(JavaValue::Bytes(20, 0xAB));
    EXPECT_TRUE(service->generateRandomIV(iv, 16));
    EXPECT_EQ(wantedRandom, 16);
    EXPECT_EQ(static_cast<unsigned char>(iv[15]), 0xAB);
    EXPECT_EQ(iv[16], 0x11); // only the wanted length is copied

    std::memset(iv, 0x11, sizeof(iv));
    randomAnswer = JavaValue::ofByteArray(JavaValue::Bytes(8, 0xAB));
    LogCapture log;
    EXPECT_FALSE(service->generateRandomIV(iv, 16));
    EXPECT_TRUE(log.contains("TNativeService: generateRandomIV supplied 8 of 16 bytes"));
    EXPECT_EQ(iv[0], 0x11);

    randomAnswer = JavaValue::nullOf(JavaKind::ByteArray);
    EXPECT_FALSE(service->generateRandomIV(iv, 16));
}

TEST_F(TNativeServiceTest, TheCipherGetsExactBlocks) {
    const char key[32] = {1};
    const char iv[16] = {2};
    TBuffer* result = service->aesEncrypt("secret", 6, key, 32, iv);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->size(), 3u);
    ASSERT_EQ(cipherArguments.size(), 3u);
    EXPECT_EQ(cipherArguments[0].asByteArray()->size(), 6u);
    EXPECT_EQ(cipherArguments[1].asByteArray()->size(), 32u);
    EXPECT_EQ(cipherArguments[2].asByteArray()->size(), 16u);
    EXPECT_EQ((*cipherArguments[1].asByteArray())[0], 1);
    EXPECT_EQ(service->aesDecrypt("secret", 6, key, 32, iv), nullptr);

    LogCapture log;
    EXPECT_EQ(service->aesEncrypt("secret", 6, key, 32, nullptr), nullptr);
    EXPECT_TRUE(log.contains("Assert failed: the cipher needs its 16-byte vector"));
}

TEST_F(TNativeServiceTest, AJavaSideFailureGivesTheDefault) {
    registry.registerStaticMethod(kSystemUtil, "getAndroidID", "()Ljava/lang/String;",
                                  [](JavaValues&) -> JavaValue { throw std::runtime_error("no id"); });
    LogCapture log;
    EXPECT_EQ(service->getDeviceID(), nullptr);
    EXPECT_TRUE(
        log.contains("com/quillkit/util/SystemUtil.getAndroidID()Ljava/lang/String; failed on the Java "
                     "side: no id"));
}

TEST_F(TNativeServiceTest, AThreadIsAttachedOnItsFirstCall) {
    JavaVirtualMachine* machine = JavaVirtualMachine::getInstance();
    std::string seen;
    std::thread worker([&] {
        EXPECT_FALSE(machine->isCurrentThreadAttached());
        const auto attaches = machine->getAttachCount();
        seen = textOf(service->getDeviceModel());
        service->getDeviceModel();
        EXPECT_EQ(machine->getAttachCount(), attaches + 1);
        EXPECT_TRUE(machine->isCurrentThreadAttached());
        engine::AutoreleasePool::getCurrent().drain();
    });
    worker.join();
    EXPECT_EQ(seen, "ThinkBox");
}

TEST_F(TNativeServiceTest, AnEnvironmentThatCannotBeHadIsLogged) {
    JavaVirtualMachine* machine = JavaVirtualMachine::getInstance();
    std::thread worker([&] {
        LogCapture log;
        machine->setFailureForTesting(JavaVirtualMachine::Failure::Attach);
        EXPECT_EQ(service->getJNIEnv(), nullptr);
        EXPECT_EQ(service->getSystemVersion(), nullptr);
        EXPECT_TRUE(log.contains("XXXX: Failed to get the environment using AttachCurrentThread()"));
        machine->setFailureForTesting(JavaVirtualMachine::Failure::GetEnv);
        EXPECT_FALSE(service->checkNetworkConnectivity());
        EXPECT_TRUE(log.contains("XXXX: Failed to get the environment using GetEnv()"));
        machine->setFailureForTesting(JavaVirtualMachine::Failure::None);
    });
    worker.join();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TNativeServiceTest, ThreadsOfTheFrameworkAreAttachedWhileTheyRun) {
    bool attachedDuringWork = false;
    std::string model;
    auto* thread = new vexlo::TThread([&] {
        attachedDuringWork = JavaVirtualMachine::getInstance()->isCurrentThreadAttached();
        model = textOf(service->getDeviceModel());
    });
    thread->setAutoreleaseOnExit(false);
    const auto attaches = JavaVirtualMachine::getInstance()->getAttachCount();
    const std::size_t attached = JavaVirtualMachine::getInstance()->getAttachedThreadCount();
    ASSERT_EQ(thread->start(), 0);
    thread->join();
    thread->release();
    EXPECT_TRUE(attachedDuringWork);
    EXPECT_EQ(model, "ThinkBox");
    EXPECT_EQ(JavaVirtualMachine::getInstance()->getAttachCount(), attaches + 1);
    EXPECT_EQ(JavaVirtualMachine::getInstance()->getAttachedThreadCount(), attached);
}

TEST_F(TNativeServiceTest, ThereIsOnlyOneService) {
    try {
        TNativeService second;
        FAIL() << "a second service was made";
    } catch (vexlo::TException* error) {
        EXPECT_EQ(textOf(error->getMessage()), "TNativeService instance already exists");
        EXPECT_EQ(error->getErrCode(), 0);
    }
    EXPECT_EQ(TNativeService::getInstance(), service);
    EXPECT_EQ(TNativeService::jstringToCString(nullptr, nullptr), nullptr);
    EXPECT_EQ(TNativeService::jstringToCString(service->getJNIEnv(), nullptr), nullptr);
}

} // namespace
