/*
 * Opens links through engine::Application and watches what arrives at a recording launcher, so
 * that no real program starts. The launcher and the class registry are shared by the whole
 * process, which is why the test puts the launcher back and removes the class at its end.
 */
#include "Host/JavaClasses/EngineHelper.h"

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Scene/Application.h"
#include "Host/JavaClasses/LinkOpener.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::EngineHelper;
using host::LinkOpener;
using testing_support::LogCapture;

class LinkApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(EngineHelperTest, TheEnginesOpenerGoesThroughTheLinkCheckWithBlanksEncoded) {
    std::vector<std::string> launched;
    LinkOpener::Launcher previous = LinkOpener::setLauncher([&](const std::string& link) {
        launched.push_back(link);
        return true;
    });
    LinkApplication application;
    LogCapture log;
    // Without the platform class the engine answers false.
    engine::JavaClassRegistry::getInstance().removeClass(engine::Application::kHelperClassPath);
    EXPECT_FALSE(application.openURL("market://search?q=pub:Greyfen Games"));
    // Drops the lines of the failed attempt, so that the checks below see only what follows.
    log.clear();

    EngineHelper::registerClass();
    EXPECT_TRUE(application.openURL("market://search?q=pub:Greyfen Games"));
    EXPECT_EQ(launched, std::vector<std::string>{"market://search?q=pub:Greyfen%20Games"});
    EXPECT_TRUE(log.contains("openURL: opened market://search?q=pub:Greyfen%20Games")) << log.joined();

    EXPECT_FALSE(application.openURL("https://evil.example/a b"));
    EXPECT_TRUE(log.contains("openURL: refused to open a link that is not a known store or web address"));
    // Still one entry: the refused link never got as far as the launcher.
    EXPECT_EQ(launched.size(), 1u);
    // Each blank gets its own %20, also at the ends and in a run of two.
    EXPECT_EQ(EngineHelper::encodeBlanks(" a  b "), "%20a%20%20b%20");

    engine::JavaClassRegistry::getInstance().removeClass(engine::Application::kHelperClassPath);
    // The recording launcher refers to the local vector, so it must be replaced before the
    // function returns.
    LinkOpener::setLauncher(std::move(previous));
}

} // namespace
