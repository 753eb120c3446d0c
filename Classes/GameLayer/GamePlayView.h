#pragma once

#include "Classes/GameModel/AreaCards.h"
#include "Engine/Base/Size.h"
#include "Engine/Scene/Node.h"

namespace vexlo {

class CardAreaView;
class CardList;
class GamePlayDelegate;
class TArray;
class UICard;
class UIPile;

// The card-table controller node of the play screen, which holds the card areas and their piles.
class GamePlayView : public engine::Node {
public:
    static GamePlayView* create();
    ~GamePlayView() override;
    bool init() override;

    // The match owner; not retained, it outlives the play view.
    virtual GamePlayDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(GamePlayDelegate* delegate) { _delegate = delegate; }
    // The current move came from a hint; cleared after every completed move.
    virtual bool isUsedHint() const { return _usedHint; }
    virtual void setUsedHint(bool used) { _usedHint = used; }
    // False blocks touches, taps and the bar buttons.
    virtual bool isUserActionAllowed() const { return _userActionAllowed; }
    virtual void setUserActionAllowed(bool allowed) { _userActionAllowed = allowed; }

    // The card size of the current layout record.
    virtual engine::Size getCardPreferredSize() const;

    // The hints of the tableau, best first (HintInfo records): every pairing when `all`, empty columns
    // ranked as targets when `emptyTargets`, of the one source pile when it is not null. This base finds
    // none.
    virtual TArray* getAllHints(bool all, bool emptyTargets, UIPile* source);
    // The card views that show the model cards, in the list's order; cards without a view are left out.
    // Null for a null list. This base knows no views.
    virtual TArray* getUICardsFor(CardList* cards);
    // The area view of an area type; null here.
    virtual CardAreaView* getCardAreaView(_area_type areaType);
    // Plays the remaining moves of a won position by itself; nothing in this game starts it.
    virtual void autoComplete() {}

    // Places the areas in the view's size; the table's owner calls it at every layout of the screen.
    virtual void layout() {}
    // A stage of the match starts: the first deal, or the restored table.
    virtual void start() {}
    virtual void stop() {}
    // True while the stock or the tableau still holds a card.
    virtual bool hasMoreMoves() { return true; }
    virtual bool isShowingHint() { return false; }
    // Answers a tap on the card as if the player had made it.
    virtual void simulateUserTap(UICard* card) { (void)card; }
    virtual void showUndoTip() {}
    virtual void showScrollTip() {}

protected:
    GamePlayView() = default;

private:
    GamePlayDelegate* _delegate = nullptr; // not retained
    bool _usedHint = false;
    bool _userActionAllowed = false;
};

} // namespace vexlo
