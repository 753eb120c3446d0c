#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TObjectAutoRelease.h"

namespace vexlo {

class TAudioMgrDelegate;

// The audio manager singleton: the sound-effect and background-music switches, mirrored into the settings,
// and the pause and resume of all engine audio. The game's subclass owns the sound files.
class TAudioMgr : public engine::Ref {
public:
    // Throws a TException* "TAudioMgr instance already exists" when there is one.
    TAudioMgr();
    ~TAudioMgr() override;
    TAudioMgr(const TAudioMgr&) = delete;
    TAudioMgr& operator=(const TAudioMgr&) = delete;

    // Constructs a TAudioMgr and runs its init.
    static void initSharedInstance();
    // The singleton, made through initSharedInstance() when there is none yet.
    static TAudioMgr* getInstance();

    virtual TAudioMgrDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TAudioMgrDelegate* delegate) { _delegate = delegate; }
    virtual bool isSfxEnabled() const { return _sfxEnabled; }
    // A change goes into the settings in memory (saved with the next settings save) and to the delegate.
    virtual void setSfxEnabled(bool on);
    virtual bool isBgMusicEnabled() const { return _bgMusicEnabled; }
    // As setSfxEnabled, then starts or stops the music through the hooks.
    virtual void setBgMusicEnabled(bool on);
    // Takes the switches from the settings, which must be loaded before; answers true.
    virtual bool init();
    // Hooks of the game's subclass; they do nothing here.
    virtual void preloadEffects() {}
    virtual void unloadEffects() {}
    virtual void stopAllEffects() {}
    virtual void startBgMusic() {}
    virtual void stopBgMusic() {}
    virtual void pauseAudio();
    // Resumes the effects, and the music only while it is enabled.
    virtual void resumeAudio();

private:
    static TAudioMgr* s_instance;
    static TObjectAutoRelease s_instanceGuard;

    TAudioMgrDelegate* _delegate = nullptr; // not retained
    bool _sfxEnabled = true;
    bool _bgMusicEnabled = true;
};

} // namespace vexlo
