#pragma once

#include "Quillkit/Model/TAudioMgr.h"

namespace vexlo {

// The game has no background music; nothing sets one.
enum BgMusicType : int { BgMusicNone = 0 };

// The game's sound effects. Each play operation plays its file once when effects are on; all but the
// card move and flip cut their own previous sound off first, so those two overlap freely.
class AudioMgr : public TAudioMgr {
public:
    // Constructs the one AudioMgr, which becomes the TAudioMgr singleton, and runs its init.
    static bool initSharedInstance();
    // The game's manager; null (with an assertion) while the audio singleton is not the game's.
    static AudioMgr* getInstance();

    ~AudioMgr() override;
    bool init() override;
    // The seven effects the game plays often; the congratulations sound is loaded when first played.
    void preloadEffects() override;
    void unloadEffects() override;
    void stopAllEffects() override {}
    void startBgMusic() override {}
    void stopBgMusic() override {}
    virtual BgMusicType getActiveBgMusic() const { return _activeBgMusic; }
    virtual void setActiveBgMusic(BgMusicType music);

    virtual void playEffectButtonClick();
    virtual void stopEffectButtonClick();
    virtual void playEffectCardFlip();
    virtual void stopEffectCardFlip();
    virtual void playEffectCardMove();
    virtual void stopEffectCardMove();
    virtual void playEffectCardRecoil();
    virtual void stopEffectCardRecoil();
    virtual void playEffectCardShuffle();
    virtual void stopEffectCardShuffle();
    virtual void playEffectMoveNotAvailable();
    virtual void stopEffectMoveNotAvailable();
    virtual void playEffectAutoCompleteStart();
    virtual void stopEffectAutoCompleteStart();
    virtual void playEffectCongratulations();
    virtual void stopEffectCongratulations();

    // Public for the singleton guard, which constructs the shared instance; use initSharedInstance().
    AudioMgr() = default;

private:
    // Plays the file once and keeps the engine's instance id, or does nothing when effects are off.
    void play(const char* file, int& lastInstance, bool stopPrevious);
    static void stop(int& lastInstance);

    int _buttonClickInstance = -1;
    int _cardFlipInstance = -1;
    int _cardMoveInstance = -1;
    int _cardRecoilInstance = -1;
    int _cardShuffleInstance = -1;
    int _moveNotAvailableInstance = -1;
    int _autoCompleteStartInstance = -1;
    int _congratulationsInstance = -1;
    BgMusicType _activeBgMusic = BgMusicNone;
};

} // namespace vexlo
