#pragma once

#include "Engine/Platform/AudioEngine.h"

#include <string>
#include <vector>

namespace testing_support {

// An audio engine that plays nothing and writes down every call, one line each, such as
// "playEffect Button.mp3 loop=0 pitch=1 pan=0 gain=1 -> 1". Instance ids count up from 1.
class RecordingAudioEngine : public engine::AudioEngine {
public:
    // Makes a recording engine the one AudioEngine::getInstance() returns; the pointer stays valid until
    // another engine is installed (AudioEngine::setInstance(nullptr) restores the real one).
    static RecordingAudioEngine* install();

    const std::vector<std::string>& calls() const { return _calls; }
    void clear() { _calls.clear(); }

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int instance) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    bool playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

private:
    std::vector<std::string> _calls;
    int _nextInstance = 1;
    bool _musicPlaying = false;
    bool _musicPaused = false;
};

} // namespace testing_support
