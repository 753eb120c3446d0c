#pragma once

#include "Classes/GameLayer/CardMoveData.h"
#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Engine/Base/Size.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Input/TGestureHandler.h"
#include "Quillkit/Input/TGestureTap.h"
#include "Quillkit/Input/TTouchHandler.h"

#include <functional>

namespace engine {
class Touch;
} // namespace engine

namespace vexlo {

class Card;
class CardAreaView;
class CardList;
class CardMovingCtrl;
class FoundationAreaView;
class GamePlayDelegate;
class HintInfo;
class RootLayer;
class TString;
class StockAreaView;
class TableAuxAreaView;
class TArray;
class UICardMoveInfo;
class UIPile;
class WinningEffect;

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
    static constexpr float kWinningBarSlideSeconds = 0.3f;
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
    // Hides the button bar over 0.3 s and runs the winning effect; when it has finished the bar comes back
    // over 0.3 s and then the continuation runs. Ignored while an effect exists.
    virtual void startGameWinningEffect(const std::function<void()>& continuation);
    virtual WinningEffect* getWinningEffect() const { return _winningEffect; }
    // Table set-ups that only touch the views: four complete runs on tableau piles 0 to 3, or eight on the
    // foundation.
    virtual void completeToFullTableAux();
    virtual void completeToFullFoundation();
    // The card size of the current layout record.
    virtual engine::Size getCardPreferredSize() const;
    // A card lies on the stock or the tableau.
    virtual bool hasMoreMoves() const;
    // A tableau or a stock hint shows.
    virtual bool isShowingHint() const;

    // The hints of the tableau, best first (HintInfo records): every pairing when `all`, empty columns
    // ranked as targets when `emptyTargets`, of the one source pile when it is not null. The run moved
    // last (the delegate's last move) is left out unless `all`.
    virtual TArray* getAllHints(bool all, bool emptyTargets, UIPile* source);
    // The search's judgements over the tableau piles. Runs are arrays of card views listed from the top
    // card down, as the piles give them (`getTopSeqCards`, `getSecondSeq`); a null array is no run at all.
    // Piles outside the tableau count as empty.
    virtual bool nextMoveCanCreateFullSuit(UIPile* source, UIPile* target, TArray* run);
    virtual bool canMakeFullSuit(Card* lowA, Card* highA, Card* lowB, Card* highB);
    virtual bool canMakeFullSuit(TArray* a, TArray* b);
    virtual int getScoreMoveFromSecondSeq(UIPile* source, TArray* secondRun, UIPile* target);
    virtual int getScoreMoveToSecondSeq(UIPile* source, TArray* secondRun, UIPile* target);
    virtual bool canMoveSomeCardsSameSuit(TArray* a, TArray* b);
    // Whether a hint of the run (pile order) from source to target is worth showing; not when it would
    // only take back the delegate's last move.
    virtual bool isGoodHint(TArray* run, UIPile* source, UIPile* target);
    // The card views that show the model cards, in the list's order; cards without a view are left out.
    // Null for a null list. This base knows no views.
    virtual TArray* getUICardsFor(CardList* cards);
    // The area view of an area type, or null.
    virtual CardAreaView* getCardAreaView(_area_type areaType);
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

    // Touches, taps and moves -----------------------------------------------------------------------------
    // A finger that has gone less than this far from its start on both axes does not drag (not scaled).
    static constexpr float kShortMoveDistance = 20.0f;
    // A touch that travels further than this many card widths sideways, with no drag, is a swipe.
    static constexpr float kSwipeCardWidths = 2.0f;
    static constexpr float kSimulatedTapRetrySeconds = 0.02f;
    // How far in from the left and down from the top of a card or pile a simulated tap lands.
    static constexpr float kSimulatedTapInset = 10.0f;
    static constexpr float kFullSuitCardSeconds = 0.05f;
    static constexpr float kAutoCompleteCardSeconds = 0.1f;
    static constexpr float kScrollToBottomSeconds = 0.5f;
    static constexpr float kShakeSeconds = 0.3f;
    // Of the shaken run's last card width.
    static constexpr float kShakeStrengthShare = 0.13f;
    // The thirteenth card of a completed run leaves at this index.
    static constexpr int kFullSuitLastIndex = 12;
    // The margin around a pile that still takes a tap, as a share of its width, half beyond each edge.
    static constexpr float kTapMarginShare = 0.1f;

    // Drags and swipes. Every touch is answered false, so that other handlers still see it.
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;
    bool onTouchCancelled(engine::Touch* touch) override;
    // The finger has left its start, but by less than kShortMoveDistance on both axes.
    virtual bool isShortTouchMove(const engine::Touch* touch) const;
    bool onGestureTap(TGestureTap* tap) override;
    // The tap rules, in hint mode and in play.
    virtual bool processUserTap(const engine::Vec2& worldPoint);
    // On an empty part of the tableau, a hint; always true.
    virtual bool processUserDoubleTap(const engine::Vec2& worldPoint);
    virtual bool isTapOnTableauxArea(const engine::Vec2& worldPoint) const;
    virtual bool isTapOnTableauxPile(const engine::Vec2& worldPoint) const;
    virtual bool isTapOnTableauxUpdownButton(const engine::Vec2& worldPoint) const;
    // The button bar of the main layer above the play view; without one, no point is on it.
    virtual bool isTapOnButtonBar(const engine::Vec2& worldPoint) const;
    virtual bool isTapOnTableauxEmptyArea(const engine::Vec2& worldPoint) const;
    // A tap or hint move of the cards (bottom card first) onto the target pile, travelling `durationSeconds`;
    // `unused` and `completion` have no effect.
    virtual void moveCardsInsideTableAux(CardAreaView* sourceArea, UIPile* sourcePile,
                                         CardAreaView* targetArea, UIPile* targetPile, TArray* cards,
                                         int unused, float durationSeconds,
                                         const UICard::CompletionCallback& completion);
    // Sends the completed run of the column to the foundation pile, one card per call from `index`, the Ace
    // first; after the thirteenth card, the next completed run on the tableau follows.
    virtual void moveFullSuitToFoundation(CardAreaView* sourceArea, UIPile* sourcePile,
                                          CardAreaView* targetArea, UIPile* targetPile, int index);
    // Shakes a run that has nowhere to go and plays the refusal sound.
    virtual void wiggleCards(UIPile* pile, TArray* cards);
    // Taps made by the game: one click with the recognizer's next tap id, 10 points in from the left and down
    // from the top of the card or pile. While the controller is busy they are tried again every
    // kSimulatedTapRetrySeconds, until the play view leaves the scene or another match starts.
    virtual void simulateUserTap(UICard* card);
    virtual void simulateUserTap(UIPile* pile);
    virtual void simulateUserTap(const engine::Vec2& worldPoint);
    // Drops the controller's current move.
    virtual void discardCardMovement();
    // Automatic completion; nothing in this game starts it. The first good move of the pile's top cards
    // (only the top card when `topCardOnly`) onto a pile of one of the target areas, or null.
    virtual UICardMoveInfo* findMoveFor(CardAreaView* area, UIPile* pile, TArray* targetAreas,
                                        bool topCardOnly);
    // The stock is empty and no tableau card is face down.
    virtual bool canDoAutoComplete() const;
    virtual void autoComplete();
    virtual bool canDoAutoPlay() const { return true; }
    virtual void autoPlay() {}
    // Whether the move is worth making to the automatic completion: every move between two areas is.
    virtual bool isMoveGood(UICardMoveInfo* move);

    // Hints and tips ---------------------------------------------------------------------------------------
    static constexpr int kDimOpacity = 150;
    static constexpr float kDimFadeSeconds = 0.25f;
    static constexpr float kTipDimSeconds = 0.5f;
    static constexpr float kHintStartSeconds = 0.5f;
    static constexpr float kHintShiftSeconds = 0.5f;
    static constexpr float kHintReturnSeconds = 0.1f;
    // Down while shown, not scaled.
    static constexpr float kHintShift = 95.0f;
    static constexpr int kEmptyColumnBlinks = 4;
    static constexpr int kNoMoreHintBlinks = 4;
    static constexpr float kDimGlobalZ = 10.0f;
    static constexpr float kHintTargetGlobalZ = 100.0f;
    static constexpr float kHintCardGlobalZ = 1001.0f;
    static constexpr float kOverDimGlobalZ = 1000.0f;
    // Current hint index once a show has ended.
    static constexpr int kNoHintShown = -100;

    // The hint command of the Hint button and of a double tap.
    virtual void showHint();
    virtual void showHintPool(int index, int showId);
    virtual void showHintPoolByManual(int index, int showId);
    virtual void showFirstHint();
    virtual void waitForUserUseHint();
    virtual void showDimmedLayerUnder(int opacity, float durationSeconds, _area_type areaType);
    virtual void hideDimmedLayerUnder(int opacity, float durationSeconds,
                                      const UICard::CompletionCallback& completion, _area_type areaType);
    virtual void showDimmedLayer(int opacity, float durationSeconds);
    // A duration not above the float epsilon removes the layer, its touch listeners included, and runs the
    // completion before returning. Without a layer the completion is not called.
    virtual void hideDimmedLayer(int opacity, float durationSeconds,
                                 const UICard::CompletionCallback& completion);
    virtual void showHintItemsOverDimLayer(_area_type areaType);
    virtual void hideHintItemsOverDimLayer(_area_type areaType);
    // Only the last card carries the completion.
    virtual void moveUICardsBy(TArray* cards, const _card_move_data& data,
                               const UICard::CompletionCallback& completion);
    virtual void finishShowingCurrentHint();
    virtual void onFinishShowingAllHints(bool immediately);
    virtual void stopShowingAllHintsImmediately();
    virtual void showHintFromStockArea(int count, int showId);
    virtual void finishHintFromStockArea();
    // The hint at the index of the hint infos, or null.
    virtual HintInfo* getHintInfo(int index) const;
    virtual engine::Node* getDimmedLayer() const { return _dimmedLayer; }
    virtual engine::Node* getFirstHintItems() const { return _firstHintItems; }

    // Each tip opens only while no tip and no hint show is up.
    virtual void showUndoTip();
    virtual void hideUndoTip();
    virtual void showUndoTipItems();
    virtual void hideUndoTipItems();
    // Opens nothing without a tableau pile in scrolling mode.
    virtual void showScrollTip();
    virtual void hideScrollTip();
    virtual void showScrollTipItems();
    virtual void hideScrollTipItems();
    virtual void showSwitchHintTip();
    virtual void hideSwitchHintTip();
    virtual void showSwitchHintTipItems();
    virtual void hideSwitchHintTipItems();
    // True while a tip's items exist.
    virtual bool isShowingTip() const;
    virtual engine::Node* getUndoTipItems() const { return _undoTipItems; }
    virtual engine::Node* getScrollTipItems() const { return _scrollTipItems; }
    virtual engine::Node* getSwitchHintTipItems() const { return _switchHintTipItems; }
    virtual void openAnotherApp(const TString* /*name*/) {}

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
    TArray* _hintInfos = nullptr;            // retained
    WinningEffect* _winningEffect = nullptr; // retained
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

    // Touches, taps and moves.
    void shakeOrMoveTappedRun(const engine::Vec2& worldPoint, bool& moved, UIPile*& tappedPile);
    bool processHintTap(const engine::Vec2& worldPoint);
    void startFullSuitRemoval();
    // Where the target pile would take `card`, in world space, shifted for a scrolling pile when `scrolled`.
    engine::Vec2 destinationOnPile(UIPile* pile, UICard* card, bool scrolled) const;
    // Runs `again` after kSimulatedTapRetrySeconds, while this view is in the scene and the match the same.
    void retrySimulatedTap(const std::function<void(GamePlayView*)>& again);
    void hideDropPile();

    // Hints and tips.
    void beginTableauHint();
    void shiftHintCards(HintInfo* hint);
    void startAutomaticHint(int showId);
    void returnAutomaticHint(int showId);
    void endStockHint();
    void onFirstHintTouchEnded(const engine::Vec2& worldPoint);
    void removeFirstHintItems();
    void removeDimmedLayer(engine::Node* layer);
    bool canOpenTip() const;
    // A swallowing listener on the dimmed layer whose begin claims every touch.
    void listenOnDimmedLayer(const std::function<void(engine::Touch*)>& moved,
                             const std::function<void(engine::Touch*)>& ended);
    bool isHorizontalTipSwipe(const engine::Touch* touch) const;
    RootLayer* findRootLayer() const;
    void dropItems(engine::Node*& items);

    engine::Node* _dimmedLayer = nullptr;        // retained
    engine::Node* _firstHintItems = nullptr;     // retained
    engine::Node* _undoTipItems = nullptr;       // retained
    engine::Node* _scrollTipItems = nullptr;     // retained
    engine::Node* _switchHintTipItems = nullptr; // retained

    UIPile* _spreadPile = nullptr; // not retained
    UIPile* _dropPile = nullptr;   // not retained
    // A tap that this view simulates is on its way: it is a single tap, whatever the recognizer last saw.
    bool _answeringOwnTap = false;
    // The current or last touch dragged a run beyond a short move.
    bool _touchDraggedRun = false;
};

// Shakes the cards for GamePlayView::kShakeSeconds, each by up to kShakeStrengthShare of the last card's
// width, after laying the pile out at once.
void StartEffectMoveNotAvailable(UIPile* pile, TArray* cards);

} // namespace vexlo
