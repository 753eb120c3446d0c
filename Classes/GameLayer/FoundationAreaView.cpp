/*
 * Builds the eight foundation piles, lays them out and hands them their model cards. The piles are
 * made in init, so that layout and setCards can address them by index afterwards. Positions are
 * computed from the area's own size and the current layout settings, so layout has to run again
 * after either changes.
 */
#include "Classes/GameLayer/FoundationAreaView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/AreaCards.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

namespace {

constexpr int TOP_CARDS_VISIBLE = 13;

} // namespace

FoundationAreaView* FoundationAreaView::create() {
    auto* area = new FoundationAreaView();
    if (!area->init()) {
        area->release();
        return nullptr;
    }
    area->autorelease();
    return area;
}

FoundationAreaView::~FoundationAreaView() {
    engine::log("FoundationAreaView is being deallocated...");
}

bool FoundationAreaView::init() {
    if (!CardAreaView::init()) {
        return false;
    }
    for (int i = 0; i < kNumPiles; ++i) {
        UIPile* pile = createPile(PileLayoutDirectionHorizontal, PileLayoutAlignmentDefault,
                                  static_cast<uint16_t>(kFirstPileId + i));
        if (pile) {
            pile->setNumTopCardsVisible(TOP_CARDS_VISIBLE);
        }
    }
    return true;
}

int32_t FoundationAreaView::getAreaType() const {
    return AreaTypeFoundation;
}

bool FoundationAreaView::doesPileAcceptCards(UIPile* pile, TArray* /*cards*/) const {
    // The cards themselves are not examined. A pile that has received the first card of a suit
    // already refuses here, so a caller that moves a suit card by card must keep the pile it chose
    // at the start.
    return pile && pile->isEmpty();
}

void FoundationAreaView::layout() {
    const engine::Size& own = getContentSize();
    GamePlayView* playView = getGamePlayView();
    const engine::Size card = playView ? playView->getCardPreferredSize() : currentLayoutSettings->cardSize;
    // The cast cuts the step towards zero, so -30.7 counts as -30 in the row width and in the pile
    // positions alike.
    const float step = static_cast<float>(static_cast<int>(currentLayoutSettings->foundationPileStep));
    const float inset = currentLayoutSettings->topRowInset;
    // With cards 50 wide, a step of -30, no inset and an area 190 wide, a right-handed row starts
    // at 190 - 400 + 210 = 0. Pile 1 is then centred at 50 * 1.5 - 30 = 45.
    const float rowStart = currentLayoutSettings->isLeftHanded
                               ? inset
                               : own.width - kNumPiles * card.width - (kNumPiles - 1) * step - inset;
    const int count = getNumPiles();
    for (int i = 0; i < count; ++i) {
        UIPile* pile = getUIPile(i);
        pile->setContentSize(card);
        pile->setInnerContainerSize(card);
        pile->setOpenCardsGap(0);
        pile->setCloseCardsGap(0);
        pile->setDirection(engine::ScrollView::Direction::HORIZONTAL);
        pile->setContainPlaceHolder(false);
        reorderChild(pile, i + 1);
        pile->layout();
        if (currentLayoutSettings->isPortrait) {
            pile->setPosition(engine::Vec2(rowStart + card.width * (i + 0.5f) + i * step, own.height / 2.0f));
        } else {
            pile->setPosition(
                engine::Vec2(own.width / 2.0f, own.height - card.height * (i + 0.5f) - i * step));
        }
    }
}

void FoundationAreaView::setCards(AreaCards* area) {
    if (!area) {
        return;
    }
    for (int i = 0; i < kNumPiles; ++i) {
        if (UIPile* pile = getUIPile(i)) {
            pile->setCards(area->getPile(i));
        }
    }
}

void FoundationAreaView::onWinningCardJumpOut(UICard* card) {
    for (engine::Ref* object : *getUIPiles()) {
        auto* pile = static_cast<UIPile*>(object);
        // Views are compared by identity, and the search ends with the first pile that gives the
        // card up.
        if (card && pile->getTopUICard(false) == card) {
            pile->removeUICard(card);
            return;
        }
    }
}

} // namespace vexlo
