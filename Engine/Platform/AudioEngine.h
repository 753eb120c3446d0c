#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and background music. The engine in use is replaceable: the game plays through
// getInstance(), which makes the SDL_mixer engine on first use, and tests install a recording one.
class AudioEngine {
public:
    // The id that no playing effect has; an effect that cannot be played returns it.
    static constexpr int kInvalidInstance = -1;

    virtual ~AudioEngine() = default;

    static AudioEngine* getInstance();
    // Installs the engine that getInstance() returns and hands back the previous one; null makes the next
    // getInstance() create the SDL_mixer engine again.
    static std::unique_ptr<AudioEngine> setInstance(std::unique_ptr<AudioEngine> audioEngine);
    // Destroys the engine in use (the desktop shell does this before SDL shuts down).
    static void end();

    // Paths are resource file names or absolute paths.
    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // An instance id for stopEffect; pitch is accepted for callers' sake, but the SDL_mixer engine plays
    // every effect at its own pitch. Pan runs from -1 (left) to 1 (right), gain from 0 to 1.
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    // An id that has finished or was never given does nothing.
    virtual void stopEffect(int instance) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    virtual bool playBackgroundMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

} // namespace engine
