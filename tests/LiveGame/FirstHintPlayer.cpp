/*
 * Turns the play view's hints into finger gestures on a running game, one turn for each call.
 * playTurn chooses between a hinted move, a move into an empty column and a tap on the stock, and
 * hands card moves to moveRun, which drags and then compares the table with its earlier position.
 * The helpers read a null area or array as an empty one. The count of missed drags is the only
 * state kept from turn to turn.
 */
#include "LiveGame/FirstHintPlayer.h"

#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardList.h"
#include "LiveGame/LiveGame.h"
#include "LiveGame/TableInvariants.h"
#include "Quillkit/Base/TArray.h"

namespace testing_support {

namespace {

constexpr int kSuits = 8;

bool hasCards(const vexlo::AreaCards* area) {
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        if (!area->getPile(pile)->isEmpty()) {
            return true;
        }
    }
    return false;
}

vexlo::UIPile* firstEmptyColumn(vexlo::TableAuxAreaView* tableau) {
    for (int column = 0; tableau && column < tableau->getNumPiles(); ++column) {
        vexlo::UIPile* pile = tableau->getUIPile(column);
        if (pile && pile->getUICards()->count() == 0) {
            return pile;
        }
    }
    return nullptr;
}

// Index 0 of an empty result gives null too, so a caller can ask for the first hint without
// looking at the count.
vexlo::HintInfo* hintAt(vexlo::TArray* hints, int index) {
    return hints && index < hints->count() ? static_cast<vexlo::HintInfo*>(hints->getObjectAtIndex(index))
                                           : nullptr;
}

} // namespace

bool FirstHintPlayer::isWon(const LiveGame& game) {
    return completedSuits(game.getFoundationCards()) == kSuits;
}

void FirstHintPlayer::moveRun(LiveGame& game, vexlo::HintInfo* hint, vexlo::UIPile* target) {
    vexlo::GamePlayView* view = game.getGamePlayView();
    vexlo::TArray* cards = hint->getUICards();
    auto* first = static_cast<vexlo::UICard*>(cards->getObjectAtIndex(0));
    // The hint's records may go with the next search; hold what the move needs.
    first->retain();
    hint->retain();
    target->retain();
    const std::string before =
        positionText(game.getStockCards(), game.getFoundationCards(), game.getTableAuxCards());
    const engine::Vec2 from = game.cardPoint(first);
    // A first card that lies off the screen gets no drag at all; the position is then unchanged
    // and the direct move below takes over.
    if (game.isPointOnScreen(from)) {
        game.drag(from, game.pilePoint(target));
        game.settle();
    }
    const bool landed = target->getUICards()->containsObject(first);
    // Both tests matter: a run that came down on some other column has already changed the
    // position, and making the hint's move on top of that would start from cards no longer in its
    // source pile.
    if (!landed &&
        before == positionText(game.getStockCards(), game.getFoundationCards(), game.getTableAuxCards())) {
        ++_missedDrags;
        vexlo::TableAuxAreaView* tableau = view->getTableAuxAreaView();
        view->moveCardsInsideTableAux(tableau, hint->getSourcePile(), tableau, target, cards, 0, 0.0f,
                                      nullptr);
    }
    target->release();
    hint->release();
    first->release();
}

FirstHintPlayer::Turn FirstHintPlayer::playTurn(LiveGame& game) {
    vexlo::GamePlayView* view = game.getGamePlayView();
    if (!view || isWon(game)) {
        return Turn::NoMove;
    }
    Turn turn = Turn::NoMove;
    vexlo::HintInfo* hint = hintAt(view->getAllHints(false, true, nullptr), 0);
    if (hint && hint->getTargetPiles() && hint->getTargetPiles()->count() > 0) {
        moveRun(game, hint, static_cast<vexlo::UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0)));
        turn = Turn::HintMove;
    } else if (hasCards(game.getStockCards())) {
        if (vexlo::UIPile* empty = firstEmptyColumn(view->getTableAuxAreaView())) {
            vexlo::TArray* all = view->getAllHints(true, true, nullptr);
            // The test of the turn comes first in the condition, so once a run has moved the loop
            // ends without touching the array again, whose records the move may have outdated.
            for (int index = 0; turn == Turn::NoMove && index < (all ? all->count() : 0); ++index) {
                vexlo::HintInfo* candidate = hintAt(all, index);
                if (candidate->getTargetPiles() && candidate->getTargetPiles()->containsObject(empty)) {
                    moveRun(game, candidate, empty);
                    turn = Turn::FillEmpty;
                }
            }
        } else {
            game.tap(game.stockPoint());
            turn = Turn::Deal;
        }
    }
    // With no move made there is nothing to wait for, so no frame is run.
    if (turn == Turn::NoMove) {
        return turn;
    }
    // A won match ends with its effect and dialog over the table.
    return game.settle() || isWon(game) ? turn : Turn::LeftBusy;
}

} // namespace testing_support
