#include "Host/DesktopHost.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerKeyboard.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Scene.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/GLTestContext.h"
#include "Support/ShowcaseApplication.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Records what reaches the application and its scene.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getOpenGLView()) {
            director->setOpenGLView(engine::GLView::createWithTitle("Recording"));
        }
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            began.push_back(touch->getLocation());
            ids.insert(touch->getID());
            return true;
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            ended.push_back(touch->getLocation());
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            released.push_back(code);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounded; }

    std::vector<engine::Vec2> began;
    std::vector<engine::Vec2> ended;
    std::set<int> ids;
    std::vector<engine::EventKeyboard::KeyCode> released;
    int backgrounded = 0;
};

// Runs the desktop program with the arguments; answers its exit status and its peak resident memory.
struct ProgramRun {
    int status = -1;
    long peakKilobytes = 0;
};

ProgramRun runProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    std::string program = TRESKO_PROGRAM;
    argv.push_back(program.data());
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ProgramRun run;
    pid_t child = fork();
    if (child == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKilobytes = usage.ru_maxrss;
    }
    return run;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  (std::string("desktop-host-test-") + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::DataFolder::setOverride("");
        std::filesystem::remove_all(_folder);
    }

    std::string file(const std::string& name, const std::string& contents = "") {
        std::string path = (_folder / name).string();
        if (!contents.empty()) {
            std::ofstream(path) << contents;
        }
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(DesktopHostTest, TheShowcaseScreenshotIsAPictureOfTheWindow) {
    REQUIRE_GL_CONTEXT();
    engine::Renderer::installNull(); // the host makes its own window and context
    host::HostOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.screenshotPath = file("shot.png");
    options.frames = 2;
    host::ShowcaseApplication application;
    {
        host::DesktopHost desktop(options);
        ASSERT_EQ(desktop.run(application), 0);
    }
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(options.screenshotPath));
    EXPECT_EQ(image.getWidth(), 270);
    EXPECT_EQ(image.getHeight(), 480);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.getHeight(); y += 7) {
        for (int x = 0; x < image.getWidth(); x += 7) {
            engine::Color4B pixel = image.getPixel(x, y);
            colours.insert(std::uint32_t(pixel.r) << 16 | std::uint32_t(pixel.g) << 8 | pixel.b);
        }
    }
    EXPECT_GT(colours.size(), 20u); // a scene, not a cleared window
}

// Offscreen nothing presents the frames: unless each one is finished, the software driver queues them and
// memory grows with every frame. The game's own screen is drawn, since its changing texts are what the
// queued frames hold on to.
TEST_F(DesktopHostTest, OffscreenFramesKeepResidentMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP()
        << "the address sanitizer holds freed memory in quarantine: resident memory says nothing here";
#endif
    REQUIRE_GL_CONTEXT();
    auto framesRun = [this](int frames) {
        std::string data = file("data-" + std::to_string(frames));
        std::filesystem::remove_all(data);
        return runProgram(
            {"--data-dir", data, "--screenshot", file("shot.png"), "--frames", std::to_string(frames)});
    };
    // The baseline run lasts past the first deal, so that it holds the play screen's one-time textures
    // (the card faces, the labels' glyphs) too.
    // A machine busy with other work can let one pair of runs drift apart (frames follow the wall clock, so
    // more happens in them); growth that comes back on a second pair is the program's own.
    long smallestGrowth = 0;
    std::string figures;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ProgramRun first = framesRun(600);
        ProgramRun all = framesRun(3000);
        ASSERT_EQ(first.status, 0);
        ASSERT_EQ(all.status, 0);
        const long growth = long(all.peakKilobytes) - long(first.peakKilobytes);
        figures += " peak after 600 frames: " + std::to_string(first.peakKilobytes) +
                   " kB, after 3000: " + std::to_string(all.peakKilobytes) + " kB;";
        smallestGrowth = attempt == 0 ? growth : std::min(smallestGrowth, growth);
        if (smallestGrowth <= 5 * 1024) {
            break;
        }
    }
    EXPECT_LE(smallestGrowth, 5 * 1024) << figures;
}

TEST_F(DesktopHostTest, ScriptedInputArrivesAsTouchZeroAndTheBackKey) {
    REQUIRE_GL_CONTEXT();
    engine::Renderer::installNull();
    host::HostOptions options;
    options.windowWidth = 200;
    options.windowHeight = 400;
    options.eventsPath = file("events.txt", "0.0 down 10 20\n0.05 up 30 40\n0.1 key back\n0.2 quit\n");
    options.dataDirectory = (_folder / "data").string();
    RecordingApplication application;
    {
        host::DesktopHost desktop(options);
        ASSERT_EQ(desktop.run(application), 0);
    }
    ASSERT_EQ(application.began.size(), 1u);
    // Window pixels run down from the top; world points run up from the bottom.
    EXPECT_EQ(application.began[0], engine::Vec2(10, 380));
    ASSERT_EQ(application.ended.size(), 1u);
    EXPECT_EQ(application.ended[0], engine::Vec2(30, 360));
    EXPECT_EQ(application.ids, std::set<int>{0});
    ASSERT_EQ(application.released.size(), 1u);
    EXPECT_EQ(application.released[0], engine::EventKeyboard::KeyCode::KEY_BACK);
    // Quitting goes through the background save once.
    EXPECT_EQ(application.backgrounded, 1);
    EXPECT_EQ(engine::DataFolder::getOverride(), options.dataDirectory);
}

TEST_F(DesktopHostTest, AMissingEventScriptStopsTheStart) {
    host::HostOptions options;
    options.eventsPath = file("absent.txt");
    RecordingApplication application;
    host::DesktopHost desktop(options);
    EXPECT_EQ(desktop.run(application), 1);
    EXPECT_TRUE(application.began.empty());
}

TEST_F(DesktopHostTest, MinimiseRestoreAndCloseReachTheDelegateAsOnThePlatform) {
    REQUIRE_GL_CONTEXT();
    engine::Renderer::installNull();
    testing_support::TemporaryStore store;
    testing_support::Journal journal;
    host::registerJavaClasses();
    testing_support::GameAppDelegateDouble::releaseSingletons(); // what earlier tests left behind
    testing_support::JournalAudioEngine::install(journal);
    auto* delegate = new testing_support::GameAppDelegateDouble(journal);
    delegate->init();
    host::HostOptions options;
    options.windowWidth = 200;
    options.windowHeight = 400;
    options.eventsPath = file("events.txt", "0.2 minimize\n0.3 restore\n0.4 quit\n");
    {
        host::DesktopHost desktop(options);
        journal.clear();
        ASSERT_EQ(desktop.run(*delegate), 0);
    }
    auto after = [&journal](const std::string& entry) {
        return std::find(journal.begin(), journal.end(), entry);
    };
    // The launch made the view through the window and asked for 30 frames a second.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 30.0f);
    // Minimising pauses (the Java side's report), then goes to the background; restoring comes back,
    // then resumes; closing saves in the background, then quits.
    const std::vector<std::string> expected = {
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "settings:setCurrentRunStatus Backgrounded",
        "settings:save",
        "audio engine:resumeAllEffects",
        "audio engine:resumeBackgroundMusic",
        "audio engine:resumeAllEffects",
        "audio engine:resumeBackgroundMusic",
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "audio engine:pauseAllEffects",
        "audio engine:pauseBackgroundMusic",
        "settings:setCurrentRunStatus Backgrounded",
        "settings:save",
    };
    auto start = after("audio engine:pauseAllEffects");
    ASSERT_NE(start, journal.end());
    std::vector<std::string> lifeCycle;
    for (auto it = start; it != journal.end(); ++it) {
        if (it->starts_with("audio engine:") || it->starts_with("settings:")) {
            lifeCycle.push_back(*it);
        }
    }
    EXPECT_EQ(lifeCycle, expected);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    store.reload();
    EXPECT_EQ(store.store()->getStringForKey("LastRunStatus"), "Backgrounded");

    testing_support::GameAppDelegateDouble::releaseSingletons();
    delegate->release();
    engine::AudioEngine::setInstance(nullptr);
    host::registerJavaClasses();
}

} // namespace
