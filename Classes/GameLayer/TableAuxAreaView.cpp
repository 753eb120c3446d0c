/*
 * Keeps the ten playing columns: builds their piles, places them side by side, judges which run
 * may land on which column and blinks the empty ones. The model's piles reach the columns through
 * setCards, matched by index. The drop test compares cards directly, while the search for a best
 * target relies on the play view's hints and finds nothing without one. Layout takes the card size
 * from the play view when there is one, and the other measures from the current layout settings.
 */
#include "Classes/GameLayer/TableAuxAreaView.h"

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/HintSearch.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

namespace {

engine::Sprite* iconOfWidth(const char* imageName, float width) {
    engine::Sprite* icon = TRcMgr::createSprite(imageName);
    // Scaling is even in both directions: a 50 wide image asked for at width 25 gets scale 0.5. An
    // image of zero width keeps its scale, which avoids a division by zero.
    if (icon && icon->getContentSize().width > 0.0f) {
        icon->setScale(width / icon->getContentSize().width);
    }
    return icon;
}

} // namespace

TableAuxAreaView* TableAuxAreaView::create() {
    auto* area = new TableAuxAreaView();
    if (!area->init()) {
        // Drops the reference that construction gave, so an area whose init failed is freed here.
        area->release();
        return nullptr;
    }
    area->autorelease();
    return area;
}

TableAuxAreaView::~TableAuxAreaView() {
    engine::log("TableAuxAreaView is being deallocated...");
}

bool TableAuxAreaView::init() {
    if (!CardAreaView::init()) {
        return false;
    }
    for (int i = 0; i < kNumPiles; ++i) {
        createPile(PileLayoutDirectionVertical, PileLayoutAlignmentTop,
                   static_cast<uint16_t>(kFirstPileId + i));
    }
    return true;
}

int32_t TableAuxAreaView::getAreaType() const {
    return AreaTypeTableau;
}

bool TableAuxAreaView::doesPileAcceptCards(UIPile* pile, TArray* cards) const {
    if (!pile || !cards || cards->count() == 0) {
        return false;
    }
    if (pile->isEmpty()) {
        return true;
    }
    // The top card is passed as a column of one, so the cards beneath it play no part, and of the
    // run only the first card is looked at.
    const Card* top = pile->getTopUICard(false)->getCard();
    return top && doesColumnAcceptCards(CardColumn{&top, 1},
                                        static_cast<UICard*>(cards->getObjectAtIndex(0))->getCard());
}

UIPile* TableAuxAreaView::findBestPileForCards(TArray* cards) {
    GamePlayView* playView = getGamePlayView();
    if (!cards || cards->count() == 0 || !playView) {
        return nullptr;
    }
    UIPile* source = static_cast<UICard*>(cards->getObjectAtIndex(0))->getParentPile();
    TArray* hints = playView->getAllHints(true, true, source);
    if (!hints) {
        return nullptr;
    }
    for (engine::Ref* object : *hints) {
        auto* hint = static_cast<HintInfo*>(object);
        TArray* run = hint->getUICards();
        // Hints for another column or for a run of another length are skipped. The first match
        // settles the answer: when it has no targets the result is null and later hints are not
        // tried.
        if (hint->getSourcePile() != source || !run || run->count() != cards->count()) {
            continue;
        }
        TArray* targets = hint->getTargetPiles();
        return targets && targets->count() > 0 ? static_cast<UIPile*>(targets->getObjectAtIndex(0)) : nullptr;
    }
    return nullptr;
}

void TableAuxAreaView::layout() {
    const engine::Size& own = getContentSize();
    GamePlayView* playView = getGamePlayView();
    const engine::Size card = playView ? playView->getCardPreferredSize() : currentLayoutSettings->cardSize;
    const _main_layout_settings& settings = *currentLayoutSettings;
    const float gap = static_cast<float>(static_cast<int>(settings.columnGap));
    const int count = getNumPiles();
    for (int i = 0; i < count; ++i) {
        UIPile* pile = getUIPile(i);
        pile->setContentSize(engine::Size(card.width, own.height - settings.navButtonHeight));
        pile->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // With cards 100 wide and a gap of 10.7, cut to 10, column 2 is centred at 2.5 * 100 + 2 *
        // 10 = 270.
        pile->setPosition(engine::Vec2((i + 0.5f) * card.width + i * gap, own.height));
        pile->setOpenCardsGap(static_cast<int>(settings.openCardsGap));
        pile->setCloseCardsGap(static_cast<int>(settings.closeCardsGap));
        pile->setFirstOpenCardGap(static_cast<int>(settings.firstOpenCardGap));
        TButton* button = pile->getNavButton();
        // The button is moved to the area once; later layouts find it there and leave it.
        if (button && button->getParent() != this) {
            button->removeFromParent();
            addChild(button);
        }
        pile->layout();
    }
}

void TableAuxAreaView::setCards(AreaCards* area) {
    if (!area) {
        return;
    }
    for (int i = 0; i < kNumPiles; ++i) {
        if (UIPile* pile = getUIPile(i)) {
            pile->setCards(area->getPile(i));
        }
    }
}

bool TableAuxAreaView::containFullSuit() const {
    return getPileWithFullSuit() != nullptr;
}

UIPile* TableAuxAreaView::getPileWithFullSuit() const {
    for (engine::Ref* object : *getUIPiles()) {
        if (static_cast<UIPile*>(object)->containFullSuit()) {
            return static_cast<UIPile*>(object);
        }
    }
    return nullptr;
}

TButton* TableAuxAreaView::createButton(const char* imageName, float width) {
    TButton* button = TButton::create();
    if (button) {
        button->setIcons(iconOfWidth(imageName, width), iconOfWidth(imageName, width));
    }
    return button;
}

void TableAuxAreaView::showHighlightWithBlink(int times) {
    if (times < 1) {
        return;
    }
    showHighlightEmptyPiles();
    // Nothing cancels the steps, and New Game may drop the area meanwhile: they hold it.
    TSharedObject<TableAuxAreaView> area(this);
    // For times = 2 the highlight shows at 0 s, hides at 0.2, shows at 0.4 and hides at 0.6; the
    // call at 0.8 gets 0 and ends the chain.
    TScheduler::scheduleFunction(
        [area, times](float) {
            area->hideHighlight();
            TScheduler::scheduleFunction([area, times](float) { area->showHighlightWithBlink(times - 1); },
                                         kBlinkHalfSeconds);
        },
        kBlinkHalfSeconds);
}

} // namespace vexlo
