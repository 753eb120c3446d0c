#pragma once

#include "Engine/Platform/AudioEngine.h"

#include <memory>

namespace engine {

// The audio engine over SDL2_mixer. It starts SDL's audio subsystem itself; when no audio device can be
// opened it logs one line and stays silent: every call then does nothing and succeeds, and playEffect still
// hands out fresh instance ids.
class MixerAudioEngine : public AudioEngine {
public:
    MixerAudioEngine();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    bool isSilent() const;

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
    struct Device;
    // Null while silent.
    std::unique_ptr<Device> _device;
    int _nextInstance = 1;
};

} // namespace engine
