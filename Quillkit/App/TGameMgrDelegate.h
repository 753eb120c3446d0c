#pragma once

namespace vexlo {

// Told of match and stage events by a match manager. Held as a plain pointer by the manager, so it has no
// virtual destructor: nobody deletes a delegate through it.
class TGameMgrDelegate {
public:
    virtual void onMatchStarted() {}
    virtual void onMatchEnded() {}
    virtual void onStageStarted(int /*stage*/) {}
    virtual void onStagePaused(int /*stage*/) {}
    virtual void onStageResumed(int /*stage*/) {}
    virtual void onStageEnded(int /*stage*/) {}

protected:
    ~TGameMgrDelegate() = default;
};

} // namespace vexlo
