#pragma once

#include "Engine/Base/Ref.h"

namespace vexlo {

class TString;

// A player of a match. The match manager tells every player of the match and stage events.
class TPlayer : public engine::Ref {
public:
    virtual TString* getName() const = 0;
    virtual void setName(TString* name) = 0;
    virtual TString* getID() const = 0;
    virtual void setID(TString* id) = 0;
    virtual int getScore() const = 0;
    virtual void setScore(int score) = 0;
    virtual void resetInfo() = 0;
    virtual void onMatchEntered() = 0;
    virtual void onMatchLeaved() = 0;
    virtual void onStageEntered() = 0;
    virtual void onStageLeaved() = 0;
    virtual void onStagePaused() = 0;
    virtual void onStageResumed() = 0;

protected:
    TPlayer() = default;
};

} // namespace vexlo
