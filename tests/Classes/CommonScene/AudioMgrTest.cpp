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
    AudioMgrTest() {
        testing_support::dropSettingsSingleton();
        vexlo::Settings::initSharedInstance();
        testing_support::dropAudioSingleton();
        _audio = testing_support::RecordingAudioEngine::install();
        AudioMgr::initSharedInstance();
    }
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
