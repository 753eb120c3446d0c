/*
 * Checks which engine calls the game's audio manager makes for its sound effects, by comparing the
 * text log of a recording engine with expected lines. The fixture sets up fresh settings, the
 * recording engine and a fresh manager, so effects start enabled and play ids start at 1 in both
 * tests. Clearing the log between steps does not restart the ids, so later expectations continue
 * the count.
 */
#include "Classes/CommonScene/AudioMgr.h"

#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Support/LogCapture.h"
#include "Support/RecordingAudioEngine.h"
#include "Support/TableAreasRig.h"
#include "Support/TemporaryStore.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexlo::AudioMgr;
using Calls = std::vector<std::string>;

class AudioMgrTest : public ::testing::Test {
protected:
    // The temporary store is a member and so exists before this body runs. The settings and the
    // engine are put in place before the manager is made, so it starts with both already there.
    AudioMgrTest() {
        testing_support::dropSettingsSingleton();
        vexlo::Settings::initSharedInstance();
        testing_support::dropAudioSingleton();
        _audio = testing_support::RecordingAudioEngine::install();
        AudioMgr::initSharedInstance();
    }
    // The manager goes before the engine instance is reset, and the settings follow. The pool is
    // drained last, while the store and the log capture are still alive.
    ~AudioMgrTest() override {
        testing_support::dropAudioSingleton();
        engine::AudioEngine::setInstance(nullptr);
        testing_support::dropSettingsSingleton();
        engine::AutoreleasePool::getCurrent().drain();
    }

    testing_support::TemporaryStore _store;
    testing_support::LogCapture _log;
    testing_support::RecordingAudioEngine* _audio = nullptr;
};

TEST_F(AudioMgrTest, CardMovesAndTurnsOverlapAndNothingPlaysWithEffectsOff) {
    AudioMgr* audio = AudioMgr::getInstance();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isSfxEnabled());
    audio->playEffectCardMove();
    audio->playEffectCardMove();
    audio->playEffectCardFlip();
    EXPECT_EQ(_audio->calls(), Calls({"playEffect MoveCard.mp3 loop=0 pitch=1 pan=0 gain=1 -> 1",
                                      "playEffect MoveCard.mp3 loop=0 pitch=1 pan=0 gain=1 -> 2",
                                      "playEffect FlipCard.wav loop=0 pitch=1 pan=0 gain=1 -> 3"}));
    _audio->clear();
    // Ids 1 and 2 were both card moves, but only the latest is kept: the first stop ends 2, the
    // second has no id left and makes no call, and id 1 plays on.
    audio->stopEffectCardMove();
    audio->stopEffectCardMove();
    audio->stopEffectCardFlip();
    EXPECT_EQ(_audio->calls(), Calls({"stopEffect 2", "stopEffect 3"}));

    _audio->clear();
    audio->setSfxEnabled(false);
    audio->playEffectCardMove();
    audio->playEffectCardFlip();
    audio->stopEffectCardMove();
    EXPECT_TRUE(_audio->calls().empty());
}

} // namespace

namespace {

TEST_F(AudioMgrTest, PreloadsSevenEffectsAndCutsOffTheRepeatableOnes) {
    AudioMgr* audio = AudioMgr::getInstance();
    ASSERT_NE(audio, nullptr);
    audio->preloadEffects();
    EXPECT_EQ(_audio->calls(),
              Calls({"preloadEffect Button.mp3", "preloadEffect MoveCard.mp3", "preloadEffect FlipCard.wav",
                     "preloadEffect CardRecoil.mp3", "preloadEffect Shuffle.wav",
                     "preloadEffect CantUseCard.wav", "preloadEffect StartAutoComplete.wav"}));

    struct Case {
        void (AudioMgr::*play)();
        const char* file;
    };
    const Case cases[] = {
        {&AudioMgr::playEffectButtonClick, "Button.mp3"},
        {&AudioMgr::playEffectCardRecoil, "CardRecoil.mp3"},
        {&AudioMgr::playEffectCardShuffle, "Shuffle.wav"},
        {&AudioMgr::playEffectMoveNotAvailable, "CantUseCard.wav"},
        {&AudioMgr::playEffectAutoCompleteStart, "StartAutoComplete.wav"},
        // Never preloaded, played all the same.
        {&AudioMgr::playEffectCongratulations, "GotLevelUp.mp3"},
    };
    // Each row plays twice and uses two ids. The second row, for example, logs play 3, stop 3,
    // play 4, so the third starts at 5.
    int nextId = 1;
    for (const Case& c : cases) {
        _audio->clear();
        (audio->*c.play)();
        (audio->*c.play)();
        const std::string play = std::string("playEffect ") + c.file + " loop=0 pitch=1 pan=0 gain=1 -> ";
        EXPECT_EQ(_audio->calls(),
                  Calls({play + std::to_string(nextId), "stopEffect " + std::to_string(nextId),
                         play + std::to_string(nextId + 1)}))
            << c.file;
        nextId += 2;
    }

    _audio->clear();
    audio->setSfxEnabled(false);
    audio->playEffectButtonClick();
    audio->playEffectCongratulations();
    EXPECT_TRUE(_audio->calls().empty()) << "effects off: no engine call";
    audio->setSfxEnabled(true);
    audio->playEffectButtonClick();
    // The first row was the button click, and its second play got id 2. That sound is stopped
    // before the new one starts.
    EXPECT_EQ(_audio->calls().front(), "stopEffect 2") << "the id kept while effects were off";
}

} // namespace
