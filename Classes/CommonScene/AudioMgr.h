#pragma once

#include "Quillkit/Model/TAudioMgr.h"

namespace vexlo {

// The game's audio manager: the framework's switches and the game's sound effects, each played through
// the engine's audio engine when sound effects are on. Card moves and turns overlap freely.
class AudioMgr : public TAudioMgr {
public:
    // Constructs the one AudioMgr, which becomes the TAudioMgr singleton, and runs its init.
    static void initSharedInstance();
    // The game's manager; null (with an assertion) while the audio singleton is not the game's.
    static AudioMgr* getInstance();

    ~AudioMgr() override;
    bool init() override;

    virtual void playEffectCardFlip();
    virtual void stopEffectCardFlip();
    virtual void playEffectCardMove();
    virtual void stopEffectCardMove();
    // The refusal of a run that has nowhere to go.
    virtual void playEffectMoveNotAvailable();
    virtual void stopEffectMoveNotAvailable();
    virtual void playEffectAutoCompleteStart();
    virtual void stopEffectAutoCompleteStart();
    // Stops its previous instance first; not preloaded.
    virtual void playEffectCongratulations();
    virtual void stopEffectCongratulations();

protected:
    AudioMgr() = default;

private:
    // Plays the file once and answers its instance id, or leaves the id when effects are off.
    void play(const char* file, int& lastInstance);
    static void stop(int& lastInstance);

    int _cardFlipInstance = -1;
    int _cardMoveInstance = -1;
    int _moveNotAvailableInstance = -1;
    int _autoCompleteStartInstance = -1;
    int _congratulationsInstance = -1;
};

} // namespace vexlo
