/*
 * Compares a live table with the rules it must keep and returns the first broken rule as text, or
 * an empty string when all hold. tableProblem checks the model first through modelProblem, then
 * lays each area's view beside its model with viewProblem, and looks at the score last. That order
 * matters: viewProblem reads its area without a null test, which modelProblem has made by then.
 * positionText and completedSuits stand apart from these checks and accept null areas.
 */
#include "LiveGame/TableInvariants.h"

#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "LiveGame/LiveGame.h"
#include "Quillkit/Base/TArray.h"

#include <set>
#include <vector>

namespace testing_support {

namespace {

constexpr int kCardCount = 104;
constexpr int kSuitLength = 13;

// A level not listed here gets the empty set, so modelProblem then reports the first card it meets
// as not of the level.
std::set<int> suitsOf(vexlo::DifficultyLevel level) {
    switch (level) {
    case vexlo::DifficultyLevelOneSuit:
        return {vexlo::SuitSpades};
    case vexlo::DifficultyLevelTwoSuits:
        return {vexlo::SuitSpades, vexlo::SuitHearts};
    case vexlo::DifficultyLevelFourSuits:
        return {vexlo::SuitSpades, vexlo::SuitClubs, vexlo::SuitDiamonds, vexlo::SuitHearts};
    }
    return {};
}

std::string where(const char* area, int pile, int index) {
    return std::string(area) + " pile " + std::to_string(pile) + " card " + std::to_string(index);
}

// The count is tested first, so the reads of indices 0 to 12 stay within the pile. The card at
// each index must have the rank RankAce + index and the suit of the lowest card; a single stray
// suit or a swapped pair makes the pile incomplete.
bool isCompleteSuit(const vexlo::CardList* pile) {
    if (pile->count() != kSuitLength) {
        return false;
    }
    // The Ace leaves the table first, so it lies lowest.
    const vexlo::Card* ace = pile->getCard(0);
    for (int index = 0; index < kSuitLength; ++index) {
        const vexlo::Card* card = pile->getCard(index);
        if (card->getSuit() != ace->getSuit() || card->getRank() != vexlo::RankAce + index) {
            return false;
        }
    }
    return true;
}

// The view may be null and is then reported, but the area must not be. name goes into the text of
// every problem found.
std::string viewProblem(const char* name, vexlo::CardAreaView* view, const vexlo::AreaCards* area) {
    if (!view) {
        return std::string("no view of the ") + name;
    }
    // Equal pile counts let the loop below use one index for both sides.
    if (view->getNumPiles() != area->getPileCount()) {
        return std::string("the ") + name + " view has " + std::to_string(view->getNumPiles()) +
               " piles, its model " + std::to_string(area->getPileCount());
    }
    for (int pile = 0; pile < area->getPileCount(); ++pile) {
        const vexlo::CardList* cards = area->getPile(pile);
        vexlo::UIPile* shown = view->getUIPile(pile);
        // A pile without a view counts as showing 0 cards. It passes when its model pile is empty;
        // with 5 cards in the model the answer says that it shows 0 and the model holds 5.
        vexlo::TArray* views = shown ? shown->getUICards() : nullptr;
        const int shownCount = views ? views->count() : 0;
        if (shownCount != cards->count()) {
            return std::string(name) + " pile " + std::to_string(pile) + " shows " +
                   std::to_string(shownCount) + " cards, its model holds " + std::to_string(cards->count());
        }
        for (int index = 0; index < shownCount; ++index) {
            // The cast is unchecked, so a pile view must hold nothing but UICard objects.
            auto* card = static_cast<vexlo::UICard*>(views->getObjectAtIndex(index));
            const vexlo::Card* model = cards->getCard(index);
            // Cards are matched by id and not by pointer, so the view may refer to another Card
            // object with the same id.
            if (!card->getCard() || card->getCard()->getCardId() != model->getCardId()) {
                return where(name, pile, index) + " shows another card than its model";
            }
            if (card->isFaceUp() != model->isFaceUp()) {
                return where(name, pile, index) + " shows the other face";
            }
        }
    }
    return "";
}

} // namespace

std::string modelProblem(const vexlo::AreaCards* stock, const vexlo::AreaCards* foundation,
                         const vexlo::AreaCards* tableau, vexlo::DifficultyLevel level) {
    if (!stock || !foundation || !tableau) {
        return "an area is missing";
    }
    const std::set<int> suits = suitsOf(level);
    // One slot more than there are cards, so that an id from 1 to 104 is its own index; slot 0
    // stays unused.
    std::vector<int> seen(kCardCount + 1, 0);
    const std::pair<const char*, const vexlo::AreaCards*> areas[] = {
        {"stock", stock}, {"foundation", foundation}, {"tableau", tableau}};
    for (const auto& [name, area] : areas) {
        for (int pile = 0; pile < area->getPileCount(); ++pile) {
            const vexlo::CardList* cards = area->getPile(pile);
            for (int index = 0; index < cards->count(); ++index) {
                const vexlo::Card* card = cards->getCard(index);
                const int id = card->getCardId();
                // The range tests come first and keep a bad id from indexing outside the vector.
                // The increment yields the old count: 0 when an id is first met, which passes, and
                // 1 the second time, which is reported.
                if (id < 1 || id > kCardCount || seen[static_cast<size_t>(id)]++) {
                    return where(name, pile, index) + ": id " + std::to_string(id) + " out of range or twice";
                }
                if (!suits.count(card->getSuit()) || card->getRank() < vexlo::RankAce ||
                    card->getRank() > vexlo::RankKing) {
                    return where(name, pile, index) + ": a card not of level " + std::to_string(level);
                }
            }
        }
    }
    // Duplicates and foreign ids have been turned away above, so an empty slot here means that the
    // table holds fewer than 104 cards.
    for (int id = 1; id <= kCardCount; ++id) {
        if (!seen[static_cast<size_t>(id)]) {
            return "card id " + std::to_string(id) + " is missing";
        }
    }
    for (int pile = 0; pile < tableau->getPileCount(); ++pile) {
        const vexlo::CardList* cards = tableau->getPile(pile);
        // Starts at 1 because each card is compared with the one below it; piles of no or one card
        // pass. Down, down, up, up is fine, while down, up, down is reported at index 2.
        for (int index = 1; index < cards->count(); ++index) {
            if (cards->getCard(index - 1)->isFaceUp() && !cards->getCard(index)->isFaceUp()) {
                return where("tableau", pile, index) + " is face down above a face-up card";
            }
        }
    }
    for (int pile = 0; pile < foundation->getPileCount(); ++pile) {
        const vexlo::CardList* cards = foundation->getPile(pile);
        if (!cards->isEmpty() && !isCompleteSuit(cards)) {
            return "foundation pile " + std::to_string(pile) + " is not one suit from King to Ace";
        }
    }
    return "";
}

std::string tableProblem(const LiveGame& game) {
    const std::string model = modelProblem(game.getStockCards(), game.getFoundationCards(),
                                           game.getTableAuxCards(), game.getDifficultyLevel());
    if (!model.empty()) {
        return model;
    }
    vexlo::GamePlayView* view = game.getGamePlayView();
    if (!view) {
        return "no play view";
    }
    const std::pair<const char*, vexlo::_area_type> areas[] = {{"stock", vexlo::AreaTypeStock},
                                                               {"foundation", vexlo::AreaTypeFoundation},
                                                               {"tableau", vexlo::AreaTypeTableau}};
    // Must stay in the order of the areas array above, since the loop pairs the two by index.
    const vexlo::AreaCards* models[] = {game.getStockCards(), game.getFoundationCards(),
                                        game.getTableAuxCards()};
    for (int area = 0; area < 3; ++area) {
        const std::string shown =
            viewProblem(areas[area].first, view->getCardAreaView(areas[area].second), models[area]);
        if (!shown.empty()) {
            return shown;
        }
    }
    if (game.getScore() < 0) {
        return "score " + std::to_string(game.getScore());
    }
    return "";
}

std::string positionText(const vexlo::AreaCards* stock, const vexlo::AreaCards* foundation,
                         const vexlo::AreaCards* tableau) {
    std::string text;
    for (const vexlo::AreaCards* area : {stock, foundation, tableau}) {
        if (area) {
            area->appendSaveText(text);
        }
        // The separator is written for a null area too, so a text keeps its three parts; three
        // null areas give "|||".
        text += '|';
    }
    return text;
}

int completedSuits(const vexlo::AreaCards* foundation) {
    int complete = 0;
    // The null test sits in the loop condition, so a missing foundation counts as 0 complete
    // suits.
    for (int pile = 0; foundation && pile < foundation->getPileCount(); ++pile) {
        complete += isCompleteSuit(foundation->getPile(pile)) ? 1 : 0;
    }
    return complete;
}

} // namespace testing_support
