/*
 * Keeps the local player's counters together with a history array used as a stack: moves are
 * appended at the end, and undo and the last-move query work on that same end. init() creates the
 * array, so it must run before the first move; without the array, additions are dropped and
 * queries find nothing. For storage the history is turned into a list of model records, and the
 * reverse path rebuilds table records from cloned models.
 */
#include "Classes/GameMgr/HumanPlayer.h"

#include "Classes/GameLayer/UICardMoveInfo.h"
#include "Classes/GameLayer/UICardMoveInfoLoaded.h"
#include "Classes/GameModel/CardMoveInfo.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"

namespace vexlo {

namespace {

constexpr int kHistoryCapacity = 50;

} // namespace

HumanPlayer::~HumanPlayer() {
    engine::log("HumanPlayer is being deallocated...");
    engine::releaseAndClear(_moveInfos);
}

void HumanPlayer::setScore(int score) {
    // Clamps before the base class stores the value: -5 is passed on as 0, 12 unchanged.
    THumanPlayer::setScore(score < 0 ? 0 : score);
}

void HumanPlayer::resetInfo() {
    THumanPlayer::resetInfo();
    _elapsedTime = 0.0f;
    _moves = 0;
    clearMoves();
}

bool HumanPlayer::init() {
    THumanPlayer::init(nullptr, nullptr);
    _elapsedTime = 0.0f;
    _moves = 0;
    // Releasing first lets init() run again on the same player without leaking the earlier
    // history.
    engine::releaseAndClear(_moveInfos);
    _moveInfos = new TArray();
    _moveInfos->initWithCapacity(kHistoryCapacity);
    return true;
}

UICardMoveInfo* HumanPlayer::getLastMove() const {
    if (!_moveInfos) {
        return nullptr;
    }
    return static_cast<UICardMoveInfo*>(_moveInfos->getLastObject());
}

void HumanPlayer::addMove(UICardMoveInfo* move) {
    if (_moveInfos && move) {
        _moveInfos->addObject(move);
    }
}

void HumanPlayer::undoMove(UICardMoveInfo* /*move*/) {
    if (_moveInfos && _moveInfos->count() > 0) {
        _moveInfos->removeLastObject(true);
    }
}

void HumanPlayer::clearMoves() {
    if (_moveInfos) {
        _moveInfos->removeAllObjects();
    }
}

CardMoveList* HumanPlayer::calculateMoveList() const {
    CardMoveList* list = CardMoveList::create();
    if (_moveInfos) {
        for (engine::Ref* element : *_moveInfos) {
            // A record without a model is skipped, so the list can be shorter than the history.
            if (CardMoveInfo* model = static_cast<UICardMoveInfo*>(element)->getCardMoveInfo()) {
                list->add(model);
            }
        }
    }
    return list;
}

void HumanPlayer::initMoveInfosFrom(CardMoveList* list) {
    // Clearing comes before the checks, so a list without a model array also leaves no old moves
    // behind.
    clearMoves();
    if (!list || !_moveInfos) {
        return;
    }
    TArray* models = list->getMoveInfos();
    if (!models) {
        return;
    }
    for (engine::Ref* element : *models) {
        CardMoveInfo* model = static_cast<CardMoveInfo*>(element)->deepClone();
        if (UICardMoveInfoLoaded* record = UICardMoveInfoLoaded::create(model)) {
            _moveInfos->addObject(record);
        }
    }
}

} // namespace vexlo
