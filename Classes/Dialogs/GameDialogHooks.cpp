/*
 * Keeps three replaceable callbacks in function-local statics; the dialogs' questions run them and
 * the setters swap them. Without a manager or a callback the answer is false, zero or no action.
 */
#include "Classes/Dialogs/GameDialogHooks.h"

#include <utility>

namespace vexlo {

namespace {

GameDialogHooks::HintQuery& hintQuery() {
    // Created on first use, so a setter called during another file's static initialisation already
    // finds it constructed.
    static GameDialogHooks::HintQuery query;
    return query;
}

GameDialogHooks::TimeQuery& timeQuery() {
    static GameDialogHooks::TimeQuery query;
    return query;
}

GameDialogHooks::ManagerStep& statisticsStep() {
    static GameDialogHooks::ManagerStep step;
    return step;
}

} // namespace

bool GameDialogHooks::isShowingHint(TGameMgr* manager) {
    // Runs on a copy, so a query that installs another does not destroy itself midway.
    HintQuery query = hintQuery();
    return manager && query ? query(manager) : false;
}

float GameDialogHooks::getElapsedTime(TGameMgr* manager) {
    TimeQuery query = timeQuery();
    return manager && query ? query(manager) : 0.0f;
}

void GameDialogHooks::showStatisticsDialog(TGameMgr* manager) {
    // A copy: the step may install another one.
    ManagerStep step = statisticsStep();
    if (manager && step) {
        step(manager);
    }
}

void GameDialogHooks::setHintQuery(HintQuery query) {
    hintQuery() = std::move(query);
}

void GameDialogHooks::setElapsedTimeQuery(TimeQuery query) {
    timeQuery() = std::move(query);
}

void GameDialogHooks::setStatisticsStep(ManagerStep step) {
    statisticsStep() = std::move(step);
}

} // namespace vexlo
