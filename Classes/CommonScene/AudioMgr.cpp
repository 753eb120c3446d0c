#include "Classes/CommonScene/AudioMgr.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/AudioEngine.h"

namespace vexlo {

namespace {

constexpr const char* CARD_FLIP_FILE = "FlipCard.wav";
constexpr const char* CARD_MOVE_FILE = "MoveCard.mp3";
constexpr const char* MOVE_NOT_AVAILABLE_FILE = "CantUseCard.wav";
constexpr const char* AUTO_COMPLETE_START_FILE = "StartAutoComplete.wav";
constexpr const char* CONGRATULATIONS_FILE = "GotLevelUp.mp3";
constexpr int NO_INSTANCE = -1;

} // namespace

void AudioMgr::initSharedInstance() {
    (new AudioMgr())->init();
}

AudioMgr* AudioMgr::getInstance() {
    auto* mgr = dynamic_cast<AudioMgr*>(TAudioMgr::getInstance());
    ENGINE_ASSERT(mgr, "AudioMgr::getInstance() - the audio singleton is not the game's.");
    return mgr;
}

AudioMgr::~AudioMgr() {
    engine::log("AudioMgr is being deallocated...");
}

bool AudioMgr::init() {
    _cardFlipInstance = NO_INSTANCE;
    _cardMoveInstance = NO_INSTANCE;
    _moveNotAvailableInstance = NO_INSTANCE;
    _autoCompleteStartInstance = NO_INSTANCE;
    _congratulationsInstance = NO_INSTANCE;
    return TAudioMgr::init();
}

void AudioMgr::play(const char* file, int& lastInstance) {
    if (!isSfxEnabled()) {
        return;
    }
    lastInstance = engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void AudioMgr::stop(int& lastInstance) {
    if (lastInstance == NO_INSTANCE) {
        return;
    }
    engine::AudioEngine::getInstance()->stopEffect(lastInstance);
    lastInstance = NO_INSTANCE;
}

void AudioMgr::playEffectCardFlip() {
    play(CARD_FLIP_FILE, _cardFlipInstance);
}

void AudioMgr::stopEffectCardFlip() {
    stop(_cardFlipInstance);
}

void AudioMgr::playEffectCardMove() {
    play(CARD_MOVE_FILE, _cardMoveInstance);
}

void AudioMgr::stopEffectCardMove() {
    stop(_cardMoveInstance);
}

void AudioMgr::playEffectMoveNotAvailable() {
    play(MOVE_NOT_AVAILABLE_FILE, _moveNotAvailableInstance);
}

void AudioMgr::stopEffectMoveNotAvailable() {
    stop(_moveNotAvailableInstance);
}

void AudioMgr::playEffectAutoCompleteStart() {
    play(AUTO_COMPLETE_START_FILE, _autoCompleteStartInstance);
}

void AudioMgr::stopEffectAutoCompleteStart() {
    stop(_autoCompleteStartInstance);
}

void AudioMgr::playEffectCongratulations() {
    stopEffectCongratulations();
    play(CONGRATULATIONS_FILE, _congratulationsInstance);
}

void AudioMgr::stopEffectCongratulations() {
    stop(_congratulationsInstance);
}

} // namespace vexlo
