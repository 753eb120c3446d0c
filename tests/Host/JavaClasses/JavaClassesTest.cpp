/*
 * Checks that the framework's calls reach the desktop classes and that outcomes find their way
 * back to a delegate. Registration fills a registry shared by the whole process, and
 * TNativeService looks the classes up when it is initialised, so a change to the registry shows
 * only after another init. The fixture therefore does both steps before each test and again after
 * it, which leaves the full set in place for the next one.
 */
#include "Host/JavaClasses/JavaClasses.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Host/JavaClasses/CryptoUtil.h"
#include "Host/JavaClasses/NetworkUtil.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/App/TGameKitDelegate.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TNativeService;

class JavaClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::registerJavaClasses();
        reinit();
    }
    void TearDown() override {
        host::registerJavaClasses();
        reinit();
        engine::AutoreleasePool::getCurrent().drain();
    }
    static void reinit() {
        testing_support::LogCapture quiet;
        TNativeService::getInstance()->init();
    }
};

TEST_F(JavaClassesTest, TheFrameworkReachesTheDesktopClasses) {
    TNativeService* service = TNativeService::getInstance();
    EXPECT_NE(service->getJclassSystemUtil(), nullptr);
    EXPECT_NE(service->getJclassNetworkUtil(), nullptr);
    EXPECT_NE(service->getJclassCryptoUtil(), nullptr);
    ASSERT_NE(vexlo::TSysUtils::getSystemVersion(), nullptr);
    // The version and the language differ between machines, so they are compared with what the
    // host class itself returns.
    EXPECT_EQ(vexlo::TSysUtils::getSystemVersion()->getStdString(), host::SystemUtil::getSystemVersion());
    ASSERT_NE(vexlo::TSysUtils::getLanguage(), nullptr);
    EXPECT_EQ(vexlo::TSysUtils::getLanguage()->getStdString(), host::SystemUtil::getLocale().language);
    EXPECT_GT(vexlo::TSysUtils::getScreenSize().width, 0.0f);
    EXPECT_GT(vexlo::TSysUtils::getScreenSizeInInches(), 0.0f);
    char iv[16];
    EXPECT_TRUE(service->generateRandomIV(iv, 16));
}

TEST_F(JavaClassesTest, RemovingOneClassLeavesTheOthers) {
    engine::JavaClassRegistry::getInstance().removeClass(host::SystemUtil::kClassPath);
    reinit();
    // Without its class the framework answers null for a string and -1 for the size in inches,
    // while the random bytes below come from another class and still work.
    EXPECT_EQ(vexlo::TSysUtils::getSystemVersion(), nullptr);
    EXPECT_EQ(vexlo::TSysUtils::getScreenSizeInInches(), -1.0f);
    char iv[16];
    EXPECT_TRUE(TNativeService::getInstance()->generateRandomIV(iv, 16));
}

// Notes each callback as a short line in the order of arrival. Success adds nothing to the line,
// failure adds " failed".
class RecordingGameKitDelegate : public vexlo::TGameKitDelegate {
public:
    std::vector<std::string> outcomes;
    void onGameClientSignedIn(bool success) override { outcomes.push_back(success ? "in" : "in failed"); }
    void onScoreSubmitted(vexlo::TString* id, bool success) override {
        outcomes.push_back("score " + id->getStdString() + (success ? "" : " failed"));
    }
    void onAchievementReported(vexlo::TString* id, bool success) override {
        outcomes.push_back("achievement " + id->getStdString() + (success ? "" : " failed"));
    }
};

TEST_F(JavaClassesTest, GameServiceOutcomesComeBackThroughTheNativeFunctions) {
    testing_support::HeadlessDirector director;
    testing_support::TemporaryFolder folder;
    host::JavaClassesConfiguration configuration;
    configuration.gameServices.dataFolder = folder.path();
    // Registers a second time, on top of the fixture's registration, so that scores go to the
    // temporary folder. The init after it makes the framework pick the classes up again.
    host::registerJavaClasses(configuration);
    reinit();
    RecordingGameKitDelegate delegate;
    vexlo::TGameKit* kit = vexlo::TGameKit::getInstance();
    kit->setDelegate(&delegate);
    kit->signIn();
    kit->submitScore(1200, vexlo::TString::create("board"));
    kit->reportAchievement(vexlo::TString::create("medal"), 50.0f);
    EXPECT_TRUE(delegate.outcomes.empty()); // reported on the main thread's next frame
    director.step(0.0f);
    // One frame delivers all three outcomes, in the order in which the calls were made.
    EXPECT_EQ(delegate.outcomes, (std::vector<std::string>{"in", "score board", "achievement medal"}));
    // The delegate is a local object, so the kit has to let go of it before the test returns.
    kit->setDelegate(nullptr);
    kit->release();
}

} // namespace
