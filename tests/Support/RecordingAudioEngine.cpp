/*
 * Turns audio requests into lines of text in call order, so a test can check what was asked for
 * without any sound. Effects keep no state beyond the counter for instance ids, while the music
 * calls also set two flags that the playing query reads. Clearing the lines resets neither the
 * counter nor the flags.
 */
#include "Support/RecordingAudioEngine.h"

#include <cstdio>
#include <memory>

namespace testing_support {

RecordingAudioEngine* RecordingAudioEngine::install() {
    auto recording = std::make_unique<RecordingAudioEngine>();
    // Taken before the move, which leaves the unique_ptr empty.
    RecordingAudioEngine* pointer = recording.get();
    engine::AudioEngine::setInstance(std::move(recording));
    return pointer;
}

bool RecordingAudioEngine::preloadEffect(const std::string& path) {
    _calls.push_back("preloadEffect " + path);
    return true;
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    _calls.push_back("unloadEffect " + path);
}

int RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Each play takes a new id, even for a path played before, and stopping an effect does not
    // free its id.
    int instance = _nextInstance++;
    char line[512];
    // %g drops trailing zeros: a gain of 1.0f is written as 1, 0.5f as 0.5.
    std::snprintf(line, sizeof line, "playEffect %s loop=%d pitch=%g pan=%g gain=%g -> %d", path.c_str(),
                  loop ? 1 : 0, static_cast<double>(pitch), static_cast<double>(pan),
                  static_cast<double>(gain), instance);
    _calls.emplace_back(line);
    return instance;
}

void RecordingAudioEngine::stopEffect(int instance) {
    _calls.push_back("stopEffect " + std::to_string(instance));
}

void RecordingAudioEngine::pauseAllEffects() {
    _calls.emplace_back("pauseAllEffects");
}

void RecordingAudioEngine::resumeAllEffects() {
    _calls.emplace_back("resumeAllEffects");
}

void RecordingAudioEngine::stopAllEffects() {
    _calls.emplace_back("stopAllEffects");
}

bool RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    _calls.push_back("playBackgroundMusic " + path + " loop=" + (loop ? "1" : "0"));
    _musicPlaying = true;
    // Clears a pause left from earlier music, which would otherwise make the new music count as
    // not playing.
    _musicPaused = false;
    return true;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    _calls.emplace_back("stopBackgroundMusic");
    _musicPlaying = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    _calls.emplace_back("pauseBackgroundMusic");
    _musicPaused = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    _calls.emplace_back("resumeBackgroundMusic");
    _musicPaused = false;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    // Resuming after a stop still answers false, because only playBackgroundMusic sets the playing
    // flag.
    return _musicPlaying && !_musicPaused;
}

} // namespace testing_support
