#pragma once

#include <cstdint>

namespace vexlo {

// Key of a match manager in the application delegate's table. GameTypeActive is not a manager of its own:
// asked for it, the delegate answers the manager of its active game type.
enum GameType : int32_t {
    GameTypeClassic = 0,
    GameTypeNetwork = 2, // networked matches; this game registers no manager for them
    GameTypeActive = 3,
};

enum GameState : int32_t {
    GameStateIdle = 1, // no stage has run since the last reset
    GameStateStageRunning = 2,
    GameStateStagePaused = 3,
    GameStateStageEnded = 4, // set when a match is won
};

// The number of suits a deal is drawn from.
enum DifficultyLevel : int32_t {
    DifficultyLevelOneSuit = 1,
    DifficultyLevelTwoSuits = 2,
    DifficultyLevelFourSuits = 3,
};

// A bit set shared with the platform side: each orientation has one bit, and the pairs have their own values.
enum _device_orientation : int32_t {
    DeviceOrientationNone = 0, // passed as the old orientation when there was none before
    DeviceOrientationPortrait = 1,
    DeviceOrientationPortraitUpsideDown = 2,
    DeviceOrientationAnyPortrait = 3,
    DeviceOrientationLandscapeLeft = 4,
    DeviceOrientationLandscapeRight = 8,
    DeviceOrientationAnyLandscape = 12,
};

} // namespace vexlo
