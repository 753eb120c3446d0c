#pragma once

// What must hold of a live game's table whenever it has settled. Each check answers "" when it holds, else
// what is wrong, so that a test can print it with its seed and its log of actions.

#include "Quillkit/Base/MatchEnums.h"

#include <string>

namespace vexlo {
class AreaCards;
}

namespace testing_support {

class LiveGame;

// The model holds 104 cards, identifiers 1 to 104 once each, of the level's suits; no column has a
// face-down card above a face-up one; each foundation pile is empty or one whole suit, Ace lowest.
std::string modelProblem(const vexlo::AreaCards* stock, const vexlo::AreaCards* foundation,
                         const vexlo::AreaCards* tableau, vexlo::DifficultyLevel level);
// The model's problems, then: each pile view shows exactly its model pile, cards and faces, and the score
// is not negative.
std::string tableProblem(const LiveGame& game);
// One line for a whole table (stock, foundation and tableau in their save form), to compare positions.
std::string positionText(const vexlo::AreaCards* stock, const vexlo::AreaCards* foundation,
                         const vexlo::AreaCards* tableau);
// The number of complete suits on the foundation.
int completedSuits(const vexlo::AreaCards* foundation);

} // namespace testing_support
