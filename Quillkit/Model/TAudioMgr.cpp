/*
 * Keeps the sound-effect and music switches and passes each change on in a fixed order: own field,
 * settings, delegate and, for music, the start or stop hook. The constructor registers the object
 * as the shared instance and the destructor withdraws it. Because init() reads the settings
 * singleton, the settings come first.
 */
#include "Quillkit/Model/TAudioMgr.h"

#include "Engine/Platform/AudioEngine.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Model/TAudioMgrDelegate.h"
#include "Quillkit/Model/TSettings.h"

namespace vexlo {

TAudioMgr* TAudioMgr::s_instance = nullptr;
TObjectAutoRelease TAudioMgr::s_instanceGuard;
// Plain TAudioMgr by default; initSharedInstanceOf() swaps in the subclass's maker.
bool (*TAudioMgr::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TAudioMgr>;

TAudioMgr::TAudioMgr() {
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TAudioMgr");
}

TAudioMgr::~TAudioMgr() {
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TAudioMgr::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TAudioMgr>();
}

TAudioMgr* TAudioMgr::getInstance() {
    if (!s_instance) {
        s_makeSharedInstance();
    }
    return s_instance;
}

bool TAudioMgr::init() {
    TSettings* settings = TSettings::getInstance();
    _sfxEnabled = !settings->isSoundOff();
    _bgMusicEnabled = !settings->isBgMusicOff();
    _delegate = nullptr;
    return true;
}

void TAudioMgr::setSfxEnabled(bool on) {
    // Setting the current value again neither notifies the delegate nor restarts the music.
    if (on == _sfxEnabled) {
        return;
    }
    _sfxEnabled = on;
    TSettings::getInstance()->setSoundOff(!on);
    if (_delegate) {
        _delegate->onSfxEnabled(on);
    }
}

void TAudioMgr::setBgMusicEnabled(bool on) {
    if (on == _bgMusicEnabled) {
        return;
    }
    _bgMusicEnabled = on;
    TSettings::getInstance()->setBgMusicOff(!on);
    if (_delegate) {
        _delegate->onBgMusicEnabled(on);
    }
    if (on) {
        startBgMusic();
    } else {
        stopBgMusic();
    }
}

void TAudioMgr::pauseAudio() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
}

void TAudioMgr::resumeAudio() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeAllEffects();
    // Pausing ignores the switch, but resuming must check it, or music switched off during the
    // pause could come back.
    if (isBgMusicEnabled()) {
        audio->resumeBackgroundMusic();
    }
}

} // namespace vexlo
