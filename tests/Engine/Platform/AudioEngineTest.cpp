/*
 * Checks that an installed audio engine is the one handed out, and that a default one is created
 * on demand after it is removed. The test swaps the shared instance and ends the default engine
 * before it finishes.
 */
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Platform/MixerAudioEngine.h"
#include "Support/LogCapture.h"
#include "Support/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::AudioEngine;

TEST(AudioEngineTest, AnInstalledEngineServesUntilReplaced) {
    testing_support::RecordingAudioEngine* recording = testing_support::RecordingAudioEngine::install();
    EXPECT_EQ(AudioEngine::getInstance(), recording);
    EXPECT_EQ(AudioEngine::getInstance()->playEffect("Button.mp3"), 1);
    EXPECT_EQ(recording->calls(),
              std::vector<std::string>{"playEffect Button.mp3 loop=0 pitch=1 pan=0 gain=1 -> 1"});

    // The caller receives ownership of the old engine, so recording stays valid for the comparison
    // while previous lives.
    std::unique_ptr<AudioEngine> previous = AudioEngine::setInstance(nullptr);
    EXPECT_EQ(previous.get(), recording);
    // Without an installed engine the SDL_mixer one is made on first use (silent here).
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    EXPECT_NE(dynamic_cast<engine::MixerAudioEngine*>(AudioEngine::getInstance()), nullptr);
    AudioEngine::end();
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
