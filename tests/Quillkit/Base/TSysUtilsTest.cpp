#include "Quillkit/Base/TSysUtils.h"

#include <chrono>

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaValue;
using engine::JavaValues;
using engine::Size;
using vexlo::TSysUtils;

constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";

class TSysUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures the fixture and reads the fields when called, so a test can change
        // the size after SetUp(). It must therefore be removed before the fixture is destroyed.
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I", [this](JavaValues&) {
            return JavaValue::ofIntArray({width, height});
        });
        registry.registerStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D",
                                      [this](JavaValues&) { return JavaValue::ofDouble(inches); });
        registry.registerStaticMethod(kSystemUtil, "getSystemVersion", "()Ljava/lang/String;",
                                      [](JavaValues&) { return JavaValue::ofString("6.1.0"); });
        registry.registerStaticMethod(kSystemUtil, "getLocaleCountry", "()Ljava/lang/String;",
                                      [](JavaValues&) { return JavaValue::ofString("AT"); });
        // Captures the log while init() runs, until the end of this method.
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    void TearDown() override {
        // The removal comes before the second init(), so that the service is initialised without
        // handlers that point into this fixture.
        registry.removeClass(kSystemUtil);
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
        engine::AutoreleasePool::getCurrent().drain();
    }

    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    int width = 1920;
    int height = 1080;
    double inches = 5.0;
};

TEST_F(TSysUtilsTest, RatiosAndWideScreens) {
    struct Case {
        int width;
        int height;
        float ratio;
        bool wide;
    };
    // The ratio is the longer side over the shorter one, so turning the screen does not change it:
    // 1920/1080 and its portrait form both give 1.7777778. A ratio of 1.5 is not yet wide. A side
    // of zero gives ratio 0 instead of a division by zero.
    const Case cases[] = {
        {1920, 1080, 1.7777778f, true}, {1080, 1920, 1.7777778f, true}, {1024, 768, 1.3333334f, false},
        {1500, 1000, 1.5f, false},      {0, 1000, 0.0f, false},         {0, 0, 0.0f, false},
    };
    for (const Case& item : cases) {
        width = item.width;
        height = item.height;
        EXPECT_FLOAT_EQ(TSysUtils::getScreenSizeRatio(), item.ratio) << item.width << "x" << item.height;
        EXPECT_EQ(TSysUtils::isScreenWide(), item.wide) << item.width << "x" << item.height;
    }
    EXPECT_EQ(TSysUtils::getRectSizeRatio(Size(300, 200)), TSysUtils::getRectSizeRatio(Size(200, 300)));
    // A negative side is treated like an empty rectangle.
    EXPECT_EQ(TSysUtils::getRectSizeRatio(Size(-5, 200)), 0.0f);
}

TEST_F(TSysUtilsTest, SizesInInchesScaleFromTheScreen) {
    EXPECT_FLOAT_EQ(TSysUtils::getRectSizeInInches(Size(1920, 1080)), 5.0f);
    // Both sides are half of the screen's, so the result is half of its 5 inches.
    EXPECT_FLOAT_EQ(TSysUtils::getRectSizeInInches(Size(960, 540)), 2.5f);
    EXPECT_FLOAT_EQ(TSysUtils::getScreenSizeInInches(), 5.0f);
    width = 0;
    height = 0;
    // With an empty screen there is nothing to scale from, and the result is 0 rather than
    // infinity or NAN.
    EXPECT_EQ(TSysUtils::getRectSizeInInches(Size(960, 540)), 0.0f);
    EXPECT_EQ(TSysUtils::getScreenSize(), Size::ZERO);
}

TEST_F(TSysUtilsTest, TextsComeFromTheBridgeOrAreNull) {
    EXPECT_STREQ(TSysUtils::getSystemPlatform()->getCString(), "Android");
    EXPECT_STREQ(TSysUtils::getSystemVersion()->getCString(), "6.1.0");
    EXPECT_STREQ(TSysUtils::getCountry()->getCString(), "AT");
    // No method was registered for the language or the three device texts below, so they come back
    // as null, not as empty strings; callers have to check.
    EXPECT_EQ(TSysUtils::getLanguage(), nullptr);
    EXPECT_EQ(TSysUtils::getDeviceName(), nullptr);
    EXPECT_EQ(TSysUtils::getDeviceModel(), nullptr);
    EXPECT_EQ(TSysUtils::getDeviceID(), nullptr);
    EXPECT_EQ(TSysUtils::getDeviceType(), 2);
}

TEST_F(TSysUtilsTest, TheClockFallsBackAfterBoundedRetries) {
    int timeOfDayReads = 0;
    int realTimeReads = 0;
    // Counts its calls and always fails, which forces every retry and then the fallback.
    auto failing = [&timeOfDayReads](long long&, long long&) {
        ++timeOfDayReads;
        return false;
    };
    auto realTime = [&realTimeReads](long long& seconds, long long& microseconds) {
        ++realTimeReads;
        seconds = 1700000000;
        microseconds = 250000;
        return true;
    };
    // The result joins both parts: 1700000000 + 250000/1000000. The second source is read once,
    // after the first has used up its attempts.
    EXPECT_DOUBLE_EQ(TSysUtils::timeIntervalSince1970From(failing, realTime), 1700000000.25);
    EXPECT_EQ(timeOfDayReads, TSysUtils::kClockAttempts);
    EXPECT_EQ(realTimeReads, 1);

    int attempts = 0;
    auto secondTime = [&attempts](long long& seconds, long long& microseconds) {
        seconds = 10;
        microseconds = 5;
        // Fills in its values on each call but reports success only on the second, so a single
        // failure leads to a retry and not to the fallback.
        return ++attempts == 2;
    };
    EXPECT_DOUBLE_EQ(TSysUtils::timeIntervalSince1970From(secondTime, realTime), 10.000005);
    // Still 1 from the earlier call: the fallback was not needed this time.
    EXPECT_EQ(realTimeReads, 1);

    testing_support::LogCapture log;
    // When both sources fail, the time is 0 and the failure is logged.
    EXPECT_EQ(TSysUtils::timeIntervalSince1970From(failing, failing), 0.0);
    EXPECT_TRUE(log.contains("TSysUtils: the wall clock cannot be read"));
}

TEST_F(TSysUtilsTest, TheWallClockIsTheSystemsUnlessATestSetsOne) {
    const double systemNow =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clocks are read one after the other, so the minute of tolerance absorbs the delay.
    EXPECT_NEAR(TSysUtils::getTimeIntervalSince1970(), systemNow, 60.0);
    TSysUtils::setClockForTesting([] { return 42.5; });
    EXPECT_EQ(TSysUtils::getTimeIntervalSince1970(), 42.5);
    // The replacement clock outlives the test that sets it, so an empty function puts the system
    // clock back; other tests would otherwise keep reading 42.5.
    TSysUtils::setClockForTesting({});
    EXPECT_GT(TSysUtils::getTimeIntervalSince1970(), 1.0e9);
}

} // namespace
