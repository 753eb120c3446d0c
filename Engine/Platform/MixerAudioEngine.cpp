/*
 * Plays sound effects and one piece of background music through SDL_mixer, which is loaded at run
 * time by way of a table of function pointers. The constructor loads the library, starts SDL audio
 * and opens the device, and only then creates the Device that holds the loaded sounds. Without a
 * Device the engine is silent, and the public methods check for that before they call the mixer.
 * Callers hold instance ids, not channels: channelInstances maps each channel to the id last
 * started on it.
 */
#include "Engine/Platform/MixerAudioEngine.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

namespace {

// SDL_mixer and the decoders it brings are loaded with the audio engine, which the game makes once the
// loading screen is up, not with the program.
#define ENGINE_MIXER_FUNCTIONS(X)                                                                            \
    X(AllocateChannels)                                                                                      \
    X(CloseAudio)                                                                                            \
    X(FreeChunk)                                                                                             \
    X(FreeMusic)                                                                                             \
    X(GetChunk)                                                                                              \
    X(HaltChannel)                                                                                           \
    X(HaltMusic)                                                                                             \
    X(Init)                                                                                                  \
    X(LoadMUS)                                                                                               \
    X(LoadWAV_RW)                                                                                            \
    X(OpenAudio)                                                                                             \
    X(Pause)                                                                                                 \
    X(PauseMusic)                                                                                            \
    X(PausedMusic)                                                                                           \
    X(PlayChannel)                                                                                           \
    X(PlayMusic)                                                                                             \
    X(PlayingMusic)                                                                                          \
    X(Quit)                                                                                                  \
    X(Resume)                                                                                                \
    X(ResumeMusic)                                                                                           \
    X(SetPanning)                                                                                            \
    X(Volume)

// The function list above gives each name both a pointer member and its lookup, so a new mixer
// call needs just one more line there. The pointer types come from the SDL_mixer header through
// decltype, which does not link the program to the library.
struct Mixer {
    std::unique_ptr<SharedLibrary> library;
    std::string error;
#define ENGINE_MIXER_DECLARE(name) decltype(&Mix_##name) name = nullptr;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_DECLARE)
#undef ENGINE_MIXER_DECLARE

    bool load() {
        // A null library after load() is the mark of failure that the engine's constructor tests,
        // and error then says why.
        library = SharedLibrary::open("libSDL2_mixer-2.0.so.0", &error);
        if (!library) {
            return false;
        }
// One missing function gives up the whole library, so with a library present every pointer in the
// list is set.
#define ENGINE_MIXER_FIND(name)                                                                              \
    if (!library->find("Mix_" #name, name)) {                                                                \
        error = "SDL_mixer lacks Mix_" #name;                                                                \
        library.reset();                                                                                     \
        return false;                                                                                        \
    }
        ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_FIND)
#undef ENGINE_MIXER_FIND
        return true;
    }
};

// The function pointers may be called only when library is set. The engine keeps to this by
// calling them after the check in its constructor or while a Device exists.
const Mixer& mixer() {
    return loadedOnce<Mixer>();
}

// Channels double when they run out, 16, 32, 64, 128, 256, and then stop growing.
constexpr int kInitialChannels = 16;
constexpr int kMostChannels = 256;

// Frees through the loaded library, so a handle has to be gone before the device closes; the
// Device destructor sees to that.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { mixer().FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { mixer().FreeMusic(music); }
};
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

// The file a resource name or an absolute path stands for; empty, with a log line, when there is none.
std::string soundFile(const std::string& path, const char* kind) {
    // Logs a missing file itself, so callers just return their failure value. The kind is only a
    // word for that log line.
    std::string file = FileUtils::getInstance()->fullPathForFilename(path);
    if (file.empty()) {
        log("AudioEngine: cannot find the %s %s", kind, path.c_str());
    }
    return file;
}

} // namespace

// The open device with what plays on it. Declared in the order of teardown: the loaded sounds are freed
// before the device closes.
struct MixerAudioEngine::Device {
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // The order matters: playback stops before the sounds it reads are freed, the sounds go before
    // the device closes, and SDL's audio subsystem goes last, matching the start-up in the
    // engine's constructor.
    ~Device() {
        mixer().HaltChannel(-1);
        mixer().HaltMusic();
        music.reset();
        effects.clear();
        mixer().CloseAudio();
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Loads an effect on first use and then serves it from the map, keyed by the path as the
    // caller wrote it. Null means that it could not be found or loaded; failures are not
    // remembered, so the next call tries again.
    Mix_Chunk* effect(const std::string& path) {
        auto found = effects.find(path);
        if (found != effects.end()) {
            return found->second.get();
        }
        std::string file = soundFile(path, "effect");
        if (file.empty()) {
            return nullptr;
        }
        // The file is closed here rather than by the loader, which leaks it on some unreadable files.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        // The 0 tells the loader to leave the source open, which makes the close below the only
        // one.
        ChunkHandle chunk(source ? mixer().LoadWAV_RW(source, 0) : nullptr);
        if (source) {
            SDL_RWclose(source);
        }
        if (!chunk) {
            log("AudioEngine: cannot load the effect %s: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        // The chunk stays at this address until its entry is erased, however many effects are
        // added later.
        return effects.emplace(path, std::move(chunk)).first->second.get();
    }

    // A free channel, adding channels while there are fewer than kMostChannels; -1 when all are busy.
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
        // Channel -1 asks for the first free one. A loop count of -1 repeats without end, and 0
        // plays the sound once.
        int channel = mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
        int count = static_cast<int>(channelInstances.size());
        if (channel < 0 && count < kMostChannels) {
            count = mixer().AllocateChannels(std::min(count * 2, kMostChannels));
            // Keeps one slot for each channel, so that a channel number is always a valid index.
            // New slots hold kInvalidInstance until something plays there.
            channelInstances.resize(static_cast<std::size_t>(count), kInvalidInstance);
            channel = mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        return channel;
    }

    std::map<std::string, ChunkHandle> effects;
    MusicHandle music;
    // The id of the instance last started on each channel.
    std::vector<int> channelInstances;
};

// Each failed step undoes the ones before it and leaves _device null, so the engine still exists
// and is merely silent.
MixerAudioEngine::MixerAudioEngine() {
    if (!mixer().library) {
        log("AudioEngine: no audio (%s); sound stays off", mixer().error.c_str());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio (%s); sound stays off", SDL_GetError());
        return;
    }
    // Without the decoders only WAV plays; the effects that need them then fail to load one by one.
    mixer().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 44100 Hz in stereo with a buffer of 1024 sample frames, which is about 23 ms of sound.
    if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s); sound stays off", Mix_GetError());
        mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Created only after the device is open, because its destructor closes the device.
    _device = std::make_unique<Device>();
    int count = mixer().AllocateChannels(kInitialChannels);
    _device->channelInstances.assign(static_cast<std::size_t>(count), kInvalidInstance);
}

// Defaulted here, where Device is a complete type, as destroying it requires.
MixerAudioEngine::~MixerAudioEngine() = default;

bool MixerAudioEngine::isSilent() const {
    return !_device;
}

// A silent engine reports success, so missing audio does not look like a missing file.
bool MixerAudioEngine::preloadEffect(const std::string& path) {
    return !_device || _device->effect(path) != nullptr;
}

void MixerAudioEngine::unloadEffect(const std::string& path) {
    if (!_device) {
        return;
    }
    auto found = _device->effects.find(path);
    if (found == _device->effects.end()) {
        return;
    }
    // Channels that play this chunk must stop before the erase below frees its samples. Their ids
    // are cleared too, so a later stopEffect with one of them does nothing.
    for (std::size_t channel = 0; channel < _device->channelInstances.size(); ++channel) {
        if (mixer().GetChunk(static_cast<int>(channel)) == found->second.get()) {
            mixer().HaltChannel(static_cast<int>(channel));
            _device->channelInstances[channel] = kInvalidInstance;
        }
    }
    _device->effects.erase(found);
}

// Starts the effect and gives an id for stopEffect, or kInvalidInstance if it cannot be loaded or
// no channel is free. The pitch is ignored. A silent engine still hands out fresh ids, so callers
// see a normal start.
int MixerAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (!_device) {
        return _nextInstance++;
    }
    Mix_Chunk* chunk = _device->effect(path);
    if (!chunk) {
        return kInvalidInstance;
    }
    int channel = _device->playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        log("AudioEngine: no free channel to play %s", path.c_str());
        return kInvalidInstance;
    }
    // A gain of 0.5 becomes 64 of 128. The volume belongs to the channel and outlasts the sound,
    // so it is set anew for each play.
    mixer().Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only weakens the far side: 0 gives 255 on both, and 0.5 gives 127 left and 255
    // right.
    auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - clampedPan));
    auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + clampedPan));
    mixer().SetPanning(channel, left, right);
    int instance = _nextInstance++;
    // Overwrites the id of the sound that used this channel before, so stopping that old id cannot
    // halt the new sound.
    _device->channelInstances[static_cast<std::size_t>(channel)] = instance;
    return instance;
}

void MixerAudioEngine::stopEffect(int instance) {
    // Unused channels hold kInvalidInstance, so without this test the search below would find one
    // of them.
    if (!_device || instance == kInvalidInstance) {
        return;
    }
    auto& instances = _device->channelInstances;
    auto found = std::find(instances.begin(), instances.end(), instance);
    if (found != instances.end()) {
        mixer().HaltChannel(static_cast<int>(found - instances.begin()));
        *found = kInvalidInstance;
    }
}

void MixerAudioEngine::pauseAllEffects() {
    if (_device) {
        mixer().Pause(-1);
    }
}

void MixerAudioEngine::resumeAllEffects() {
    if (_device) {
        mixer().Resume(-1);
    }
}

void MixerAudioEngine::stopAllEffects() {
    if (_device) {
        mixer().HaltChannel(-1);
        // The ids given out so far stop matching any channel, while _nextInstance runs on and does
        // not repeat them.
        std::fill(_device->channelInstances.begin(), _device->channelInstances.end(), kInvalidInstance);
    }
}

bool MixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!_device) {
        return true;
    }
    // The old music ends before the new file is looked up, so a failed start leaves no music
    // playing.
    stopBackgroundMusic();
    std::string file = soundFile(path, "music");
    if (file.empty()) {
        return false;
    }
    MusicHandle music(mixer().LoadMUS(file.c_str()));
    if (!music) {
        log("AudioEngine: cannot load the music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // For music, -1 repeats until stopped and 1 plays it through once, unlike the count for
    // effects, where 0 means once.
    if (mixer().PlayMusic(music.get(), loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play the music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // Kept only once it plays, as the mixer reads from the music object during playback. On the
    // failures above, the local handle frees it.
    _device->music = std::move(music);
    return true;
}

void MixerAudioEngine::stopBackgroundMusic() {
    if (_device) {
        // Halts first, so that the object freed next is no longer in use.
        mixer().HaltMusic();
        _device->music.reset();
    }
}

void MixerAudioEngine::pauseBackgroundMusic() {
    if (_device) {
        mixer().PauseMusic();
    }
}

void MixerAudioEngine::resumeBackgroundMusic() {
    if (_device) {
        mixer().ResumeMusic();
    }
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so the pause needs a test of its own. A silent
    // engine answers false here, even after playBackgroundMusic returned true.
    return _device && _device->music && mixer().PlayingMusic() && !mixer().PausedMusic();
}

} // namespace engine
