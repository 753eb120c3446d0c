/*
 * Holds the one audio engine in use in a function-local static that owns it, so access,
 * replacement and end() meet in one slot. A pointer from getInstance() only borrows: it is valid
 * until the engine's owner destroys it.
 */
#include "Engine/Platform/AudioEngine.h"

#include "Engine/Platform/MixerAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& currentEngine() {
    static std::unique_ptr<AudioEngine> audioEngine;
    return audioEngine;
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& audioEngine = currentEngine();
    if (!audioEngine) {
        audioEngine = std::make_unique<MixerAudioEngine>();
    }
    return audioEngine.get();
}

std::unique_ptr<AudioEngine> AudioEngine::setInstance(std::unique_ptr<AudioEngine> audioEngine) {
    std::unique_ptr<AudioEngine> previous = std::move(currentEngine());
    currentEngine() = std::move(audioEngine);
    return previous;
}

void AudioEngine::end() {
    currentEngine().reset();
}

} // namespace engine
