/*
 * Holds the player's options, statistics and two saved matches in memory and moves them to and
 * from the key-value store. One table of key, field and default drives both load and save, so a
 * value is read and written under the same key; the styles and the game state are enums and are
 * handled beside it. Loading reads first and corrects negative or unknown values afterwards.
 * Setting a saved match writes its slot at once, while setting wins changes memory and leaves
 * storing to save. Totals are added up from the per-level values on each call.
 */
#include "Classes/GameModel/Settings.h"

#include "BuildSettings.h"
#include "Classes/GameModel/SavedGame.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/Base/TString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vexlo {

namespace {

int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Whole seconds, toward zero; clamped to the 32-bit range, and 0 for a value that is not a number.
int32_t truncateSeconds(double seconds) {
    // Casting NaN or an out-of-range value to an integer is undefined, so these tests come before
    // the cast. Within the range, 59.9 becomes 59 and -0.5 becomes 0.
    if (std::isnan(seconds)) {
        return 0;
    }
    if (seconds >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (seconds <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(seconds);
}

int32_t sumOfLevels(int32_t level1, int32_t level2, int32_t level3) {
    // Widening the first operand makes the whole addition 64-bit: three counts of 2147483647 add
    // up to 6442450941 and are then clamped to 2147483647.
    return clampToInt32(static_cast<int64_t>(level1) + level2 + level3);
}

template <typename Value>
Value pickLevel(int32_t level, Value level1, Value level2, Value level3) {
    // A level other than 1 or 2 takes the third value, so 3, 0 and 7 answer alike.
    return level == 1 ? level1 : level == 2 ? level2 : level3;
}

void correctCount(int32_t& value) {
    value = std::max(value, 0);
}

// NaN counts as negative.
void correctSeconds(float& value) {
    // The comparison is negated because NaN fails every ordering test: value < 0.0f would let it
    // through. Positive infinity stays.
    if (!(value >= 0.0f)) {
        value = 0.0f;
    }
}

// Only the four styles exist; anything else stored becomes the style named.
template <typename Style>
Style correctedStyle(int32_t stored, Style fallback) {
    return stored >= 0 && stored <= 3 ? static_cast<Style>(stored) : fallback;
}

// Typed access to the store for the shared list of stored values.
void readStored(engine::KeyValueStore* store, const char* key, bool& field, bool absent) {
    // The field's type picks the overload, since a non-const reference binds to that very type. An
    // enum field fits none of the three, so load reads those with separate calls.
    field = store->getBoolForKey(key, absent);
}

void readStored(engine::KeyValueStore* store, const char* key, int32_t& field, int32_t absent) {
    field = store->getIntegerForKey(key, absent);
}

void readStored(engine::KeyValueStore* store, const char* key, float& field, float absent) {
    field = store->getFloatForKey(key, absent);
}

void writeStored(engine::KeyValueStore* store, const char* key, bool value) {
    store->setBoolForKey(key, value);
}

void writeStored(engine::KeyValueStore* store, const char* key, int32_t value) {
    store->setIntegerForKey(key, value);
}

void writeStored(engine::KeyValueStore* store, const char* key, float value) {
    store->setFloatForKey(key, value);
}

} // namespace

// Hands the visitor each value as key, field by reference and default for an absent key; load uses
// all three, save ignores the default. A new bool, int32_t or float setting needs one line here to
// be both read and written. Changing a key leaves the value stored under the old one unread.
template <typename Visit>
void Settings::visitStoredValues(Visit&& visit) {
    visit("GameRuleDraw3", _gameRuleDraw3, false);
    visit("GameUXLeftHanded", _gameUXLeftHanded, true);
    visit("GameUXShowScore", _gameUXShowScore, true);
    visit("GameUXShowTime", _gameUXShowTime, true);
    visit("GameUXLockRotation", _gameUXLockRotation, false);
    visit("GameUXManualHint", _gameUXManualHint, false);
    visit("GameUXHintDuration", _hintDuration, 2);
    visit("TotalMatchesLevel1", _totalMatchesLevel1, 0);
    visit("TotalMatchesLevel2", _totalMatchesLevel2, 0);
    visit("TotalMatchesLevel3", _totalMatchesLevel3, 0);
    // The keys of the wins say Draw where the fields say Level; the number links them, so
    // "TotalWinsDraw2" fills _totalWinsLevel2.
    visit("TotalWinsDraw1", _totalWinsLevel1, 0);
    visit("TotalWinsDraw2", _totalWinsLevel2, 0);
    visit("TotalWinsDraw3", _totalWinsLevel3, 0);
    visit("TotalMovesLevel1", _totalMovesLevel1, 0);
    visit("TotalMovesLevel2", _totalMovesLevel2, 0);
    visit("TotalMovesLevel3", _totalMovesLevel3, 0);
    visit("TotalTimeLevel1", _totalTimeLevel1, 0);
    visit("TotalTimeLevel2", _totalTimeLevel2, 0);
    visit("TotalTimeLevel3", _totalTimeLevel3, 0);
    visit("BestScoreLevel1", _bestScoreLevel1, 0);
    visit("BestScoreLevel2", _bestScoreLevel2, 0);
    visit("BestScoreLevel3", _bestScoreLevel3, 0);
    visit("BestTimeLevel1", _bestTimeLevel1, 0.0f);
    visit("BestTimeLevel2", _bestTimeLevel2, 0.0f);
    visit("BestTimeLevel3", _bestTimeLevel3, 0.0f);
    visit("ShowedUndoTip", _showedUndoTip, false);
    visit("ShowedSwitchHintTip", _showedSwitchHintTip, false);
    visit("ShowedScrollTip", _showedScrollTip, false);
    visit("ShowedFirstHint", _showedFirstHint, false);
    visit("Rated", _rated, false);
}

bool Settings::initSharedInstance() {
    return initSharedInstanceOf<Settings>();
}

Settings* Settings::getInstance() {
    if (!hasSharedInstance()) {
        initSharedInstance();
    }
    // The cast gives null if the shared object is some other kind of TSettings.
    return dynamic_cast<Settings*>(TSettings::getInstance());
}

Settings::Settings() = default;

Settings::~Settings() {
    engine::releaseAndClear(_savedMatchForReplay);
    engine::releaseAndClear(_quickSaveMatch);
}

bool Settings::init() {
    return TSettings::init();
}

void Settings::load() {
    TSettings::load();
    // Whatever fails part-way keeps the values read so far and the defaults for the rest.
    try {
        // SavedGame::load answers null for an empty, marked or damaged slot and catches its own
        // exceptions, so a bad match does not keep the settings below from loading.
        engine::assignRetained(_savedMatchForReplay, SavedGame::load(kSavedMatchForReplayKey));
        engine::assignRetained(_quickSaveMatch, SavedGame::load(kQuickSaveMatchKey));

        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        visitStoredValues(
            [store](const char* key, auto& field, auto absent) { readStored(store, key, field, absent); });
        // The styles are read as plain integers first, so that a stored number is corrected before
        // it becomes an enum.
        int32_t faceStyle = store->getIntegerForKey("CardFaceStyle", CardImageStyleDefault);
        int32_t layoutStyle = store->getIntegerForKey("CardLayoutStyle", CardLayoutStyleDefault);
        int32_t backStyle = store->getIntegerForKey("CardBackStyle", CardBackStyleDefault);
        int32_t backDropStyle = store->getIntegerForKey("BackDropStyle", BackDropStyleDefault);
        _gameState = static_cast<GameState>(store->getIntegerForKey("GameState", GameStateIdle));

        // The hint duration and the game state are taken as stored.
        for (int32_t* count : {&_totalMatchesLevel1, &_totalMatchesLevel2, &_totalMatchesLevel3,
                               &_totalWinsLevel1, &_totalWinsLevel2, &_totalWinsLevel3, &_totalMovesLevel1,
                               &_totalMovesLevel2, &_totalMovesLevel3, &_totalTimeLevel1, &_totalTimeLevel2,
                               &_totalTimeLevel3, &_bestScoreLevel1, &_bestScoreLevel2, &_bestScoreLevel3}) {
            correctCount(*count);
        }
        for (float* seconds : {&_bestTimeLevel1, &_bestTimeLevel2, &_bestTimeLevel3}) {
            correctSeconds(*seconds);
        }
        _cardFaceStyle = correctedStyle(faceStyle, CardImageStyleDefault);
        // The layout style has a lower bound alone: -2 becomes 0, while higher numbers stay as
        // stored.
        _cardLayoutStyle = static_cast<_card_layout_style>(std::max(layoutStyle, 0));
        _cardBackStyle = correctedStyle(backStyle, CardBackStyleDefault);
        _backDropStyle = correctedStyle(backDropStyle, BackDropStyleDefault);
    } catch (...) {
    }
}

void Settings::save() {
    TSettings::save();
    // A null match stores the marker, which clears its slot. These two calls flush by themselves;
    // the flush at the end covers the values written after them.
    SavedGame::save(getQuickSaveMatch(), kQuickSaveMatchKey);
    SavedGame::save(getSavedMatchForReplay(), kSavedMatchForReplayKey);

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    visitStoredValues([store](const char* key, auto& field, auto) { writeStored(store, key, field); });
    store->setIntegerForKey("CardFaceStyle", _cardFaceStyle);
    store->setIntegerForKey("CardLayoutStyle", _cardLayoutStyle);
    store->setIntegerForKey("CardBackStyle", _cardBackStyle);
    store->setIntegerForKey("BackDropStyle", _backDropStyle);
    store->setIntegerForKey("GameState", _gameState);
    store->flush();
}

TString* Settings::getSecretPassword() const {
    return TString::create(QUILLKIT_GAME_SETTINGS_PASSWORD);
}

// Keeps a reference and writes the slot at once, without waiting for save. Null drops the match
// and clears the slot.
void Settings::setSavedMatchForReplay(SavedGame* match) {
    engine::assignRetained(_savedMatchForReplay, match);
    SavedGame::save(match, kSavedMatchForReplayKey);
}

void Settings::setQuickSaveMatch(SavedGame* match) {
    engine::assignRetained(_quickSaveMatch, match);
    SavedGame::save(match, kQuickSaveMatchKey);
}

// Keeps wins from exceeding matches: with 4 matches, setting 5 wins raises the matches to 5. The
// matches are not lowered here, and load, which fills the fields directly, does not apply this
// rule.
void Settings::setTotalWinsLevel1(int32_t count) {
    _totalWinsLevel1 = count;
    if (getTotalMatchesLevel1() < count) {
        setTotalMatchesLevel1(count);
    }
}

void Settings::setTotalWinsLevel2(int32_t count) {
    _totalWinsLevel2 = count;
    if (getTotalMatchesLevel2() < count) {
        setTotalMatchesLevel2(count);
    }
}

void Settings::setTotalWinsLevel3(int32_t count) {
    _totalWinsLevel3 = count;
    if (getTotalMatchesLevel3() < count) {
        setTotalMatchesLevel3(count);
    }
}

int32_t Settings::getTotalMatches() const {
    return sumOfLevels(getTotalMatchesLevel1(), getTotalMatchesLevel2(), getTotalMatchesLevel3());
}

int32_t Settings::getTotalWins() const {
    return sumOfLevels(getTotalWinsLevel1(), getTotalWinsLevel2(), getTotalWinsLevel3());
}

int32_t Settings::getTotalMoves() const {
    return sumOfLevels(getTotalMovesLevel1(), getTotalMovesLevel2(), getTotalMovesLevel3());
}

int32_t Settings::getTotalTime() const {
    return sumOfLevels(getTotalTimeLevel1(), getTotalTimeLevel2(), getTotalTimeLevel3());
}

// The sum of the three level bests, not the smallest of them. Fractions are added before they are
// cut: 10.6, 20.6 and 30.6 give 61, where truncating each level first would give 60.
int32_t Settings::getBestTime() const {
    float sum = getBestTimeLevel1() + getBestTimeLevel2() + getBestTimeLevel3();
    return truncateSeconds(sum);
}

// Also a sum: bests of 300, 500 and 200 give 1000, not 500.
int32_t Settings::getBestScore() const {
    return sumOfLevels(getBestScoreLevel1(), getBestScoreLevel2(), getBestScoreLevel3());
}

int32_t Settings::getTotalMatchesByLevel(int32_t level) const {
    return pickLevel(level, getTotalMatchesLevel1(), getTotalMatchesLevel2(), getTotalMatchesLevel3());
}

int32_t Settings::getTotalWinsByLevel(int32_t level) const {
    return pickLevel(level, getTotalWinsLevel1(), getTotalWinsLevel2(), getTotalWinsLevel3());
}

int32_t Settings::getTotalMovesByLevel(int32_t level) const {
    return pickLevel(level, getTotalMovesLevel1(), getTotalMovesLevel2(), getTotalMovesLevel3());
}

int32_t Settings::getTotalTimeByLevel(int32_t level) const {
    return pickLevel(level, getTotalTimeLevel1(), getTotalTimeLevel2(), getTotalTimeLevel3());
}

// Truncates the one level picked, so the answers for the three levels can add up to less than
// getBestTime.
int32_t Settings::getBestTimeByLevel(int32_t level) const {
    return truncateSeconds(pickLevel(level, getBestTimeLevel1(), getBestTimeLevel2(), getBestTimeLevel3()));
}

int32_t Settings::getBestScoreByLevel(int32_t level) const {
    return pickLevel(level, getBestScoreLevel1(), getBestScoreLevel2(), getBestScoreLevel3());
}

} // namespace vexlo
