/*
 * Checks how the audio manager keeps its sound and music switches in step with the settings, its
 * delegate and the audio engine. A change goes from the manager to the settings in memory and to
 * the delegate, and a music change also runs a start or stop hook. The stored value changes when
 * the settings are saved. Manager and settings are shared instances, so the fixture creates them
 * in a fixed order and releases them after each test.
 */
#include "Quillkit/Model/TAudioMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Model/TAudioMgrDelegate.h"
#include "Quillkit/Model/TSettings.h"
#include "Support/RecordingAudioEngine.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexlo::TAudioMgr;
using vexlo::TSettings;

// The game's audio manager stand-in: notes its music hooks.
class GameAudioMgr : public TAudioMgr {
public:
    // These overrides write down the call and leave the audio engine alone, so music switches add
    // nothing to the engine's own call list.
    void startBgMusic() override { hooks.emplace_back("startBgMusic"); }
    void stopBgMusic() override { hooks.emplace_back("stopBgMusic"); }
    std::vector<std::string> hooks;
};

class ListeningDelegate : public vexlo::TAudioMgrDelegate {
public:
    void onSfxEnabled(bool enabled) override {
        heard.push_back(std::string("sfx ") + (enabled ? "on" : "off"));
    }
    void onBgMusicEnabled(bool enabled) override {
        heard.push_back(std::string("music ") + (enabled ? "on" : "off"));
    }
    std::vector<std::string> heard;
};

class TAudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override { _audio = testing_support::RecordingAudioEngine::install(); }
    // The manager goes before the settings it reads and writes, and the audio engine is removed
    // after both. The null check covers the test that never calls start.
    void TearDown() override {
        if (_manager) {
            _manager->release();
        }
        TSettings::getInstance()->release();
        engine::AudioEngine::setInstance(nullptr);
        engine::AutoreleasePool::getCurrent().drain();
    }
    // The start-up order: the settings (loaded from the store) first, then the audio manager.
    GameAudioMgr* start() {
        // Called for its effect alone: it loads the settings from the store, so a test must write
        // its stored values before start.
        TSettings::getInstance();
        _manager = new GameAudioMgr();
        EXPECT_TRUE(_manager->init());
        // Has to follow init, which clears the delegate.
        _manager->setDelegate(&_delegate);
        return _manager;
    }

    testing_support::TemporaryStore _store;
    testing_support::RecordingAudioEngine* _audio = nullptr;
    GameAudioMgr* _manager = nullptr;
    ListeningDelegate _delegate;
};

// A stored SoundOff of true means effects are disabled, so the switch is the reverse of the
// setting. Music has no stored value and begins enabled. The second init removes the delegate that
// start had set.
TEST_F(TAudioMgrTest, InitTakesTheSwitchesFromTheSettingsAndDropsTheDelegate) {
    _store.store()->setBoolForKey("SoundOff", true);
    GameAudioMgr* manager = start();
    EXPECT_EQ(TAudioMgr::getInstance(), manager);
    EXPECT_FALSE(manager->isSfxEnabled());
    EXPECT_TRUE(manager->isBgMusicEnabled());
    EXPECT_TRUE(manager->init());
    EXPECT_EQ(manager->getDelegate(), nullptr);
}

TEST_F(TAudioMgrTest, ASfxChangeReachesTheSettingsInMemoryAndTheDelegateOnce) {
    GameAudioMgr* manager = start();
    manager->setSfxEnabled(false);
    manager->setSfxEnabled(false);
    EXPECT_FALSE(manager->isSfxEnabled());
    EXPECT_TRUE(TSettings::getInstance()->isSoundOff());
    EXPECT_EQ(_delegate.heard, std::vector<std::string>{"sfx off"});
    EXPECT_TRUE(manager->hooks.empty());
    EXPECT_TRUE(_audio->calls().empty()) << "playing effects are not stopped";
    // Rereads the store to show that the change had reached the settings object but not the saved
    // data.
    _store.reload();
    EXPECT_FALSE(_store.store()->getBoolForKey("SoundOff")) << "not saved yet";

    TSettings::getInstance()->save();
    _store.reload();
    EXPECT_TRUE(_store.store()->getBoolForKey("SoundOff"));
}

TEST_F(TAudioMgrTest, EnablingSfxAfterAStoredSoundOffHoldsOnlyUntilTheNextSave) {
    _store.store()->setBoolForKey("SoundOff", true);
    // Writes the value out first; the reload below would otherwise have no saved true to bring
    // back.
    ASSERT_TRUE(_store.store()->flush());
    GameAudioMgr* manager = start();
    manager->setSfxEnabled(true);
    EXPECT_FALSE(TSettings::getInstance()->isSoundOff());
    _store.reload();
    EXPECT_TRUE(_store.store()->getBoolForKey("SoundOff"));
    TSettings::getInstance()->save();
    _store.reload();
    EXPECT_FALSE(_store.store()->getBoolForKey("SoundOff"));
}

// Music is on from the start, so setting it to true is no change and reaches neither hook nor
// delegate.
TEST_F(TAudioMgrTest, AMusicChangeRunsTheHooksAndSettingTheSameValueDoesNothing) {
    GameAudioMgr* manager = start();
    manager->setBgMusicEnabled(true);
    EXPECT_TRUE(manager->hooks.empty());
    EXPECT_TRUE(_delegate.heard.empty());

    manager->setBgMusicEnabled(false);
    EXPECT_TRUE(TSettings::getInstance()->isBgMusicOff());
    manager->setBgMusicEnabled(true);
    EXPECT_FALSE(TSettings::getInstance()->isBgMusicOff());
    EXPECT_EQ(_delegate.heard, (std::vector<std::string>{"music off", "music on"}));
    EXPECT_EQ(manager->hooks, (std::vector<std::string>{"stopBgMusic", "startBgMusic"}));
}

TEST_F(TAudioMgrTest, PauseAndResumeReachTheAudioEngine) {
    GameAudioMgr* manager = start();
    manager->pauseAudio();
    manager->resumeAudio();
    EXPECT_EQ(_audio->calls(), (std::vector<std::string>{"pauseAllEffects", "pauseBackgroundMusic",
                                                         "resumeAllEffects", "resumeBackgroundMusic"}));

    // Empties the call list so that the second comparison covers the disabled-music case alone. A
    // pause still stops both kinds of sound, but a resume skips the music.
    _audio->clear();
    manager->setBgMusicEnabled(false);
    manager->pauseAudio();
    manager->resumeAudio();
    EXPECT_EQ(_audio->calls(),
              (std::vector<std::string>{"pauseAllEffects", "pauseBackgroundMusic", "resumeAllEffects"}))
        << "disabled music stays paused";
}

// The constructor throws a pointer, so the catch takes a TException* and not a reference. The
// failed construction must leave the first manager registered as the shared instance.
TEST_F(TAudioMgrTest, ASecondAudioManagerThrows) {
    GameAudioMgr* manager = start();
    try {
        new TAudioMgr();
        FAIL() << "no exception";
    } catch (vexlo::TException* exception) {
        ASSERT_NE(exception->getMessage(), nullptr);
        EXPECT_STREQ(exception->getMessage()->getCString(), "TAudioMgr instance already exists");
    }
    EXPECT_EQ(TAudioMgr::getInstance(), manager);
}

// The fixture's _manager stays null here, so the test releases the instance itself. BgMusicOff
// alone is stored, which leaves effects on and shows that the two switches are read separately.
TEST_F(TAudioMgrTest, GetInstanceMakesTheFrameworksManagerWhenTheGameMadeNone) {
    _store.store()->setBoolForKey("BgMusicOff", true);
    TAudioMgr* manager = TAudioMgr::getInstance();
    EXPECT_TRUE(manager->isSfxEnabled());
    EXPECT_FALSE(manager->isBgMusicEnabled());
    manager->release();
}

} // namespace
