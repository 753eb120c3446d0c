#pragma once

#include "Quillkit/Model/TPlayer.h"

namespace vexlo {

// A player with a name, an id and a score; the match and stage hooks do nothing.
class TAbstractPlayer : public TPlayer {
public:
    static constexpr int InitialScore = 500;

    ~TAbstractPlayer() override;

    TString* getName() const override { return _name; }
    void setName(TString* name) override;
    TString* getID() const override { return _id; }
    void setID(TString* id) override;
    int getScore() const override { return _score; }
    // Stored as it is; a game's player may clamp it.
    void setScore(int score) override { _score = score; }
    // Back to the initial score.
    void resetInfo() override;
    void onMatchEntered() override {}
    void onMatchLeaved() override {}
    void onStageEntered() override {}
    void onStageLeaved() override {}
    void onStagePaused() override {}
    void onStageResumed() override {}

    // Sets the name and the id (either may be null) and the initial score.
    virtual bool init(TString* name, TString* id);

protected:
    TAbstractPlayer() = default;

private:
    TString* _name = nullptr; // retained
    TString* _id = nullptr;   // retained
    int _score = 0;
};

} // namespace vexlo
