#pragma once

#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Size.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <functional>

namespace engine {
class Touch;
} // namespace engine

namespace vexlo {

class CardAreaView;
class CardList;
class CardMovingCtrl;
class FoundationAreaView;
class GamePlayDelegate;
class StockAreaView;
class TableAuxAreaView;
class TArray;
class UICard;
class UICardMoveInfo;
class UIPile;

enum _game_play_state : int32_t {
    GamePlayStateShowingTableauHint = 0,
    GamePlayStateShowingStockHint = 1,
    GamePlayStateIdle = 3,
};

// The card-table controller node of the play screen: it owns the foundation, stock and tableau area views
// and the card moving controller, places the areas for the orientation and hand, deals the first cards of
// a match and relays style changes to the areas. Main thread only.
class GamePlayView : public engine::Node,
                     public TTouchHandler,
                     public TGestureHandler,
                     public StyleChangeListener {
public:
    // Seconds per card of a fresh first deal; a resumed match is laid out at once.
    static constexpr float kDealCardSeconds = 0.02f;
    static constexpr float kTurnSeconds = 0.2f;
    // From the last dealt card to the turn of the top cards, and from the turn to the delegate's report.
    static constexpr float kTurnDelaySeconds = 0.1f;
    static constexpr float kDealtDelaySeconds = 0.2f;
    // The stock pile that holds the whole first deal, before it is dealt.
    static constexpr int kFreshStockCards = 54;

    static GamePlayView* create();
    ~GamePlayView() override;
    bool init() override;

    // The match owner; not retained, it outlives the play view.
    virtual GamePlayDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(GamePlayDelegate* delegate) { _delegate = delegate; }
    virtual FoundationAreaView* getFoundationAreaView() const { return _foundationAreaView; }
    virtual StockAreaView* getStockAreaView() const { return _stockAreaView; }
    virtual TableAuxAreaView* getTableAuxAreaView() const { return _tableAuxAreaView; }
    virtual CardMovingCtrl* getCardMovingCtrl() const { return _cardMovingCtrl; }
    virtual _game_play_state getGamePlayState() const { return _gamePlayState; }
    virtual void setGamePlayState(_game_play_state state) { _gamePlayState = state; }
    // The tap being answered while a hint shows.
    virtual int getTapId() const { return _tapId; }
    virtual void setTapId(int tapId) { _tapId = tapId; }
    virtual int getHintId() const { return _hintId; }
    virtual void setHintId(int hintId) { _hintId = hintId; }
    // HintInfo records of the current show.
    virtual TArray* getHintInfos() const { return _hintInfos; }
    virtual void setHintInfos(TArray* hintInfos);
    virtual int getCurrentHintIndex() const { return _currentHintIndex; }
    virtual void setCurrentHintIndex(int index) { _currentHintIndex = index; }
    // The current move came from a hint; cleared after every completed move.
    virtual bool isUsedHint() const { return _usedHint; }
    virtual void setUsedHint(bool used) { _usedHint = used; }
    virtual bool isAllowUndo() const { return _allowUndo; }
    virtual void setAllowUndo(bool allow) { _allowUndo = allow; }
    virtual bool isAllowShowingDialog() const { return _allowShowingDialog; }
    virtual void setAllowShowingDialog(bool allow) { _allowShowingDialog = allow; }
    virtual bool isShortTouchMove() const { return _shortTouchMove; }
    virtual void setShortTouchMove(bool shortMove) { _shortTouchMove = shortMove; }
    // The first touch of the match is still to be reported to the delegate.
    virtual bool isFirstUserAction() const { return _firstUserAction; }
    virtual void setFirstUserAction(bool first) { _firstUserAction = first; }
    // The touch that began the current drag; not retained.
    virtual engine::Touch* getLastTouch() const { return _lastTouch; }
    virtual void setLastTouch(engine::Touch* touch) { _lastTouch = touch; }
    virtual bool isFoundDoubleTouchOnEmptyArea() const { return _foundDoubleTouchOnEmptyArea; }
    virtual void setFoundDoubleTouchOnEmptyArea(bool found) { _foundDoubleTouchOnEmptyArea = found; }
    // False blocks touches, taps and the bar buttons.
    virtual bool isUserActionAllowed() const { return _userActionAllowed; }
    virtual void setUserActionAllowed(bool allowed) { _userActionAllowed = allowed; }
    // Counts the matches started on this table; deferred deal steps of an older match do nothing.
    virtual int getDealNumber() const { return _dealNumber; }

    // Sizes and places the three areas for the current layout record, then lays out their piles.
    virtual void layout();
    virtual void setup();
    virtual void clear() {}
    virtual void onStageStarted();
    virtual void onStageEnded();
    virtual void onStagePaused();
    virtual void onStageResumed();
    // Shows the delegate's card models and deals the tableau from the stock's first pile.
    virtual void start();
    virtual void stop() {}
    // The card size of the current layout record.
    virtual engine::Size getCardPreferredSize() const;
    // A card lies on the stock or the tableau.
    virtual bool hasMoreMoves() const;
    // A tableau or a stock hint shows.
    virtual bool isShowingHint() const;

    // The hints of the tableau, best first (HintInfo records): every pairing when `all`, empty columns
    // ranked as targets when `emptyTargets`, of the one source pile when it is not null. This base finds
    // none.
    virtual TArray* getAllHints(bool all, bool emptyTargets, UIPile* source);
    // Plays the remaining moves of a won position by itself; nothing in this game starts it.
    virtual void autoComplete() {}
    // The card views that show the model cards, in the list's order; cards without a view are left out.
    // Null for a null list. This base knows no views.
    virtual TArray* getUICardsFor(CardList* cards);
    // The area view of an area type, or null.
    virtual CardAreaView* getCardAreaView(_area_type areaType);
    // Sends the completed run of the column to the foundation pile, one card per call from `index`.
    virtual void moveFullSuitToFoundation(CardAreaView* sourceArea, UIPile* sourcePile,
                                          CardAreaView* targetArea, UIPile* targetPile, int index);
    // Deals move `index` of the first deal (UICardMoveInfo records), each card travelling `duration`
    // seconds, and chains to the next; after the last come the turn of the top cards and the report.
    virtual void dealCardStep(TArray* moves, int index, float duration);
    // Every card of the delegate's tableau model, column by column, each bottom to top.
    virtual CardList* getAllCardsNeedDeal();
    // The cards of the piles (CardList) row by row: every pile's lowest card, then every second card...
    virtual CardList* getMixingCards(TArray* piles);
    // Relays every tableau column at once and turns each face-down top card up.
    virtual void turnUpTableauTopCards();

    void onFaceStyleChange(_card_image_style oldStyle, _card_image_style newStyle) override;
    void onBackStyleChange(_card_back_style oldStyle, _card_back_style newStyle) override;
    void onLayoutStyleChange(_card_layout_style oldStyle, _card_layout_style newStyle) override;
    void onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle) override;
    // An invisible play view takes no touches or gestures.
    bool canHandleEvents() override;

    void onEnter() override;
    void onExit() override;
    // The table's actions and deferred steps are not paused with the node.
    void pause() override {}
    void resume() override {}

    // Takes back the newest move, or the newest group (a deal of ten; a removed suit with the move
    // that completed it). Nothing while the moving controller is busy or without a move.
    virtual void undoLastMove();
    // One record per call, each started when the previous one has landed: `count` records that are not
    // part of a group, with the cards of a deal of ten and of a removed suit carried along.
    virtual void UndoManualMoves(int count);
    // Another grouping of the same playback, by kind and count.
    virtual void undoMultiMove(_card_move_id kind, int count, bool group);
    // A new record of the views that show the model move; its kind stays unset.
    virtual UICardMoveInfo* getUIMoveInfoFor(CardMoveInfo* move);
    // Answers a tap on the card as if the player had made it.
    virtual void simulateUserTap(UICard* card) { (void)card; }
    virtual void showUndoTip() {}
    virtual void showScrollTip() {}

protected:
    GamePlayView() = default;

private:
    // Plays the record back as an undo move and runs `next` when it has landed; false when it cannot
    // start (a record whose views are not on the table, or a refusal of the controller).
    bool playBackUndo(UICardMoveInfo* record, const std::function<void()>& next);
    // Steps of the first deal after its last card; each does nothing once another match has started.
    void turnDealtTopCards(int dealNumber);
    void reportDealt(int dealNumber);
    // Style changes go to the tableau, the foundation and the stock, in this order.
    template <typename Relay>
    void relayToAreas(Relay relay);

    GamePlayDelegate* _delegate = nullptr;             // not retained
    FoundationAreaView* _foundationAreaView = nullptr; // retained
    StockAreaView* _stockAreaView = nullptr;           // retained
    TableAuxAreaView* _tableAuxAreaView = nullptr;     // retained
    CardMovingCtrl* _cardMovingCtrl = nullptr;         // retained
    _game_play_state _gamePlayState = GamePlayStateIdle;
    int _tapId = 0;
    int _hintId = 0;
    TArray* _hintInfos = nullptr; // retained
    int _currentHintIndex = -1;
    bool _usedHint = false;
    bool _allowUndo = true;
    bool _allowShowingDialog = true;
    bool _shortTouchMove = false;
    bool _firstUserAction = false;
    engine::Touch* _lastTouch = nullptr; // not retained
    bool _foundDoubleTouchOnEmptyArea = false;
    bool _userActionAllowed = false;
    int _dealNumber = 0;
};

} // namespace vexlo
