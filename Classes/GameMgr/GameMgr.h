#pragma once

#include "Quillkit/Components/TDialog.h"
#include "Quillkit/Model/TGameMgr.h"

#include <functional>

namespace vexlo {

class AreaCards;
class HumanPlayer;
class PlayScene;
class RootLayer;
class UICardMoveInfo;

// The game's match manager: it deals a new match or restores a saved one, opens the play scene and
// starts the match, adds an abandoned match to the statistics, opens the game dialogs with one shared
// action that pauses and resumes the match, and passes the player's option flags through to the
// settings. It owns the play screen's root layer, the card model of the three table areas and the open
// dialog. The table's reports get neutral answers here; the classic manager does the bookkeeping.
class GameMgr : public TGameMgr {
public:
    ~GameMgr() override;

    // The base's init, then three empty areas: stock (6 piles), foundation (8) and tableau (10).
    bool init(GameType type) override;

    void quitCurrentMatch() override;
    // There is no home screen: nothing.
    void quitToHomeScene() override {}
    void resetInfo(TSavedGame* saved) override;
    void cleanup() override;
    int getStage() override;
    void pauseStage() override;
    void resumeStage() override;
    void onMatchStarted() override;
    void onMatchEnded() override;
    void onStagePaused() override;
    void onStageResumed() override;
    void initMatch() override;
    void doStartMatch() override;
    void initStage() override;
    void doStartStage() override;
    TPlayer* newMePlayer() override;
    TPlayer* newOpponentPlayer() override;
    void onKeyPressed(TKeyboardEvent* event) override { (void)event; }
    void onKeyReleased(TKeyboardEvent* event) override { (void)event; }
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

    // Not retained for the caller; null between a quit and the next match start.
    virtual RootLayer* getRootLayer() const { return _rootLayer; }
    // The rule flag of the match; setRuleDraw3 writes the settings, which the next reset reads.
    virtual bool isRuleDraw3() const { return _ruleDraw3; }
    virtual void setRuleDraw3(bool on);
    virtual bool isShowedUndoTip() const;
    virtual void setShowedUndoTip(bool on);
    virtual bool isShowedSwitchHintTip() const;
    virtual void setShowedSwitchHintTip(bool on);
    virtual bool isShowedScrollTip() const;
    virtual void setShowedScrollTip(bool on);
    virtual bool isShowedFirstHint() const;
    virtual void setShowedFirstHint(bool on);
    virtual bool isRated() const;
    virtual void setRated(bool on);
    virtual void replayMatch() {}
    // Adds the unfinished match's moves and time to the level's totals; a won match was counted already.
    virtual void updateStatistics();
    // The framework's match start: the match and its first stage.
    virtual void actualDoStartMatch();
    virtual void initGameLayer();
    virtual AreaCards* getStockCards() const { return _stockCards; }
    virtual AreaCards* getFoundationCards() const { return _foundationCards; }
    virtual AreaCards* getTableAuxCards() const { return _tableAuxCards; }
    virtual bool isUXLeftHanded() const;
    virtual void setUXLeftHanded(bool on);
    virtual bool isUXShowScore() const;
    virtual void setUXShowScore(bool on);
    virtual bool isUXShowTime() const;
    virtual void setUXShowTime(bool on);
    virtual int getScore();
    virtual int getMoves();
    virtual UICardMoveInfo* getLastMove();
    virtual float getElapsedTime();
    virtual void onTimePassed(float seconds) { (void)seconds; }
    virtual bool onCardsWillDeal() { return false; }
    virtual void onCardsDealed() {}
    virtual bool onCardsWillMove(UICardMoveInfo* move) {
        (void)move;
        return false;
    }
    virtual void onCardsMoved(UICardMoveInfo* move) { (void)move; }
    virtual bool onCardsFaceWillToggle(TArray* cards, UICardMoveInfo* move) {
        (void)cards;
        (void)move;
        return false;
    }
    virtual void onCardsFaceToggled(TArray* cards, UICardMoveInfo* move) {
        (void)cards;
        (void)move;
    }
    virtual bool onFirstUserAction() { return false; }
    // Each game dialog is built and shown by its own operation, through showDialog.
    virtual void showGameDialog();
    virtual void showThemesDialog();
    virtual void showSettingsDialog();
    // With the player's score and time, and the congratulations effect.
    virtual void showGameCompleteDialog();
    // Over the current dialog, which stays open; the manager keeps no reference to it.
    virtual void showRateDialog();
    virtual void showStatisticsDialog();
    // Showing pauses the stage; hidden, the stage resumes and the dialog is let go, and a cancelled
    // game-complete dialog deals again at the same level. Only the current dialog is answered.
    virtual TDialog::ActionFunction createDefaultDialogAction();

    // The open dialog; not retained for the caller.
    TDialog* getCurrentDialog() const { return _currentDialog; }
    HumanPlayer* getHumanPlayer() const;

    enum class DialogOwnership { Current, Unowned };
    // The shared steps of every show operation: hides and lets go of the current dialog (unless the new
    // one is unowned), makes the new one current, then init, layout, the default action, the caller's
    // preparation, show and the dim layer over the root layer. Takes over the caller's one reference to
    // the new dialog.
    void showDialog(TDialog* dialog, DialogOwnership ownership,
                    const std::function<void(TDialog*)>& beforeShow = nullptr);

protected:
    GameMgr() = default;

    void setCurrentDialog(TDialog* dialog);

private:
    // Stops and lets go of the root layer.
    void dropRootLayer();

    RootLayer* _rootLayer = nullptr; // retained
    bool _ruleDraw3 = false;
    AreaCards* _stockCards = nullptr;      // retained
    AreaCards* _foundationCards = nullptr; // retained
    AreaCards* _tableAuxCards = nullptr;   // retained
    TDialog* _currentDialog = nullptr;     // retained
    // The play scene initMatch handed to the scene manager, kept until it is the running scene, so that
    // doStartMatch does not build a second one before the engine's next frame.
    PlayScene* _pendingPlayScene = nullptr; // retained
};

} // namespace vexlo
