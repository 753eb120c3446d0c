#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"

namespace vexlo {

class TAudioMgrDelegate;

// The audio manager singleton: the sound-effect and background-music switches, mirrored into the settings,
// and the pause and resume of all engine audio. The game's subclass owns the sound files.
class TAudioMgr : public engine::Ref {
public:
    // Constructs a TAudioMgr, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TAudioMgr when no subclass installed itself.
    static TAudioMgr* getInstance();
    // The shared instance or null; never makes one.
    static TAudioMgr* getExistingInstance() { return s_instance; }
    // Throws a TException* "TAudioMgr instance already exists" when there is one.
    TAudioMgr();
    ~TAudioMgr() override;
    TAudioMgr(const TAudioMgr&) = delete;
    TAudioMgr& operator=(const TAudioMgr&) = delete;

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

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TAudioMgr
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TAudioMgr, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }

private:
    static TAudioMgr* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;

    TAudioMgrDelegate* _delegate = nullptr; // not retained
    bool _sfxEnabled = true;
    bool _bgMusicEnabled = true;
};

} // namespace vexlo
