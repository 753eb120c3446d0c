#pragma once

#include <functional>

namespace vexlo {

class TGameMgr;

// What the dialogs ask of the game's own manager beyond the framework's match manager: whether the play
// view is showing a hint, the running match's elapsed time and opening the statistics dialog. The game
// manager installs the answers when it is created; until then a dialog sees no hint, no running match and
// no statistics dialog. Main thread only.
class GameDialogHooks {
public:
    using HintQuery = std::function<bool(TGameMgr*)>;
    using TimeQuery = std::function<float(TGameMgr*)>;
    using ManagerStep = std::function<void(TGameMgr*)>;

    static bool isShowingHint(TGameMgr* manager);
    static float getElapsedTime(TGameMgr* manager);
    static void showStatisticsDialog(TGameMgr* manager);

    // An empty function restores the answer given before installation.
    static void setHintQuery(HintQuery query);
    static void setElapsedTimeQuery(TimeQuery query);
    static void setStatisticsStep(ManagerStep step);
};

} // namespace vexlo
