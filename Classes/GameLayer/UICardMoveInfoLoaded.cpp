/*
 * Wraps a restored model record and later ties it to the table's views. create and init only store
 * the model and leave the record not ready; loadUI then asks the play view for the card views,
 * areas and piles, stores them through the inherited setters and marks the record ready, so a
 * second call returns at once.
 */
#include "Classes/GameLayer/UICardMoveInfoLoaded.h"

#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"

namespace vexlo {

UICardMoveInfoLoaded* UICardMoveInfoLoaded::create(CardMoveInfo* model) {
    auto* record = new UICardMoveInfoLoaded();
    if (!record->init(model)) {
        record->release();
        return nullptr;
    }
    record->autorelease();
    return record;
}

UICardMoveInfoLoaded::~UICardMoveInfoLoaded() = default;

bool UICardMoveInfoLoaded::init(CardMoveInfo* model) {
    if (!UICardMoveInfo::init()) {
        return false;
    }
    setCardMoveInfo(model);
    setReady(false);
    return true;
}

void UICardMoveInfoLoaded::loadUI(GamePlayView* playView) {
    CardMoveInfo* model = getCardMoveInfo();
    if (!model || isReady() || !playView) {
        return;
    }
    // Each list is read before its setter replaces it with the list of the views found.
    setUICards(playView->getUICardsFor(model->getCardsToMove()));
    setUICardsOpenAfterMove(playView->getUICardsFor(model->getCardsOpenAfterMove()));
    setUICardsCloseAfterMove(playView->getUICardsFor(model->getCardsCloseAfterMove()));

    // Both pile indexes are read before the area and pile setters run, because those setters write
    // into this same model.
    const int32_t sourcePile = model->getSourcePile();
    const int32_t targetPile = model->getTargetPile();
    CardAreaView* source = playView->getCardAreaView(model->getSourceArea());
    setSourceArea(source);
    setSourcePile(source ? source->getUIPile(sourcePile) : nullptr);
    CardAreaView* target = playView->getCardAreaView(model->getTargetArea());
    setTargetArea(target);
    setTargetPile(target ? target->getUIPile(targetPile) : nullptr);
    setReady(true);
}

} // namespace vexlo
