/*
 * Ties eight game sounds to a file and a remembered engine instance id apiece. The public play and
 * stop methods only pick the file and the id field; the shared play() and stop() do the work,
 * talking to the engine and keeping the id up to date. An id equal to kNoInstance means there is
 * nothing to stop. initSharedInstance() has to run before getInstance() can return a manager.
 */
#include "Classes/CommonScene/AudioMgr.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/AudioEngine.h"

namespace vexlo {

namespace {

constexpr const char* kButtonClickFile = "Button.mp3";
constexpr const char* kCardFlipFile = "FlipCard.wav";
constexpr const char* kCardMoveFile = "MoveCard.mp3";
constexpr const char* kCardRecoilFile = "CardRecoil.mp3";
constexpr const char* kCardShuffleFile = "Shuffle.wav";
constexpr const char* kMoveNotAvailableFile = "CantUseCard.wav";
constexpr const char* kAutoCompleteStartFile = "StartAutoComplete.wav";
constexpr const char* kCongratulationsFile = "GotLevelUp.mp3";
// Has to stay equal to the -1 that the header gives the instance fields, since stop() reads it as
// "no sound".
constexpr int kNoInstance = -1;
// In the order the engine is asked to preload and unload them.
constexpr const char* kPreloadedFiles[] = {kButtonClickFile,      kCardMoveFile,    kCardFlipFile,
                                           kCardRecoilFile,       kCardShuffleFile, kMoveNotAvailableFile,
                                           kAutoCompleteStartFile};

} // namespace

bool AudioMgr::initSharedInstance() {
    return initSharedInstanceOf<AudioMgr>();
}

AudioMgr* AudioMgr::getInstance() {
    // The cast gives null both when there is no singleton yet and when it is of another class.
    auto* mgr = dynamic_cast<AudioMgr*>(TAudioMgr::getInstance());
    ENGINE_ASSERT(mgr, "AudioMgr::getInstance() - the audio singleton is not the game's.");
    return mgr;
}

AudioMgr::~AudioMgr() {
    engine::log("AudioMgr is being deallocated...");
}

bool AudioMgr::init() {
    _buttonClickInstance = kNoInstance;
    _cardFlipInstance = kNoInstance;
    _cardMoveInstance = kNoInstance;
    _cardRecoilInstance = kNoInstance;
    _cardShuffleInstance = kNoInstance;
    _moveNotAvailableInstance = kNoInstance;
    _autoCompleteStartInstance = kNoInstance;
    _congratulationsInstance = kNoInstance;
    return TAudioMgr::init();
}

void AudioMgr::preloadEffects() {
    // A file added to the array is covered by preload and unload alike.
    for (const char* file : kPreloadedFiles) {
        engine::AudioEngine::getInstance()->preloadEffect(file);
    }
}

void AudioMgr::unloadEffects() {
    for (const char* file : kPreloadedFiles) {
        engine::AudioEngine::getInstance()->unloadEffect(file);
    }
}

void AudioMgr::setActiveBgMusic(BgMusicType music) {
    if (music == _activeBgMusic) {
        return;
    }
    // Stopped before the field changes, so an override of stopBgMusic() still sees the outgoing
    // music and startBgMusic() sees the new one.
    stopBgMusic();
    _activeBgMusic = music;
    startBgMusic();
}

void AudioMgr::play(const char* file, int& lastInstance, bool stopPrevious) {
    // With effects off the earlier sound is not cut either, and its id stays for a later stop.
    if (!isSfxEnabled()) {
        return;
    }
    // Without this stop the old id is simply overwritten: after two flips with ids 7 and 8 the
    // field holds 8, so the stop method ends the second flip and the first plays out.
    if (stopPrevious) {
        stop(lastInstance);
    }
    lastInstance = engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioMgr::stop(int& lastInstance) {
    if (lastInstance == kNoInstance) {
        return;
    }
    engine::AudioEngine::getInstance()->stopEffect(lastInstance);
    // Cleared so that a repeated stop does nothing. A sound that ends by itself does not clear its
    // id.
    lastInstance = kNoInstance;
}

void AudioMgr::playEffectButtonClick() {
    play(kButtonClickFile, _buttonClickInstance, true);
}

void AudioMgr::stopEffectButtonClick() {
    stop(_buttonClickInstance);
}

void AudioMgr::playEffectCardFlip() {
    play(kCardFlipFile, _cardFlipInstance, false);
}

void AudioMgr::stopEffectCardFlip() {
    stop(_cardFlipInstance);
}

void AudioMgr::playEffectCardMove() {
    play(kCardMoveFile, _cardMoveInstance, false);
}

void AudioMgr::stopEffectCardMove() {
    stop(_cardMoveInstance);
}

void AudioMgr::playEffectCardRecoil() {
    play(kCardRecoilFile, _cardRecoilInstance, true);
}

void AudioMgr::stopEffectCardRecoil() {
    stop(_cardRecoilInstance);
}

void AudioMgr::playEffectCardShuffle() {
    play(kCardShuffleFile, _cardShuffleInstance, true);
}

void AudioMgr::stopEffectCardShuffle() {
    stop(_cardShuffleInstance);
}

void AudioMgr::playEffectMoveNotAvailable() {
    play(kMoveNotAvailableFile, _moveNotAvailableInstance, true);
}

void AudioMgr::stopEffectMoveNotAvailable() {
    stop(_moveNotAvailableInstance);
}

void AudioMgr::playEffectAutoCompleteStart() {
    play(kAutoCompleteStartFile, _autoCompleteStartInstance, true);
}

void AudioMgr::stopEffectAutoCompleteStart() {
    stop(_autoCompleteStartInstance);
}

void AudioMgr::playEffectCongratulations() {
    play(kCongratulationsFile, _congratulationsInstance, true);
}

void AudioMgr::stopEffectCongratulations() {
    stop(_congratulationsInstance);
}

} // namespace vexlo
