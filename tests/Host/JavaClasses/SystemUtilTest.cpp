/*
 * Checks what SystemUtil reports about the device: an id kept in a file, the locale, the screen,
 * and the same answers through the Java bridge. SystemUtil keeps its configuration in static
 * state, so the fixture points it at a folder of its own before a test and sets the defaults again
 * afterwards. parseLocale and screenOf work on their arguments, so their tables give the same
 * result on any machine.
 */
#include "Host/JavaClasses/SystemUtil.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Engine/Platform/Bridge/JavaHelper.h"
#include "Engine/Platform/DataFolder.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using host::SystemUtil;
using testing_support::LogCapture;

class SystemUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run side by side from sharing
        // one device-id file.
        folder = std::filesystem::temp_directory_path() /
                 ("systemutil-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left and does not create the folder again, so a test that
        // asks for an id also shows that SystemUtil makes the folder itself.
        std::filesystem::remove_all(folder);
        configuration.dataFolder = folder;
        host::registerJavaClasses({configuration});
    }
    void TearDown() override {
        std::error_code ignored;
        // The form with an error code does not throw, so a failed clean-up does not turn into a
        // failed test.
        std::filesystem::remove_all(folder, ignored);
        // Later tests in this process must not go on using the folder that was just removed.
        SystemUtil::configure({});
    }

    std::string readIdFile() const {
        // If the file is absent, getline leaves text untouched and the result is empty, which no
        // valid id equals.
        std::ifstream input(folder / "device-id");
        std::string text;
        std::getline(input, text);
        return text;
    }

    std::filesystem::path folder;
    SystemUtil::Configuration configuration;
};

TEST_F(SystemUtilTest, TheDeviceIdIsMadeOnceAndKept) {
    const std::string id = SystemUtil::getDeviceID();
    // The form is that of an Android ID: 64 bits as sixteen lower-case hexadecimal digits.
    ASSERT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(readIdFile(), id);

    SystemUtil::configure(configuration); // as in the next run
    EXPECT_EQ(SystemUtil::getDeviceID(), id);
    // getAndroidID is the same id under the name the Java side asks for.
    EXPECT_EQ(engine::JavaHelper::callStaticStringMethod(SystemUtil::kClassPath, "getAndroidID",
                                                         "()Ljava/lang/String;"),
              std::optional<std::string>(id));
}

TEST_F(SystemUtilTest, ADamagedIdFileIsReplacedWithALogLine) {
    std::filesystem::create_directories(folder);
    // This text is exactly sixteen characters long, so a check of the length alone would take it
    // for an id; the spaces and the letters beyond f give it away. The temporary stream closes at
    // the end of the statement, so the text is written before the id is read.
    std::ofstream(folder / "device-id") << "not an id at all";
    LogCapture log;
    const std::string id = SystemUtil::getDeviceID();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(log.contains("SystemUtil: the device id in " + (folder / "device-id").string() +
                             " is damaged; a new one is made"));
    EXPECT_EQ(readIdFile(), id);
}

TEST_F(SystemUtilTest, AFolderThatCannotBeMadeKeepsTheIdForTheRun) {
    // A plain file where the folder's parent should be: nobody, not even the super-user, can make it.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "in the way";
    SystemUtil::Configuration blocked = configuration;
    blocked.dataFolder = folder / "file" / "data";
    SystemUtil::configure(blocked);
    LogCapture log;
    const std::string id = SystemUtil::getDeviceID();
    EXPECT_EQ(id.size(), 16u);
    // Nothing could be stored, so the second call can repeat the id only from memory.
    EXPECT_EQ(SystemUtil::getDeviceID(), id);
    // Asked twice but logged once: the failed attempt to store the id is not reported again on
    // later calls.
    EXPECT_EQ(log.count("SystemUtil: cannot keep the device id in"), 1);
}

TEST_F(SystemUtilTest, WithoutAFolderOfItsOwnTheIdGoesToTheDataFolder) {
    engine::DataFolder::setOverride(folder.string());
    // The default configuration names no folder, so the id has to land in the engine's data
    // folder, which the line above has moved to this test's folder.
    SystemUtil::configure({});
    const std::string id = SystemUtil::getDeviceID();
    // The override is shared by the whole process and is cleared as soon as the id has been
    // written.
    engine::DataFolder::setOverride("");
    EXPECT_EQ(readIdFile(), id);
}

TEST_F(SystemUtilTest, LocaleNamesAreReadLikeAJavaRuntime) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // The encoding after the dot and the modifier after the @ are dropped, and the country is
    // raised to capitals, so pt_br gives pt and BR. A language alone, such as fr, leaves the
    // country empty. A name that is missing, malformed, C or POSIX falls back to en and US as a
    // pair. A country may also be digits, as in es_419.
    const Case cases[] = {
        {"en_US.UTF-8", "en", "US"},
        {"de_AT.UTF-8@euro", "de", "AT"},
        {"fr", "fr", ""},
        {"pt_br", "pt", "BR"},
        {"C", "en", "US"},
        {"C.UTF-8", "en", "US"},
        {"POSIX", "en", "US"},
        {"", "en", "US"},
        {nullptr, "en", "US"},
        {"x", "en", "US"},
        {"en_", "en", "US"},
        {"e$_US", "en", "US"},
        {"es_419", "es", "419"},
    };
    for (const Case& item : cases) {
        SystemUtil::Locale locale = SystemUtil::parseLocale(item.name);
        // Streaming a null char pointer is undefined, so the null row gets a printable name for
        // its message.
        EXPECT_EQ(locale.language, item.language) << (item.name ? item.name : "(null)");
        EXPECT_EQ(locale.country, item.country) << (item.name ? item.name : "(null)");
    }
}

TEST_F(SystemUtilTest, TheScreenNeverDividesByZero) {
    // These values differ from the sizes in the table, so a result shows whether it was measured
    // or taken from here.
    SystemUtil::Configuration fallback;
    fallback.screenWidthPixels = 720;
    fallback.screenHeightPixels = 1280;
    fallback.screenDiagonalInches = 4.7;
    struct Case {
        int width;
        int height;
        float dotsPerInch;
        int expectedWidth;
        int expectedHeight;
        double expectedInches;
    };
    // Size and density are judged separately. A density of zero, NaN or infinity replaces only the
    // diagonal, with 4.7, while one side of zero replaces the whole screen: 1920 by 0 becomes 720
    // by 1280. In the good row the diagonal is about 2202.9 pixels, and divided by 96 that is
    // about 22.95 inches.
    const Case cases[] = {
        {1920, 1080, 96.0f, 1920, 1080, std::hypot(1920.0, 1080.0) / 96.0},
        {1920, 1080, 0.0f, 1920, 1080, 4.7},
        {1920, 1080, NAN, 1920, 1080, 4.7},
        {1920, 1080, INFINITY, 1920, 1080, 4.7},
        {0, 0, 96.0f, 720, 1280, 4.7},
        {1920, 0, 96.0f, 720, 1280, 4.7},
    };
    for (const Case& item : cases) {
        SystemUtil::Screen screen = SystemUtil::screenOf(item.width, item.height, item.dotsPerInch, fallback);
        EXPECT_EQ(screen.widthPixels, item.expectedWidth);
        EXPECT_EQ(screen.heightPixels, item.expectedHeight);
        EXPECT_DOUBLE_EQ(screen.diagonalInches, item.expectedInches);
    }
}

TEST_F(SystemUtilTest, AFixedScreenIsReportedInPlaceOfTheDisplay) {
    SystemUtil::Configuration fixed;
    fixed.screenWidthPixels = 720;
    fixed.screenHeightPixels = 1280;
    fixed.screenDiagonalInches = 7.25;
    // With this flag the three values above are the answer itself; without it they serve only
    // where the display gives nothing usable.
    fixed.screenFixed = true;
    SystemUtil::configure(fixed);
    const SystemUtil::Screen screen = SystemUtil::getScreen();
    EXPECT_EQ(screen.widthPixels, 720);
    EXPECT_EQ(screen.heightPixels, 1280);
    EXPECT_DOUBLE_EQ(screen.diagonalInches, 7.25);
}

TEST_F(SystemUtilTest, EveryMethodAnswersThroughTheBridge) {
    engine::JavaEnv* env = engine::JavaHelper::getEnv();
    ASSERT_NE(env, nullptr);
    for (const char* name : {"getSystemVersion", "getDeviceName", "getDeviceModel", "getLocaleLanguage"}) {
        std::optional<std::string> text =
            engine::JavaHelper::callStaticStringMethod(SystemUtil::kClassPath, name, "()Ljava/lang/String;");
        // ASSERT, because the next line reads through the optional.
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_FALSE(text->empty()) << name;
    }
    // The country may rightly be empty, as for the locale fr, so it only has to be present.
    EXPECT_TRUE(engine::JavaHelper::callStaticStringMethod(SystemUtil::kClassPath, "getLocaleCountry",
                                                           "()Ljava/lang/String;")
                    .has_value());

    // The bridge reports what SystemUtil measures; without a display (no earlier test in this process
    // opened the video system) that is the configured screen.
    const SystemUtil::Screen measured = SystemUtil::getScreen();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_EQ(measured.widthPixels, configuration.screenWidthPixels);
        EXPECT_EQ(measured.heightPixels, configuration.screenHeightPixels);
        EXPECT_DOUBLE_EQ(measured.diagonalInches, configuration.screenDiagonalInches);
    }
    engine::JavaStaticMethodInfo info;
    ASSERT_TRUE(
        engine::JavaHelper::getStaticMethodInfo(info, SystemUtil::kClassPath, "getScreenSize", "()[I"));
    engine::JavaLocalRef<engine::JavaClassHandle> javaClass(env, info.classID);
    engine::JavaLocalRef<engine::JavaIntArrayHandle> size(
        env, static_cast<engine::JavaIntArrayRef>(env->callStaticObjectMethod(info.classID, info.methodID)));
    // Two elements are copied out below, so an array of another length has to stop the test here.
    ASSERT_EQ(env->getArrayLength(size.get()), 2u);
    std::int32_t sides[2] = {};
    env->getIntArrayRegion(size.get(), 0, 2, sides);
    // The array holds the width first and then the height.
    EXPECT_EQ(sides[0], measured.widthPixels);
    EXPECT_EQ(sides[1], measured.heightPixels);

    ASSERT_TRUE(engine::JavaHelper::getStaticMethodInfo(info, SystemUtil::kClassPath, "getScreenSizeInInches",
                                                        "()D"));
    // The second lookup has overwritten info, so its class reference gets a local reference of its
    // own beside the first.
    engine::JavaLocalRef<engine::JavaClassHandle> sameClass(env, info.classID);
    EXPECT_DOUBLE_EQ(env->callStaticDoubleMethod(info.classID, info.methodID), measured.diagonalInches);

    // Whether a network is there depends on the machine, so the two answers are compared with each
    // other and not with a fixed value.
    EXPECT_EQ(engine::JavaHelper::callStaticBooleanMethod(SystemUtil::kClassPath,
                                                          "isNetworkConnectionAvailable", "()Z"),
              SystemUtil::isNetworkConnectionAvailable());
}

} // namespace
