// A seeded automated player: the real game in the process, played only through touches at the points a
// person would touch, with the table, the counts and the store checked after every settled action.
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/Dialogs/RateDialog.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/FoundationAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/HintInfo.h"
#include "Classes/GameLayer/StockAreaView.h"
#include "Classes/GameLayer/TableAuxAreaView.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameMgr/ClassicGameMgr.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Scale9Sprite.h"
#include "LiveGame/LiveGame.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Support/GLTestContext.h"
#include "Support/LogCapture.h"
#include "Support/TableauNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

using testing_support::LiveGame;
using vexlo::AreaCards;
using vexlo::Card;
using vexlo::CardList;
using vexlo::DifficultyLevel;
using vexlo::UICard;
using vexlo::UIPile;

// Bounds the calls of playOne() in one deal. Answered tips are logged as well but do not use up
// this number, so a deal's log can be longer.
constexpr int kActionsPerDeal = 500;
constexpr int kCardsPerSuit = 13;
constexpr int kStartScore = 500;
// The price of a landed run. With the reward for a suit, a run that completes one takes the score
// from 500 to 599.
constexpr int kMovePoints = -1;
constexpr int kKingPoints = 100;
// What lies on the tableau before the first deal of ten: the 104 cards less the 60 on the stock.
constexpr int kFirstDealCards = 44;

// Deals per level: 10, or what TRESKO_PLAYER_DEALS asks for (a soak).
int dealsPerLevel() {
    const char* text = std::getenv("TRESKO_PLAYER_DEALS");
    // atoi() answers 0 for text that is not a number, so an unset, unreadable, zero or negative
    // setting falls back to 10.
    const int asked = text ? std::atoi(text) : 0;
    return asked > 0 ? asked : 10;
}

// Whatever is not the one-suit or the two-suit level counts as four suits. cardProblems() divides
// by this number, so it must stay a divisor of 8.
int suitCountOf(DifficultyLevel level) {
    return level == vexlo::DifficultyLevelOneSuit ? 1 : level == vexlo::DifficultyLevelTwoSuits ? 2 : 4;
}

// Where every card is: its area (0 stock, 1 foundation, 2 tableau), pile and face.
struct Place {
    int area = 0;
    int pile = 0;
    bool faceUp = false;
};

// A snapshot keyed by card id, so a card can be followed from one snapshot to the next wherever it
// went. The two totals count cards, not piles: a deal of ten lowers stock by 10, and a completed
// suit raises foundation by 13.
struct Table {
    std::map<int, Place> places;
    int stock = 0;
    int foundation = 0;
};

Table snapshot(const LiveGame& game) {
    Table table;
    // The order of this array defines the area numbers in Place, on which the comparisons below
    // rely.
    const AreaCards* areas[] = {game.getStockCards(), game.getFoundationCards(), game.getTableAuxCards()};
    for (int area = 0; area < 3; ++area) {
        // An area that is null adds no cards; cardProblems() is what reports it.
        for (int pile = 0; areas[area] && pile < areas[area]->getPileCount(); ++pile) {
            const CardList* cards = areas[area]->getPile(pile);
            for (int i = 0; i < cards->count(); ++i) {
                const Card* card = cards->getCard(i);
                table.places[card->getCardId()] = Place{area, pile, card->isFaceUp()};
            }
            if (area == 0) {
                table.stock += cards->count();
            } else if (area == 1) {
                table.foundation += cards->count();
            }
        }
    }
    return table;
}

// A run moved between columns: a card that is on another column now, or a suit that left the table
// from more than one column (the moved run completed it).
bool tableauRunMoved(const Table& before, const Table& after) {
    std::map<int, std::set<int>> leftFrom; // suit group in the foundation -> columns
    for (const auto& [id, was] : before.places) {
        // at() throws when a card of the first snapshot is absent from the second, where
        // operator[] would invent a place on stock pile 0 for it.
        const Place& now = after.places.at(id);
        if (was.area == 2 && now.area == 2 && was.pile != now.pile) {
            return true;
        }
        if (was.area == 2 && now.area == 1) {
            // Collects the columns a finished suit came from. A run 5 to Ace dragged from column 2
            // onto King to 6 on column 7 leaves the set {2, 7}, so a run moved. When a dealt Ace
            // completes a suit, the Ace came from the stock and the other twelve from one column,
            // so the set has one entry and no run moved.
            leftFrom[now.pile].insert(was.pile);
        }
        if (was.area == 1 && now.area == 2) {
            // The same in the other direction, for an undo that puts a suit back. The key is
            // negative so that it cannot meet a foundation pile's own number: pile 0 becomes -1,
            // pile 7 becomes -8.
            leftFrom[-1 - was.pile].insert(now.pile);
        }
    }
    for (const auto& [group, columns] : leftFrom) {
        if (columns.size() > 1) {
            return true;
        }
    }
    return false;
}

// Reads as id:rank/suit with u or d for the face, so 17:5/2u is card 17, rank 5 of suit 2, face
// up.
std::string describe(const Card* card) {
    return std::to_string(card->getCardId()) + ":" + std::to_string(card->getRank()) + "/" +
           std::to_string(card->getSuit()) + (card->isFaceUp() ? "u" : "d");
}

// The card rules that every position of the game keeps; "" when they hold.
std::string cardProblems(const AreaCards* stock, const AreaCards* foundation, const AreaCards* tableau,
                         DifficultyLevel level) {
    std::ostringstream problems;
    // Returns at once because the rest dereferences all three areas. The later checks go on
    // collecting instead, so one failure message can list several problems.
    if (!stock || !foundation || !tableau) {
        return "an area is missing";
    }
    if (stock->getPileCount() != 6 || foundation->getPileCount() != 8 || tableau->getPileCount() != 10) {
        problems << "areas of " << stock->getPileCount() << "/" << foundation->getPileCount() << "/"
                 << tableau->getPileCount() << " piles; ";
    }
    std::map<int, int> ids;
    std::map<int, int> suits;
    std::map<std::pair<int, int>, int> faces;
    for (const AreaCards* area : {stock, foundation, tableau}) {
        for (int pile = 0; pile < area->getPileCount(); ++pile) {
            const CardList* cards = area->getPile(pile);
            for (int i = 0; i < cards->count(); ++i) {
                const Card* card = cards->getCard(i);
                ++ids[card->getCardId()];
                ++suits[card->getSuit()];
                ++faces[{card->getRank(), card->getSuit()}];
            }
        }
    }
    for (int id = 1; id <= 104; ++id) {
        // Looking up an absent id with operator[] adds it with a count of 0. After this loop the
        // map therefore has at least 104 entries, and a larger size below means an id outside 1 to
        // 104.
        if (ids[id] != 1) {
            problems << "card id " << id << " held " << ids[id] << " times; ";
        }
    }
    if (ids.size() != 104) {
        problems << ids.size() << " distinct ids; ";
    }
    const int suitCount = suitCountOf(level);
    if (int(suits.size()) != suitCount) {
        problems << suits.size() << " suits at level " << level << "; ";
    }
    for (const auto& [face, count] : faces) {
        // The 104 cards are eight sets of thirteen ranks, shared out among the suits: each face
        // occurs 8 times with one suit, 4 times with two and 2 times with four.
        if (count != 8 / suitCount) {
            problems << "rank " << face.first << " of suit " << face.second << " held " << count
                     << " times; ";
        }
    }
    for (int column = 0; column < tableau->getPileCount(); ++column) {
        const CardList* cards = tableau->getPile(column);
        for (int i = 1; i < cards->count(); ++i) {
            // Index 0 is the bottom of a column, and face-down cards may lie only below the
            // face-up ones. Down, down, up, up passes; down, up, down is reported at index 2.
            if (!cards->getCard(i)->isFaceUp() && cards->getCard(i - 1)->isFaceUp()) {
                problems << "column " << column << " has " << describe(cards->getCard(i)) << " over "
                         << describe(cards->getCard(i - 1)) << "; ";
            }
        }
    }
    for (int pile = 0; pile < foundation->getPileCount(); ++pile) {
        const CardList* cards = foundation->getPile(pile);
        if (cards->count() == 0) {
            continue;
        }
        // The suit leaves the column from its top card, the Ace, so the King lies on top.
        bool suit = cards->count() == kCardsPerSuit;
        for (int i = 0; suit && i < cards->count(); ++i) {
            const Card* card = cards->getCard(i);
            // Index 0 must be the Ace and index 12 the King, all of the first card's suit. A pile
            // with another count than 13 fails before its cards are looked at, so a half-moved
            // suit is reported too.
            suit = card->getSuit() == cards->getCard(0)->getSuit() &&
                   int(card->getRank()) == int(vexlo::RankAce) + i;
        }
        if (!suit) {
            problems << "foundation pile " << pile << " holds";
            for (int i = 0; i < cards->count(); ++i) {
                problems << " " << describe(cards->getCard(i));
            }
            problems << ", not one suit; ";
        }
    }
    return problems.str();
}

// The pile views show exactly their model piles, cards and faces; "" when they do.
std::string viewProblems(LiveGame& game) {
    std::ostringstream problems;
    vexlo::GamePlayView* view = game.getGamePlayView();
    const std::pair<vexlo::CardAreaView*, AreaCards*> areas[] = {
        {view->getStockAreaView(), game.getStockCards()},
        {view->getFoundationAreaView(), game.getFoundationCards()},
        {view->getTableAuxAreaView(), game.getTableAuxCards()}};
    for (const auto& [areaView, model] : areas) {
        if (areaView->getNumPiles() != model->getPileCount()) {
            problems << "area " << areaView->getAreaType() << " shows " << areaView->getNumPiles()
                     << " piles of " << model->getPileCount() << "; ";
            // With different pile counts the indexes below would not correspond, so the area is
            // left after its one message; the card counts of a pile are treated the same way.
            continue;
        }
        for (int pile = 0; pile < model->getPileCount(); ++pile) {
            UIPile* pileView = areaView->getUIPile(pile);
            const CardList* cards = model->getPile(pile);
            if (pileView->getNumCards() != cards->count()) {
                problems << "area " << areaView->getAreaType() << " pile " << pile << " shows "
                         << pileView->getNumCards() << " cards of " << cards->count() << "; ";
                continue;
            }
            for (int i = 0; i < cards->count(); ++i) {
                UICard* shown = pileView->getUICardAt(i);
                const Card* card = cards->getCard(i);
                // The null test comes first because the comparison after it reads the card. The
                // view's own face flag is compared with the model's, so a card that has turned in
                // the model but not on screen is caught.
                if (!shown->getCard() || shown->getCard()->getCardId() != card->getCardId() ||
                    shown->isFaceUp() != card->isFaceUp()) {
                    problems << "area " << areaView->getAreaType() << " pile " << pile << " card " << i
                             << " shows " << (shown->getCard() ? describe(shown->getCard()) : "none")
                             << (shown->isFaceUp() ? " up" : " down") << " for " << describe(card) << "; ";
                }
            }
        }
    }
    return problems.str();
}

// Joins the digits and ignores everything between them, so a label with a thousands separator,
// "Score: 1,234", gives 1234. Text without a digit gives -1, which the counted score cannot be
// because it is held at 0 or above.
int digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

// "Time: 01:02:03", "Time: 02:03" or "Time: 03" in seconds.
int secondsOf(const std::string& label) {
    int seconds = 0;
    // Skips the caption up to its first colon, then takes each field as the next lower unit.
    // "Time: 01:02:03" goes 1, then 62, then 3723, and a label with fewer fields needs no case of
    // its own.
    std::stringstream parts(label.substr(label.find(':') + 1));
    for (std::string part; std::getline(parts, part, ':');) {
        seconds = seconds * 60 + digitsOf(part);
    }
    return seconds;
}

// Areas are compared by their saved form, which covers every detail that a save writes. A missing
// area or text becomes an empty string.
std::string areaText(const AreaCards* area) {
    const vexlo::TString* text = area ? area->toSaveString() : nullptr;
    return text ? text->getCString() : "";
}

int winsAt(const vexlo::Settings* settings, DifficultyLevel level) {
    return level == vexlo::DifficultyLevelOneSuit    ? settings->getTotalWinsLevel1()
           : level == vexlo::DifficultyLevelTwoSuits ? settings->getTotalWinsLevel2()
                                                     : settings->getTotalWinsLevel3();
}

// What identifies one automated game. The seed feeds both the shuffle and the player's choices;
// tips says whether the one-time tips are still to come.
struct Deal {
    std::uint32_t seed;
    DifficultyLevel level;
    bool tips;
};

std::string nameOf(const Deal& deal) {
    return "seed " + std::to_string(deal.seed) + " level " + std::to_string(deal.level) +
           (deal.tips ? " with tips" : "");
}

// What the player intends. The log line can differ, since an action without a usable card, hint or
// free spot falls back to something simpler.
enum class Action {
    FirstHint,
    TapCard,
    RefusedDrag,
    DropBack,
    Stock,
    UndoButton,
    UndoSwipe,
    HintButton,
    DoubleTapTable,
    MinimiseRestore,
};

// What an action must do to the table when nothing (a hint show, a tip) stands in its way.
enum class Outcome { Any, Landed, Unchanged, Dealt, RefusedWithBlink };

// Compares area, pile and face for each card; the position inside a pile is not part of a Place.
bool samePlaces(const Table& before, const Table& after) {
    for (const auto& [id, was] : before.places) {
        const Place& now = after.places.at(id);
        if (was.area != now.area || was.pile != now.pile || was.faceUp != now.faceUp) {
            return false;
        }
    }
    return true;
}

// Plays one deal and checks it after every action; failures go through gtest with the seed and the log.
// The slowest hint search the players of the process met, with its table, for the hint benchmark: a
// record, not a check.
struct SlowestHintSearch {
    double microseconds = 0.0;
    std::string tableau;
};
// Shared by the players of all levels in this process, so the value printed after one level may
// come from an earlier one.
SlowestHintSearch slowestHintSearch;

// This thread's CPU time: a busy machine's other work does not count.
double threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are brought to microseconds: 1 s and 500,000,000 ns give 1,500,000.
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Plays one deal by touch and keeps its own count of score and moves beside the game's. An action
// runs as snapshot, touch, settle, snapshot, after which the two snapshots say what to count and
// checkAll() compares the result with the game, its views, its labels and its save. The first
// failure stops the deal and stays in _failure.
class AutomatedPlayer {
public:
    // The choices come from a generator seeded with the deal, so a seed repeats the same actions
    // with the same standard library; seed 1000 starts it at 7,919,017. The arithmetic is
    // unsigned, so a large seed wraps around instead of overflowing.
    explicit AutomatedPlayer(const Deal& deal) : _deal(deal), _random(deal.seed * 7919u + 17u) {
        testing_support::LiveGameOptions options;
        options.seed = deal.seed;
        options.level = deal.level;
        // The option says that the tips were already shown, hence the negation: a deal with tips
        // starts with them unseen.
        options.tipsShown = !deal.tips;
        // Four earlier wins at the level: a win is then the fifth, which asks for a rating.
        options.prepareStore = [level = deal.level] {
            vexlo::Settings::initSharedInstance();
            vexlo::Settings* settings = vexlo::Settings::getInstance();
            if (level == vexlo::DifficultyLevelOneSuit) {
                settings->setTotalWinsLevel1(4);
            } else if (level == vexlo::DifficultyLevelTwoSuits) {
                settings->setTotalWinsLevel2(4);
            } else {
                settings->setTotalWinsLevel3(4);
            }
            // The wins must be in the store before this instance is let go, because finishWin()
            // counts on the rating dialog that follows the fifth one.
            settings->save();
            settings->release();
        };
        _game = std::make_unique<LiveGame>(options);
    }

    // Plays until the win (and the next deal) or the last action; answers whether the deal was won.
    bool play() {
        if (!_game->start()) {
            return fail("the game did not start: " + _game->getFailure());
        }
        beginMatch();
        _winsAtStart = winsAt(game().getSettings(), _deal.level);
        if (!checkAll("the deal")) {
            return false;
        }
        for (int action = 0; action < kActionsPerDeal; ++action) {
            // Tips go first since they take the touches meant for the table. The win is looked for
            // after each action, because settle() stops waiting as soon as the last suit has
            // arrived.
            if (!answerTips() || !playOne()) {
                return false;
            }
            if (cardsOn(_game->getFoundationCards()) == 104) {
                return finishWin();
            }
        }
        return false;
    }

    // Counts log lines, so answered tips and the steps of a win are included.
    int actions() const { return int(_log.size()); }
    int tipsAnswered() const { return _tipsAnswered; }
    const std::string& failure() const { return _failure; }

private:
    LiveGame& game() { return *_game; }

    static int cardsOn(const AreaCards* area) {
        int count = 0;
        for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
            count += area->getPile(pile)->count();
        }
        return count;
    }

    // Takes the starting values against which the following actions are counted, at the first deal
    // and again after a win. The save already in the store becomes the known one, so checkAll()
    // loads a save only when its text has changed since.
    void beginMatch() {
        _score = game().getScore();
        _moves = game().getMoves();
        EXPECT_EQ(_score, kStartScore) << nameOf(_deal);
        EXPECT_EQ(_moves, 0) << nameOf(_deal);
        _matchStart = game().getGameSeconds();
        _lastSave = game().storedString(vexlo::Settings::kQuickSaveMatchKey);
    }

    std::string actionLog() const {
        std::string text;
        for (const std::string& line : _log) {
            text += "  " + line + "\n";
        }
        return text;
    }

    // Always answers false, so a check can report and leave in one statement. The game's log is
    // emptied when an action starts, which keeps the message to the action that failed.
    bool fail(const std::string& what) {
        _failure = what;
        ADD_FAILURE() << what << " (" << nameOf(_deal) << ", after " << _log.size() << " actions)\n"
                      << actionLog() << "the game's log of the last action:\n"
                      << _gameLog.joined();
        return false;
    }

    // The win's effect and dialog follow the last suit: the win is checked on its own.
    bool settle(const std::string& action) {
        // The second argument ends the wait early once all 104 cards are on the foundation, since
        // the controller may then stay busy with the win.
        if (!game().settle(10.0f, [this] { return cardsOn(game().getFoundationCards()) == 104; })) {
            return fail("controller left busy after " + action);
        }
        return true;
    }

    // Expected counts -----------------------------------------------------------------------------------
    void addScore(int points) { _score = std::max(0, _score + points); }

    // A forward action: a landed move, a deal of ten, and the suits they completed.
    void countForward(const Table& before, const Table& after) {
        // A deal of ten is one move and costs no points, even when it completes a suit; the test
        // comes first so that it is not taken for a moved run. An action that changed nothing
        // passes both tests and counts nothing.
        if (after.stock == before.stock - 10) {
            ++_moves;
        } else if (tableauRunMoved(before, after)) {
            ++_moves;
            addScore(kMovePoints);
        }
        // Thirteen cards more on the foundation are one suit and 26 are two. The reward is added
        // after the price of the move.
        for (int suit = 0; suit < (after.foundation - before.foundation) / kCardsPerSuit; ++suit) {
            addScore(kKingPoints);
        }
    }

    // An undo group: the suits it put back, then the deal or the move that had completed them.
    // The undo tip's demonstration counts its first record as -1 instead of +1.
    void countUndo(const Table& before, const Table& after, bool demonstration) {
        const int movesBefore = _moves;
        for (int suit = 0; suit < (before.foundation - after.foundation) / kCardsPerSuit; ++suit) {
            _moves += kCardsPerSuit;
            addScore(-kKingPoints + kMovePoints);
            for (int card = 1; card < kCardsPerSuit; ++card) {
                addScore(kMovePoints);
            }
        }
        // Taking back a deal costs a point, while taking back a plain move leaves the score as it
        // was.
        if (after.stock == before.stock + 10) {
            ++_moves;
            addScore(kMovePoints);
        } else if (tableauRunMoved(before, after)) {
            ++_moves;
        }
        // Taking 2 away turns the +1 of the first record into -1: from 5 moves the count goes to 6
        // and then to 4. A demonstration that undid nothing is left alone.
        if (demonstration && _moves > movesBefore) {
            _moves -= 2;
        }
    }

    // Invariants -----------------------------------------------------------------------------------------
    bool checkAll(const std::string& action) {
        const std::string cards = cardProblems(game().getStockCards(), game().getFoundationCards(),
                                               game().getTableAuxCards(), _deal.level);
        if (!cards.empty()) {
            return fail("after " + action + ": " + cards);
        }
        const std::string views = viewProblems(game());
        if (!views.empty()) {
            return fail("after " + action + ": " + views);
        }
        if (game().getScore() != _score || game().getMoves() != _moves) {
            return fail("after " + action + ": score " + std::to_string(game().getScore()) + " moves " +
                        std::to_string(game().getMoves()) + ", counted " + std::to_string(_score) + " and " +
                        std::to_string(_moves));
        }
        // A label that is not found is passed over, so the check also works while the bar shows no
        // score or moves.
        const std::optional<std::string> scoreLabel = game().labelText("Score: ");
        const std::optional<std::string> movesLabel = game().labelText("Moves: ");
        if ((scoreLabel && digitsOf(*scoreLabel) != _score) ||
            (movesLabel && digitsOf(*movesLabel) != _moves)) {
            return fail("after " + action + ": the labels read " + scoreLabel.value_or("-") + " and " +
                        movesLabel.value_or("-"));
        }
        if (const std::optional<std::string> time = game().labelText("Time: ")) {
            // The label shows whole seconds, cut off and not rounded: 83.9 s must read 01:23.
            if (secondsOf(*time) != int(game().getElapsedTime())) {
                return fail("after " + action + ": the time label reads " + *time + " at " +
                            std::to_string(game().getElapsedTime()) + " s");
            }
        }
        const double since = game().getGameSeconds() - _matchStart;
        // The match clock may stand still, so it can fall behind the time played but must not run
        // ahead of it. The small margin takes up the rounding between float and double.
        if (game().getElapsedTime() > since + 1e-3) {
            return fail("after " + action + ": " + std::to_string(game().getElapsedTime()) +
                        " s elapsed in " + std::to_string(since) + " s of play");
        }
        const std::string saved = game().storedString(vexlo::Settings::kQuickSaveMatchKey);
        if (saved != _lastSave) {
            _lastSave = saved;
            // An empty text or the marker means that there is no match to load, which is allowed.
            // Other text must load and keep the card rules at the level stored with it, not at the
            // level of this deal.
            if (!saved.empty() && saved != vexlo::SavedGame::kIncorrectSaveMarker) {
                vexlo::SavedGame* match = vexlo::SavedGame::fromSavedText(saved);
                if (!match) {
                    return fail("after " + action + ": the quick-save does not load");
                }
                const std::string problems =
                    cardProblems(match->getStockCards(), match->getFoundationCards(),
                                 match->getTableAuxCards(), match->getDifficultyLevel());
                if (!problems.empty()) {
                    return fail("after " + action + ": the quick-save holds " + problems + "\n" + saved);
                }
            }
        }
        // Lets go of what the action left in the pool, so that it does not pile up over hundreds
        // of actions. It comes after the last use of the loaded match.
        engine::AutoreleasePool::getCurrent().drain();
        return true;
    }

    // The quick-save written on the way to the background is the live match.
    bool checkBackgroundSave() {
        vexlo::SavedGame* saved = game().loadQuickSave();
        // A match with no move, or with less than one second on its clock, must leave no
        // quick-save; in that case having one is the failure.
        if (game().getMoves() == 0 || game().getElapsedTime() < 1.0f) {
            return saved ? fail("a quick-save of a match without a move or a second") : true;
        }
        if (!saved) {
            return fail("no quick-save after a minimise");
        }
        if (areaText(saved->getStockCards()) != areaText(game().getStockCards()) ||
            areaText(saved->getFoundationCards()) != areaText(game().getFoundationCards()) ||
            areaText(saved->getTableAuxCards()) != areaText(game().getTableAuxCards())) {
            return fail("the quick-save after a minimise is another table");
        }
        if (saved->getScore() != game().getScore() || saved->getMoves() != game().getMoves() ||
            std::abs(saved->getElapsedTime() - game().getElapsedTime()) > 1e-3f ||
            saved->getDifficultyLevel() != _deal.level) {
            return fail("the quick-save after a minimise holds score " + std::to_string(saved->getScore()) +
                        " moves " + std::to_string(saved->getMoves()) + " time " +
                        std::to_string(saved->getElapsedTime()) + " level " +
                        std::to_string(saved->getDifficultyLevel()));
        }
        engine::AutoreleasePool::getCurrent().drain();
        return true;
    }

    // Actions ----------------------------------------------------------------------------------------------
    Action chooseAction() {
        static const std::pair<Action, int> mix[] = {
            {Action::FirstHint, 40},     {Action::TapCard, 18},   {Action::RefusedDrag, 6},
            {Action::DropBack, 4},       {Action::Stock, 8},      {Action::UndoButton, 5},
            {Action::UndoSwipe, 4},      {Action::HintButton, 3}, {Action::DoubleTapTable, 2},
            {Action::MinimiseRestore, 2}};
        int total = 0;
        for (const auto& [action, weight] : mix) {
            total += weight;
        }
        // The weights add up to 92, so the number runs from 0 to 91 and each action owns a stretch
        // as long as its weight. With 45, FirstHint takes off its 40 and the remaining 5 falls
        // within the 18 of TapCard. The total is summed from the table, so a weight can change
        // without another edit.
        int pick = std::uniform_int_distribution<int>(0, total - 1)(_random);
        for (const auto& [action, weight] : mix) {
            if (pick < weight) {
                return action;
            }
            pick -= weight;
        }
        return Action::Stock;
    }

    // Answers null for an empty list, without drawing a random number; callers must allow for
    // that.
    template <typename T>
    T* pick(const std::vector<T*>& items) {
        return items.empty()
                   ? nullptr
                   : items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(_random)];
    }

    // Face-up tableau cards a finger reaches.
    std::vector<UICard*> reachableFaceUpCards() {
        std::vector<UICard*> cards;
        vexlo::TableAuxAreaView* tableau = game().getGamePlayView()->getTableAuxAreaView();
        for (int column = 0; column < tableau->getNumPiles(); ++column) {
            UIPile* pile = tableau->getUIPile(column);
            for (int i = 0; i < pile->getNumCards(); ++i) {
                UICard* card = pile->getUICardAt(i);
                // The card's point must lie within its own column, because a long column can hold
                // face-up cards beyond its bounds, where a touch would not meet them.
                if (card->isFaceUp() && LiveGame::isPointInside(pile, game().cardPoint(card))) {
                    cards.push_back(card);
                }
            }
        }
        return cards;
    }

    UIPile* columnOf(UICard* card) {
        return game().getGamePlayView()->getTableAuxAreaView()->getUIPileContainUICard(card);
    }

    // Tells whether the highlight of an empty column is visible at this moment. A blink goes on
    // and off, so a caller that waits for one has to ask over several frames.
    bool emptyColumnBlinks() {
        vexlo::TableAuxAreaView* tableau = game().getGamePlayView()->getTableAuxAreaView();
        for (int column = 0; column < tableau->getNumPiles(); ++column) {
            UIPile* pile = tableau->getUIPile(column);
            if (pile->isEmpty() && pile->getPileHighlight() && pile->getPileHighlight()->isVisible()) {
                return true;
            }
        }
        return false;
    }

    bool playOne() {
        _gameLog.clear();
        vexlo::GamePlayView* view = game().getGamePlayView();
        const Table before = snapshot(game());
        const Action action = chooseAction();
        // Only a quiet table promises an outcome: a hint show or a tip takes the touches first.
        const bool quiet = !view->isShowingHint() && !view->isShowingTip() && !view->getFirstHintItems();
        Outcome outcome = Outcome::Any;
        bool blinked = false;
        std::string line;
        bool undo = false;
        switch (action) {
        case Action::FirstHint: {
            const double searchStarted = threadMicroseconds();
            vexlo::TArray* hints = view->getAllHints(false, true, nullptr);
            // Taken right after the search, so the time covers that call alone; the tableau is
            // written out afterwards, and only for a new record.
            const double searchMicroseconds = threadMicroseconds() - searchStarted;
            if (searchMicroseconds > slowestHintSearch.microseconds) {
                slowestHintSearch = {searchMicroseconds,
                                     testing_support::tableauNotation(game().getTableAuxCards())};
            }
            auto* hint = hints && hints->count() > 0
                             ? static_cast<vexlo::HintInfo*>(hints->getObjectAtIndex(0))
                             : nullptr;
            // Without a usable hint the player asks the stock for cards, and the outcome stays
            // open.
            if (!hint || !hint->getUICards() || hint->getUICards()->count() == 0 || !hint->getTargetPiles() ||
                hint->getTargetPiles()->count() == 0) {
                line = "no hint: stock";
                game().tap(game().stockPoint());
                break;
            }
            auto* card = static_cast<UICard*>(hint->getUICards()->getObjectAtIndex(0));
            auto* target = static_cast<UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0));
            const engine::Vec2 from = game().cardPoint(card);
            // A drag has to start on the card as it can be seen. When the card's point is outside
            // its column, tapping the column is tried instead and nothing is promised about the
            // result.
            if (!LiveGame::isPointInside(hint->getSourcePile(), from)) {
                line = "hint card out of reach: tap its column";
                game().tap(game().pilePoint(hint->getSourcePile()));
                break;
            }
            line = "drag hint " + describe(card->getCard()) + " to column " +
                   std::to_string(view->getTableAuxAreaView()->indexOf(target));
            outcome = Outcome::Landed;
            game().drag(from, game().pilePoint(target));
            break;
        }
        case Action::TapCard: {
            UICard* card = pick(reachableFaceUpCards());
            if (!card) {
                line = "no card: stock";
                game().tap(game().stockPoint());
                break;
            }
            line = "tap " + describe(card->getCard());
            game().tap(game().cardPoint(card));
            break;
        }
        case Action::RefusedDrag:
        case Action::DropBack: {
            UICard* card = pick(reachableFaceUpCards());
            if (!card) {
                line = "no card to drag";
                game().step();
                break;
            }
            UIPile* own = columnOf(card);
            UIPile* target = own;
            if (action == Action::RefusedDrag) {
                std::vector<UIPile*> refusing;
                vexlo::TableAuxAreaView* tableau = view->getTableAuxAreaView();
                // The run is the card with everything on top of it: for index 9 in a column of 12
                // that is 3 cards. Columns that would not accept this run are the targets of a
                // refused drag.
                vexlo::TArray* run = own->getTopUICards(own->getNumCards() - own->getIndexOf(card), true);
                for (int column = 0; column < tableau->getNumPiles(); ++column) {
                    UIPile* pile = tableau->getUIPile(column);
                    if (pile != own && !tableau->doesPileAcceptCards(pile, run)) {
                        refusing.push_back(pile);
                    }
                }
                // When no other column refuses the run, the card is dropped back on its own
                // column, which must leave the table unchanged as well.
                target = pick(refusing);
                if (!target) {
                    target = own;
                }
            }
            line = std::string(target == own ? "drop back " : "refused drag ") + describe(card->getCard()) +
                   " to column " + std::to_string(view->getTableAuxAreaView()->indexOf(target));
            outcome = Outcome::Unchanged;
            const engine::Vec2 from = game().cardPoint(card);
            // Dropping back first leads the finger one and a half card widths to the side; without
            // that way point the path would start and end on the same column with little movement
            // between. A refused drag needs no detour and passes its starting point twice.
            const engine::Vec2 aside = from + engine::Vec2(1.5f * view->getCardPreferredSize().width, 0.0f);
            game().dragThrough({from, target == own ? aside : from, game().pilePoint(target)});
            break;
        }
        case Action::Stock: {
            line = "stock";
            // Read before the tap, since the deal changes the columns. An exhausted stock is
            // considered first: a tap then changes nothing, whether or not a column is empty.
            const bool emptyColumn = view->getTableAuxAreaView()->containEmptyPile();
            outcome = before.stock == 0 ? Outcome::Unchanged
                      : emptyColumn     ? Outcome::RefusedWithBlink
                                        : Outcome::Dealt;
            game().tap(game().stockPoint());
            // An earlier blink still running may hide the highlight for a moment: within a blink's half.
            blinked = emptyColumnBlinks();
            for (int frame = 0; frame < 20 && outcome == Outcome::RefusedWithBlink && !blinked; ++frame) {
                game().step();
                blinked = emptyColumnBlinks();
            }
            break;
        }
        case Action::UndoButton:
            line = "undo button";
            undo = true;
            game().tap(game().buttonPoint(LiveGame::BarButton::Undo));
            break;
        case Action::UndoSwipe: {
            const std::optional<engine::Vec2> from = game().emptyTablePoint();
            if (!from) {
                line = "no empty table: undo button";
                game().tap(game().buttonPoint(LiveGame::BarButton::Undo));
            } else {
                line = "undo swipe";
                const float reach = 3.0f * view->getCardPreferredSize().width;
                // Swipes to the left when there is room and to the right otherwise. With a reach
                // of 300, a start at x 500 ends at 200 and a start at x 200 ends at 500.
                const engine::Vec2 to(from->x > reach ? from->x - reach : from->x + reach, from->y);
                game().swipe(*from, to);
            }
            undo = true;
            break;
        }
        case Action::HintButton:
            line = "hint button";
            game().tap(game().buttonPoint(LiveGame::BarButton::Hint));
            break;
        case Action::DoubleTapTable: {
            const std::optional<engine::Vec2> at = game().emptyTablePoint();
            line = at ? "double tap on the table" : "no empty table";
            if (at) {
                game().doubleTap(*at);
            }
            break;
        }
        case Action::MinimiseRestore:
            line = "minimise and restore";
            game().minimise();
            // Has to run between minimising and restoring, while the store still holds what was
            // written on the way out and the table has not moved on.
            if (!checkBackgroundSave()) {
                return false;
            }
            game().step(3);
            game().restore();
            break;
        }
        // Logged before settling, so that a controller left busy is reported with the action that
        // caused it.
        _log.push_back(line);
        if (!settle(line)) {
            return false;
        }
        // A hint show is let run out before the next action now and then, else the next touch answers it.
        if (view->isShowingHint() && std::uniform_int_distribution<int>(0, 1)(_random) == 0) {
            for (int frame = 0; frame < 30 * 30 && view->isShowingHint(); ++frame) {
                game().step();
            }
            if (!settle("the hint show")) {
                return false;
            }
        }
        const Table after = snapshot(game());
        if (quiet) {
            const char* missed = nullptr;
            switch (outcome) {
            case Outcome::Any:
                break;
            case Outcome::Landed:
                missed = tableauRunMoved(before, after) ? nullptr : "the run did not land";
                break;
            case Outcome::Unchanged:
                missed = samePlaces(before, after) ? nullptr : "the table changed";
                break;
            case Outcome::Dealt:
                missed = after.stock == before.stock - 10 ? nullptr : "no deal of ten";
                break;
            case Outcome::RefusedWithBlink:
                // A changed table is reported before a missing blink, since it is the heavier
                // failure of the two.
                missed = !samePlaces(before, after) ? "a deal of ten onto an empty column"
                         : !blinked                 ? "the empty column did not blink"
                                                    : nullptr;
                break;
            }
            if (missed) {
                return fail(std::string("after ") + line + ": " + missed);
            }
        }
        // The snapshots alone cannot tell a move from its undo, as both show cards changing
        // columns, so the kind of action decides which rules count.
        if (undo) {
            countUndo(before, after, false);
        } else {
            countForward(before, after);
        }
        return checkAll(line);
    }

    // The one-time tips, each answered by its own gesture.
    bool answerTips() {
        vexlo::GamePlayView* view = game().getGamePlayView();
        for (int round = 0; round < 4; ++round) {
            const Table before = snapshot(game());
            std::string line;
            bool demonstration = false;
            if (view->getUndoTipItems()) {
                line = "undo tip: swipe";
                const engine::Vec2 middle = game().nodePoint(view);
                const float reach = 3.0f * view->getCardPreferredSize().width;
                // Needs no free spot on the table, unlike the swipe in playOne(): it starts in the
                // middle of the view. What it sets off is counted as a demonstration.
                game().swipe(middle, middle + engine::Vec2(reach, 0.0f));
                demonstration = true;
            } else if (view->getScrollTipItems()) {
                UIPile* pile = view->getTableAuxAreaView()->getFirstScrollPile();
                if (!pile || !pile->getNavButton()) {
                    return fail("a scroll tip without a scroll button");
                }
                line = "scroll tip: tap the scroll button";
                game().tap(game().nodePoint(pile->getNavButton()));
            } else if (view->getSwitchHintTipItems()) {
                line = "switch hint tip: swipe";
                const engine::Vec2 middle = game().nodePoint(view);
                game().swipe(middle, middle - engine::Vec2(3.0f * view->getCardPreferredSize().width, 0.0f));
            } else if (view->getFirstHintItems()) {
                vexlo::HintInfo* hint = view->getHintInfo(0);
                if (!hint || !hint->getTargetPiles() || hint->getTargetPiles()->count() == 0) {
                    return fail("a first hint without a target");
                }
                line = "first hint: touch its target";
                game().tap(
                    game().pilePoint(static_cast<UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0))));
            } else {
                return true;
            }
            _log.push_back(line);
            ++_tipsAnswered;
            if (!settle(line)) {
                return false;
            }
            const Table after = snapshot(game());
            // Apart from the undo tip, an answer may move cards as a normal action does, or move
            // none, and countForward() covers both.
            if (demonstration) {
                countUndo(before, after, true);
            } else {
                countForward(before, after);
            }
            if (!checkAll(line)) {
                return false;
            }
        }
        return fail("a tip keeps coming back");
    }

    // The win: the table, the statistics, one game-complete dialog, a still clock, and the next deal.
    bool finishWin() {
        _log.push_back("won");
        vexlo::Settings* settings = game().getSettings();
        const int winsBefore = _winsAtStart;
        std::vector<vexlo::GameCompleteDialog*> dialogs;
        // The effect plays before the dialog opens, so the game is stepped until one is found, for
        // at most 900 frames.
        for (int frame = 0; frame < 30 * 30 && dialogs.empty(); ++frame) {
            game().step();
            dialogs = game().findNodes<vexlo::GameCompleteDialog>();
        }
        if (dialogs.size() != 1) {
            return fail("the win opened " + std::to_string(dialogs.size()) + " game-complete dialogs");
        }
        if (cardsOn(game().getStockCards()) != 0 || cardsOn(game().getTableAuxCards()) != 0) {
            return fail("cards left on the stock or the tableau after the win");
        }
        for (int pile = 0; pile < 8; ++pile) {
            if (game().getFoundationCards()->getPile(pile)->count() != kCardsPerSuit) {
                return fail("foundation pile " + std::to_string(pile) + " is not one suit after the win");
            }
        }
        // The store was prepared with four wins, so the count must go from 4 to 5, the number that
        // brings up the rating dialog below.
        if (winsAt(settings, _deal.level) != winsBefore + 1) {
            return fail("the level's wins went from " + std::to_string(winsBefore) + " to " +
                        std::to_string(winsAt(settings, _deal.level)));
        }
        const float elapsed = game().getElapsedTime();
        game().step(60);
        // An exact comparison is intended: a clock that stands still keeps the same value. The 60
        // frames also give a second dialog time to appear.
        if (game().getElapsedTime() != elapsed) {
            return fail("the clock ran on under the game-complete dialog");
        }
        if (game().findNodes<vexlo::GameCompleteDialog>().size() != 1) {
            return fail("a second game-complete dialog");
        }
        // The fifth win asks for a rating a second later: answered first, by either button.
        const std::vector<vexlo::RateDialog*> rating = game().findNodes<vexlo::RateDialog>();
        if (rating.size() != 1) {
            return fail("the fifth win opened " + std::to_string(rating.size()) + " rating dialogs");
        }
        const bool rate = std::uniform_int_distribution<int>(0, 1)(_random) == 0;
        _log.push_back(rate ? "rating dialog: rate" : "rating dialog: later");
        game().tap(game().nodePoint(rate ? rating[0]->getOkButton() : rating[0]->getLaterButton()));
        game().step(30);
        // Both halves matter: the dialog must be gone, and the setting must match the button, set
        // by the first and left unset by the second.
        if (!game().findNodes<vexlo::RateDialog>().empty() || settings->isRated() != rate) {
            return fail("the rating dialog's button was not answered");
        }
        // Looked up again, because the pointers found earlier may be stale after the rating dialog
        // and 30 more frames.
        dialogs = game().findNodes<vexlo::GameCompleteDialog>();
        if (dialogs.empty() || !dialogs[0]->getNewGameButton()) {
            return fail("the game-complete dialog went before its button was pressed");
        }
        _log.push_back("next deal");
        _gameLog.clear();
        game().tap(game().nodePoint(dialogs[0]->getNewGameButton()));
        // An empty foundation is the sign that the new table has replaced the won one.
        for (int frame = 0; frame < 30 * 10 && cardsOn(game().getFoundationCards()) != 0; ++frame) {
            game().step();
        }
        if (cardsOn(game().getFoundationCards()) != 0) {
            return fail("no new deal after the game-complete dialog");
        }
        if (!game().settle()) {
            return fail("controller left busy after the next deal");
        }
        if (cardsOn(game().getTableAuxCards()) != kFirstDealCards ||
            game().getDifficultyLevel() != _deal.level) {
            return fail("the next deal is not a new table at the same level");
        }
        // Must come before the check, which would otherwise hold the new match against the score,
        // moves and start time of the finished one.
        beginMatch();
        return checkAll("the next deal");
    }

    Deal _deal;
    // Declared before the game, so it is destroyed after it and still stands while the game shuts
    // down.
    testing_support::LogCapture _gameLog;
    std::mt19937 _random;
    std::unique_ptr<LiveGame> _game;
    std::vector<std::string> _log;
    std::string _failure;
    std::string _lastSave;
    // Score and moves as counted from the rules. They are read from the game only in beginMatch(),
    // so a later difference points at the game's counting.
    int _score = kStartScore;
    int _moves = 0;
    int _winsAtStart = 0;
    int _tipsAnswered = 0;
    // In the game's own seconds, the scale that checkAll() measures the match clock against.
    double _matchStart = 0.0;
};

int cardCount(const AreaCards* area) {
    int count = 0;
    for (int pile = 0; area && pile < area->getPileCount(); ++pile) {
        count += area->getPile(pile)->count();
    }
    return count;
}

TEST(AutomatedPlayTest, ADealOfTenFromTheStockReachesTheModelAndTheQuickSave) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 7;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    EXPECT_EQ(game.getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    EXPECT_EQ(cardCount(game.getTableAuxCards()), kFirstDealCards);
    EXPECT_EQ(cardCount(game.getStockCards()), 60);
    // No move has been made yet, so there is nothing to save.
    EXPECT_EQ(game.loadQuickSave(), nullptr);

    game.tap(game.stockPoint());
    ASSERT_TRUE(game.settle()) << "controller left busy";
    // Ten cards change sides: 44 becomes 54 on the tableau and 60 becomes 50 on the stock. The
    // deal counts as a move and leaves the score alone.
    EXPECT_EQ(cardCount(game.getTableAuxCards()), 54);
    EXPECT_EQ(cardCount(game.getStockCards()), 50);
    EXPECT_EQ(game.getMoves(), 1);
    EXPECT_EQ(game.getScore(), kStartScore);

    // Lets time pass on the match clock, because a match with less than one second of play is not
    // quick-saved. The save is then read back from the file.
    game.step(45);
    game.minimise();
    vexlo::SavedGame* saved = game.loadQuickSaveFromFile();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getMoves(), 1);
    EXPECT_EQ(saved->getScore(), kStartScore);
    EXPECT_EQ(cardCount(saved->getTableAuxCards()), 54);
    EXPECT_EQ(saved->getDifficultyLevel(), vexlo::DifficultyLevelTwoSuits);
    game.restore();
    engine::AutoreleasePool::getCurrent().drain();
}

// The same play drawn on the offscreen GL context.
TEST(AutomatedPlayTest, AGameOnTheOffscreenContextDrawsItsTable) {
    REQUIRE_GL_CONTEXT();
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 7;
    options.useGL = true;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    ASSERT_TRUE(game.hasGL());
    game.tap(game.stockPoint());
    ASSERT_TRUE(game.settle());
    EXPECT_EQ(game.getMoves(), 1);
    // One more frame on the settled table, so that the count below belongs to a drawing of it.
    game.step();
    EXPECT_GT(engine::Renderer::getInstance()->getDrawCallCount(), 10u);
}

// Found by the player: a drag whose every step stays under the tap's tolerance was also taken as a tap
// at its start, which moved the card that the dragged run had uncovered.
TEST(AutomatedPlayTest, Seed1000Level1ASlowDragThatLandsIsOneMove) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 1000;
    options.level = vexlo::DifficultyLevelOneSuit;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    vexlo::GamePlayView* view = game.getGamePlayView();
    for (int drag = 0; drag < 5; ++drag) {
        SCOPED_TRACE("drag " + std::to_string(drag));
        vexlo::TArray* hints = view->getAllHints(false, true, nullptr);
        ASSERT_TRUE(hints && hints->count() > 0);
        auto* hint = static_cast<vexlo::HintInfo*>(hints->getObjectAtIndex(0));
        // The ids of the run being dragged. The remaining cards on the tableau must keep their
        // columns, which shows that no second move happened beside the drag.
        std::set<int> hinted;
        for (engine::Ref* object : *hint->getUICards()) {
            hinted.insert(static_cast<UICard*>(object)->getCard()->getCardId());
        }
        const engine::Vec2 from =
            game.cardPoint(static_cast<UICard*>(hint->getUICards()->getObjectAtIndex(0)));
        const engine::Vec2 to =
            game.pilePoint(static_cast<UIPile*>(hint->getTargetPiles()->getObjectAtIndex(0)));
        const Table before = snapshot(game);
        const int moves = game.getMoves();
        // Emptied for each drag, so that the count of taps below belongs to this one.
        log.clear();
        // Steps of at most 10 points, in well under a second.
        game.drag(from, to, int(from.distance(to) / 10.0f) + 1);
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(game.getMoves(), moves + 1);
        EXPECT_EQ(log.count("Recognized tap"), 0) << log.joined();
        const Table after = snapshot(game);
        for (const auto& [id, was] : before.places) {
            // Cards that have gone to the foundation are left out, as a landed run may complete a
            // suit and take other cards along.
            if (!hinted.count(id) && after.places.at(id).area == 2) {
                EXPECT_EQ(after.places.at(id).pile, was.pile) << "card " << id << " moved too";
            }
        }
    }
}

// Found by the player: a save that had fallen due during a deal of ten was written by the clock while
// that deal was being taken back, with a card turned down but still on its column. Deals and undos take
// turns, and each undo that follows such a deal starts at once; over many rounds the clock ticks inside
// every part of an undo.
TEST(AutomatedPlayTest, Seed2009Level2NoQuickSaveIsWrittenWhileADealOfTenIsTakenBack) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 2009;
    options.level = vexlo::DifficultyLevelTwoSuits;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    std::string stored = game.storedString(vexlo::Settings::kQuickSaveMatchKey);
    int saves = 0;
    // Called after each frame to catch a save as soon as its text changes, with the time and moves
    // of that moment in the message. The fatal check inside leaves only the lambda, which is why
    // the loops below ask for failures themselves.
    auto watch = [&] {
        const std::string now = game.storedString(vexlo::Settings::kQuickSaveMatchKey);
        if (now == stored) {
            return;
        }
        stored = now;
        ++saves;
        vexlo::SavedGame* match = vexlo::SavedGame::fromSavedText(now);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(cardProblems(match->getStockCards(), match->getFoundationCards(), match->getTableAuxCards(),
                               match->getDifficultyLevel()),
                  "")
            << "at " << game.getGameSeconds() << " s, " << game.getMoves() << " moves";
        engine::AutoreleasePool::getCurrent().drain();
    };
    auto settleWatching = [&] {
        // The first four frames are stepped without asking, since the game may still look settled
        // right after a touch. The limit of 300 frames keeps a stuck controller from hanging the
        // test.
        for (int frame = 0; frame < 30 * 10 && !(frame > 3 && game.isSettled()); ++frame) {
            game.step();
            watch();
        }
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Up to the deal that makes the moves a multiple of three: its save waits for the deal's end.
        do {
            game.tap(game.stockPoint());
            settleWatching();
            if (game.getMoves() % 3 != 0) {
                game.tap(game.buttonPoint(LiveGame::BarButton::Undo));
                settleWatching();
            }
        } while (game.getMoves() % 3 != 0 && !::testing::Test::HasFailure());
        game.tap(game.buttonPoint(LiveGame::BarButton::Undo));
        settleWatching();
        ASSERT_TRUE(game.settle());
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    // Without a single save seen, the checks in the lambda would have had nothing to look at.
    EXPECT_GT(saves, 0);
}

// Found by the player: the play view took the button bar for empty table, so a double tap on Undo also
// started a hint show, and the undo it ran beside it never finished.
TEST(AutomatedPlayTest, Seed2024Level2ADoubleTapOnTheUndoButtonShowsNoHint) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 2024;
    options.level = vexlo::DifficultyLevelTwoSuits;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    game.tap(game.stockPoint());
    ASSERT_TRUE(game.settle());
    const engine::Vec2 undo = game.buttonPoint(LiveGame::BarButton::Undo);
    // The button's point must belong to the bar and not to the empty table, as the double tap is
    // sorted by these two answers.
    EXPECT_TRUE(game.getGamePlayView()->isTapOnButtonBar(undo));
    EXPECT_FALSE(game.getGamePlayView()->isTapOnTableauxEmptyArea(undo));
    log.clear();
    game.doubleTap(undo);
    EXPECT_FALSE(game.getGamePlayView()->isShowingHint());
    ASSERT_TRUE(game.settle()) << "controller left busy";
    EXPECT_EQ(log.count("\"double tap\" \"Hint\""), 0) << log.joined();
    EXPECT_EQ(cardCount(game.getStockCards()), 60) << "the deal of ten is taken back";
    // One move for the deal and one for its undo. The second tap finds nothing more to take back
    // and adds none.
    EXPECT_EQ(game.getMoves(), 2);
}

// Found by the player (under the leak checker, seed 1002 at level 1): the winning effect and the play view
// held each other, so every won table stayed in memory after the next deal.
TEST(AutomatedPlayTest, Seed1002Level1AWonTableLetsItsWinningEffectGoWithTheNextDeal) {
    testing_support::LogCapture log;
    testing_support::LiveGameOptions options;
    options.seed = 1002;
    options.level = vexlo::DifficultyLevelOneSuit;
    LiveGame game(options);
    ASSERT_TRUE(game.start()) << game.getFailure();
    // Holds the old view beyond the next deal so that it can still be examined, and accounts for
    // the single reference expected at the end.
    engine::RetainedPtr<vexlo::GamePlayView> won(game.getGamePlayView());
    bool ended = false;
    // Started directly, which saves playing a whole deal to its win. The flag outlives the
    // callback's use of it, because the loop below waits for the effect to end.
    won->startGameWinningEffect([&ended] { ended = true; });
    ASSERT_NE(won->getWinningEffect(), nullptr);
    for (int frame = 0; frame < 30 * 30 && !ended; ++frame) {
        game.step();
    }
    ASSERT_TRUE(ended);
    game.getRootLayer()->onNewGame(vexlo::DifficultyLevelOneSuit);
    game.step(3);
    ASSERT_TRUE(game.settle());
    // References waiting in the pool would be counted below, so they are let go first.
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_NE(game.getGamePlayView(), won.get());
    EXPECT_EQ(won->getWinningEffect(), nullptr);
    EXPECT_EQ(won->getReferenceCount(), 1u) << "only this test holds the old table";
}

// Each level's deals; the first of each keeps the one-time tips.
class AutomatedPlayLevelTest : public ::testing::TestWithParam<DifficultyLevel> {};

// TRESKO_PLAYER_SEED replays one deal of each level (with the tips when it is the level's first seed).
TEST_P(AutomatedPlayLevelTest, SeededDealsKeepEveryRuleOfTheTable) {
    testing_support::LogCapture log;
    const DifficultyLevel level = GetParam();
    const char* only = std::getenv("TRESKO_PLAYER_SEED");
    // Keeps the number within its level: 2009 becomes 9, which is then replayed as 1009 at level 1
    // and 2009 at level 2.
    const int first = only ? std::atoi(only) % 1000 : 0;
    const int deals = only ? 1 : dealsPerLevel();
    int wins = 0;
    int actions = 0;
    int failed = 0;
    int tips = 0;
    for (int i = first; i < first + deals; ++i) {
        const Deal deal{std::uint32_t(1000 * level + i), level, i == 0};
        AutomatedPlayer player(deal);
        // Adds 1 for a win. A deal that ran out of actions counts neither as won nor as failed, so
        // the two numbers need not add up to the deals.
        wins += player.play();
        actions += player.actions();
        failed += !player.failure().empty();
        tips += player.tipsAnswered();
    }
    std::printf("level %d: %d deals, %d actions, %d tips answered, %d won, %d failed\n", int(level), deals,
                actions, tips, wins, failed);
    std::printf("slowest hint search so far: %.1f us on the tableau \"%s\"\n", slowestHintSearch.microseconds,
                slowestHintSearch.tableau.c_str());
}

INSTANTIATE_TEST_SUITE_P(Levels, AutomatedPlayLevelTest,
                         ::testing::Values(vexlo::DifficultyLevelOneSuit, vexlo::DifficultyLevelTwoSuits,
                                           vexlo::DifficultyLevelFourSuits),
                         [](const ::testing::TestParamInfo<DifficultyLevel>& info) {
                             // Names the instances by level, such as Level1; GoogleTest requires
                             // these names to be unique and made of letters, digits or
                             // underscores.
                             return "Level" + std::to_string(int(info.param));
                         });

} // namespace
