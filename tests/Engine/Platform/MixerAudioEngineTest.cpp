/*
 * Drives the audio engine through its AudioEngine interface, first on SDL's dummy driver, which
 * needs no sound hardware, and then with a driver that SDL does not have, where the engine must
 * turn silent. The fixture generates a WAV tone in a temporary folder and saves the driver
 * variable and the search paths, which outlive a single test, to put them back afterwards. A test
 * has to call useDriver before it creates the mixer, since the choice between sound and silence is
 * already made when the constructor returns.
 */
#include "Engine/Platform/MixerAudioEngine.h"
#include "Engine/Platform/FileUtils.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

namespace {

using engine::AudioEngine;
using engine::MixerAudioEngine;
using testing_support::LogCapture;

// Writes the lowest byte first whatever the byte order of the machine: 0x1234 with size 2 gives 34
// 12.
void appendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int index = 0; index < size; ++index) {
        bytes += static_cast<char>((value >> (8 * index)) & 0xFF);
    }
}

// A mono 16-bit WAV file of a one-second tone.
void writeTone(const std::string& path) {
    const uint32_t rate = 22050;
    std::string samples;
    for (uint32_t index = 0; index < rate; ++index) {
        // The peak of 8000 stays well inside the 16-bit range of 32767, and 440 is the pitch in
        // hertz.
        auto sample = static_cast<int16_t>(8000 * std::sin(index * 2 * M_PI * 440 / rate));
        appendLittleEndian(samples, static_cast<uint16_t>(sample), 2);
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after its own eight bytes: 4 for WAVE, 24 for the format
    // chunk, 8 for the data header and then the samples. One second of sound has 44100 sample
    // bytes, which gives 44136.
    appendLittleEndian(file, 36 + static_cast<uint32_t>(samples.size()), 4);
    file += "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes
    // per frame and bits per sample. The rate and the sizes must agree with the samples written
    // above.
    appendLittleEndian(file, 16, 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, rate, 4);
    appendLittleEndian(file, rate * 2, 4);
    appendLittleEndian(file, 2, 2);
    appendLittleEndian(file, 16, 2);
    file += "data";
    appendLittleEndian(file, static_cast<uint32_t>(samples.size()), 4);
    file += samples;
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << file;
}

// Chooses the SDL audio driver for the test and restores the previous choice afterwards.
class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The value is copied because setenv may invalidate the pointer from getenv. An empty
        // optional records that the variable was not set at all.
        _savedDriver = driver ? std::optional<std::string>(driver) : std::nullopt;
        _folder = _temporary.path();
        _tone = _folder + "/tone.wav";
        writeTone(_tone);
        _savedSearchPaths = engine::FileUtils::getInstance()->getSearchPaths();
    }
    void TearDown() override {
        if (_savedDriver) {
            setenv("SDL_AUDIODRIVER", _savedDriver->c_str(), 1);
        } else {
            // Setting an empty value instead would leave a variable that did not exist before the
            // test.
            unsetenv("SDL_AUDIODRIVER");
        }
        engine::FileUtils::getInstance()->setSearchPaths(_savedSearchPaths);
    }
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    testing_support::TemporaryFolder _temporary;
    std::optional<std::string> _savedDriver;
    std::vector<std::string> _savedSearchPaths;
    std::string _folder;
    std::string _tone;
};

TEST_F(MixerAudioEngineTest, PlaysStopsPausesAndResumesOnADevice) {
    useDriver("dummy");
    MixerAudioEngine mixer;
    ASSERT_FALSE(mixer.isSilent());
    // The calls go through the base class, as isSilent() is the only one needed from the mixer
    // itself.
    AudioEngine& audio = mixer;

    EXPECT_TRUE(audio.preloadEffect(_tone));
    engine::FileUtils::getInstance()->addSearchPath(_folder);
    // The bare file name can only be found through the search path added just before.
    EXPECT_NE(audio.playEffect("tone.wav"), AudioEngine::kInvalidInstance) << "resource names are looked up";
    std::set<int> instances;
    // More looping effects than the engine starts with channels for.
    for (int index = 0; index < 40; ++index) {
        int instance = audio.playEffect(_tone, true);
        EXPECT_NE(instance, AudioEngine::kInvalidInstance);
        instances.insert(instance);
    }
    // The effects loop, so none ends by itself and frees its channel: 40 different ids mean that
    // all of them got a place.
    EXPECT_EQ(instances.size(), 40u);
    audio.stopEffect(*instances.begin());
    // Stopping an instance twice, or stopping the invalid one, must simply do nothing.
    audio.stopEffect(*instances.begin());
    audio.stopEffect(AudioEngine::kInvalidInstance);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();

    EXPECT_TRUE(audio.playBackgroundMusic(_tone, true));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music counts as not playing, although it can still be resumed.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Unloading an effect that is playing stops it first.
    audio.playEffect(_tone, true);
    audio.unloadEffect(_tone);
    // The second call finds nothing loaded and must return quietly.
    audio.unloadEffect(_tone);
}

TEST_F(MixerAudioEngineTest, AMissingFileFailsWithALogLine) {
    useDriver("dummy");
    MixerAudioEngine mixer;
    ASSERT_FALSE(mixer.isSilent());
    AudioEngine& audio = mixer;
    std::string missing = _folder + "/missing.wav";
    LogCapture log;
    EXPECT_FALSE(audio.preloadEffect(missing));
    EXPECT_EQ(audio.playEffect(missing), AudioEngine::kInvalidInstance);
    // Preloading and playing each log the missing file, hence two lines.
    EXPECT_EQ(log.count("AudioEngine: cannot find the effect " + missing), 2) << log.joined();
    EXPECT_FALSE(audio.playBackgroundMusic(missing));
    EXPECT_TRUE(log.contains("AudioEngine: cannot find the music " + missing)) << log.joined();

    // A file that is there but is no sound.
    std::string noise = _folder + "/noise.wav";
    std::ofstream(noise, std::ios::binary) << "not a sound";
    // Drops the earlier lines so that the next check sees only the message for the unreadable
    // sound.
    log.clear();
    EXPECT_FALSE(audio.preloadEffect(noise));
    EXPECT_TRUE(log.contains("AudioEngine: cannot load the effect " + noise)) << log.joined();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(MixerAudioEngineTest, WithoutADeviceEveryCallSucceedsSilently) {
    useDriver("no-such-driver");
    // Must exist before the mixer, whose constructor logs the one line about missing audio.
    LogCapture log;
    MixerAudioEngine mixer;
    EXPECT_TRUE(mixer.isSilent());
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.contains("AudioEngine: no audio")) << log.joined();
    log.clear();

    AudioEngine& audio = mixer;
    // Without a device the file is not even looked for, so a missing one is reported as loaded.
    EXPECT_TRUE(audio.preloadEffect(_folder + "/missing.wav"));
    int first = audio.playEffect(_folder + "/missing.wav");
    int second = audio.playEffect(_tone, true, 1.0f, 0.5f, 0.5f);
    EXPECT_NE(first, AudioEngine::kInvalidInstance);
    EXPECT_NE(second, AudioEngine::kInvalidInstance);
    // Silent effects still get ids of their own, so callers can keep track of them as usual.
    EXPECT_NE(first, second);
    audio.stopEffect(first);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect(_tone);
    EXPECT_TRUE(audio.playBackgroundMusic(_tone, true));
    // Starting the music reports success, but nothing is playing, so code that waits for this to
    // become true would wait forever.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    // The lack of audio is logged once at the start and not again for each call.
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

} // namespace
