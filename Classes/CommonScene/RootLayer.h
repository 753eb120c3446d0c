#pragma once

#include "Classes/GameLayer/GamePlayDelegate.h"
#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Components/TLayer.h"
#include "Quillkit/Model/TAudioMgrDelegate.h"

namespace vexlo {

class BgLayer;
class GameMgr;
class GamePlayView;
class HUDLayer;
class MainLayer;
class SubLayer;

// The content layer of the play scene. It tracks the stage, passes start, stop, pause and resume on to
// the table, and is the play view's delegate: every question and report of the table goes to the game
// manager. It owns the three layers of the play screen, bottom to top: backdrop, main and heads-up.
//
// Stage states: 1 created, 2 started, 3 paused, 4 stopped.
class RootLayer : public TLayer, public TAudioMgrDelegate, public GamePlayDelegate {
public:
    // Autoreleased, or null when init fails.
    static RootLayer* create();
    ~RootLayer() override;

    // State 1, no game manager, the three layers, and the audio manager's listener.
    bool init() override;

    virtual GameMgr* getGameMgr() const { return _gameMgr; }
    virtual void setGameMgr(GameMgr* gameMgr) { _gameMgr = gameMgr; }
    virtual GameState getState() const { return _state; }
    virtual void setState(GameState state) { _state = state; }

    // Each acts only from the states of its transition: start from any state but 2, stop from 2 or 3,
    // pause from 2, resume from 3. The engine pauses the layer when it leaves the running scene and
    // resumes it when it comes back, so these take the place of the node's own pause and resume.
    virtual void start();
    virtual void stop();
    void pause() override;
    void resume() override;

    virtual BgLayer* getBgLayer() const { return _bgLayer; }
    virtual MainLayer* getMainLayer() const { return _mainLayer; }
    virtual HUDLayer* getHUDLayer() const { return _hudLayer; }

    // The labels' refreshers; the game manager calls them when the figures change.
    virtual void updateTime();
    virtual void updateScore();
    virtual void updateMoves();
    // Lays out the three layers in stacking order; the game manager calls it once after creation.
    virtual void layout();
    // The main layer's table.
    virtual GamePlayView* getGamePlayView() const;
    // Replaces the main layer's table; the next layout makes this layer its delegate.
    virtual void setGamePlayView(GamePlayView* view);
    virtual void initSubLayers();

    // The hint counter and the Hint button's drawing order, on the main layer.
    virtual void showHintNumber(int current, int total);
    virtual void hideHintNumber();
    virtual void showNoMoreHint(int times);
    virtual void setEnableDimButtonHint(bool dim);
    virtual void setEnableButtonUndo(bool enable);

    // Forwarded to the game manager.
    bool isRuleDraw3() override;
    virtual void setRuleDraw3(bool on);
    bool isShowedUndoTip() override;
    virtual void setShowedUndoTip(bool on);
    virtual bool isShowedSwitchHintTip();
    virtual void setShowedSwitchHintTip(bool on);
    bool isShowedScrollTip() override;
    virtual void setShowedScrollTip(bool on);
    virtual bool isShowedFirstHint();
    virtual void setShowedFirstHint(bool on);
    bool isUXLeftHanded() override;
    virtual void setUXLeftHanded(bool on);
    AreaCards* getStockCards() override;
    AreaCards* getFoundationCards() override;
    AreaCards* getTableAuxCards() override;
    bool onCardsWillDeal() override;
    void onCardsDealed() override;
    bool onCardsWillMove(UICardMoveInfo* move) override;
    void onCardsMoved(UICardMoveInfo* move) override;
    bool onCardsFaceWillToggle(TArray* cards, UICardMoveInfo* move) override;
    void onCardsFaceToggled(TArray* cards, UICardMoveInfo* move) override;
    bool onFirstUserAction() override;
    virtual void onTimePassed(float seconds);
    int getScore() override;
    int getMoves() override;
    UICardMoveInfo* getLastMove() override;
    float getElapsedTime() override;
    virtual void requestPause();
    virtual void requestResume();
    // Ends the stage and deals a new match at the level.
    virtual void onNewGame(DifficultyLevel level);

protected:
    RootLayer() = default;

private:
    void forEachSubLayer(void (SubLayer::*hook)());

private:
    GameMgr* _gameMgr = nullptr; // not retained: the manager owns this layer
    GameState _state = GameStateIdle;
    BgLayer* _bgLayer = nullptr;     // retained
    MainLayer* _mainLayer = nullptr; // retained
    HUDLayer* _hudLayer = nullptr;   // retained
};

} // namespace vexlo
