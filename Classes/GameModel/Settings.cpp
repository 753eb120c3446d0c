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
    return clampToInt32(static_cast<int64_t>(level1) + level2 + level3);
}

template <typename Value>
Value pickLevel(int32_t level, Value level1, Value level2, Value level3) {
    return level == 1 ? level1 : level == 2 ? level2 : level3;
}

void correctCount(int32_t& value) {
    value = std::max(value, 0);
}

// NaN counts as negative.
void correctSeconds(float& value) {
    if (!(value >= 0.0f)) {
        value = 0.0f;
    }
}

// Only the four styles exist; anything else stored becomes the style named.
template <typename Style>
Style correctedStyle(int32_t stored, Style fallback) {
    return stored >= 0 && stored <= 3 ? static_cast<Style>(stored) : fallback;
}

} // namespace

void Settings::initSharedInstance() {
    (new Settings())->init();
}

Settings* Settings::getInstance() {
    if (!hasSharedInstance()) {
        initSharedInstance();
    }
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
        engine::assignRetained(_savedMatchForReplay, SavedGame::load(kSavedMatchForReplayKey));
        engine::assignRetained(_quickSaveMatch, SavedGame::load(kQuickSaveMatchKey));

        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        _gameRuleDraw3 = store->getBoolForKey("GameRuleDraw3", false);
        _gameUXLeftHanded = store->getBoolForKey("GameUXLeftHanded", true);
        _gameUXShowScore = store->getBoolForKey("GameUXShowScore", true);
        _gameUXShowTime = store->getBoolForKey("GameUXShowTime", true);
        _gameUXLockRotation = store->getBoolForKey("GameUXLockRotation", false);
        _gameUXManualHint = store->getBoolForKey("GameUXManualHint", false);
        _hintDuration = store->getIntegerForKey("GameUXHintDuration", 2);
        _totalMatchesLevel1 = store->getIntegerForKey("TotalMatchesLevel1", 0);
        _totalMatchesLevel2 = store->getIntegerForKey("TotalMatchesLevel2", 0);
        _totalMatchesLevel3 = store->getIntegerForKey("TotalMatchesLevel3", 0);
        _totalWinsLevel1 = store->getIntegerForKey("TotalWinsDraw1", 0);
        _totalWinsLevel2 = store->getIntegerForKey("TotalWinsDraw2", 0);
        _totalWinsLevel3 = store->getIntegerForKey("TotalWinsDraw3", 0);
        _totalMovesLevel1 = store->getIntegerForKey("TotalMovesLevel1", 0);
        _totalMovesLevel2 = store->getIntegerForKey("TotalMovesLevel2", 0);
        _totalMovesLevel3 = store->getIntegerForKey("TotalMovesLevel3", 0);
        _totalTimeLevel1 = store->getIntegerForKey("TotalTimeLevel1", 0);
        _totalTimeLevel2 = store->getIntegerForKey("TotalTimeLevel2", 0);
        _totalTimeLevel3 = store->getIntegerForKey("TotalTimeLevel3", 0);
        _bestScoreLevel1 = store->getIntegerForKey("BestScoreLevel1", 0);
        _bestScoreLevel2 = store->getIntegerForKey("BestScoreLevel2", 0);
        _bestScoreLevel3 = store->getIntegerForKey("BestScoreLevel3", 0);
        _bestTimeLevel1 = store->getFloatForKey("BestTimeLevel1", 0.0f);
        _bestTimeLevel2 = store->getFloatForKey("BestTimeLevel2", 0.0f);
        _bestTimeLevel3 = store->getFloatForKey("BestTimeLevel3", 0.0f);
        int32_t faceStyle = store->getIntegerForKey("CardFaceStyle", CardImageStyleDefault);
        int32_t layoutStyle = store->getIntegerForKey("CardLayoutStyle", CardLayoutStyleDefault);
        int32_t backStyle = store->getIntegerForKey("CardBackStyle", CardBackStyleDefault);
        int32_t backDropStyle = store->getIntegerForKey("BackDropStyle", BackDropStyleDefault);
        _showedUndoTip = store->getBoolForKey("ShowedUndoTip", false);
        _showedSwitchHintTip = store->getBoolForKey("ShowedSwitchHintTip", false);
        _showedScrollTip = store->getBoolForKey("ShowedScrollTip", false);
        _showedFirstHint = store->getBoolForKey("ShowedFirstHint", false);
        _rated = store->getBoolForKey("Rated", false);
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
        _cardLayoutStyle = static_cast<_card_layout_style>(std::max(layoutStyle, 0));
        _cardBackStyle = correctedStyle(backStyle, CardBackStyleDefault);
        _backDropStyle = correctedStyle(backDropStyle, BackDropStyleDefault);
    } catch (...) {
    }
}

void Settings::save() {
    TSettings::save();
    SavedGame::save(getQuickSaveMatch(), kQuickSaveMatchKey);
    SavedGame::save(getSavedMatchForReplay(), kSavedMatchForReplayKey);

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey("GameRuleDraw3", _gameRuleDraw3);
    store->setBoolForKey("GameUXLeftHanded", _gameUXLeftHanded);
    store->setBoolForKey("GameUXShowScore", _gameUXShowScore);
    store->setBoolForKey("GameUXShowTime", _gameUXShowTime);
    store->setBoolForKey("GameUXLockRotation", _gameUXLockRotation);
    store->setBoolForKey("GameUXManualHint", _gameUXManualHint);
    store->setIntegerForKey("GameUXHintDuration", _hintDuration);
    store->setIntegerForKey("TotalMatchesLevel1", _totalMatchesLevel1);
    store->setIntegerForKey("TotalMatchesLevel2", _totalMatchesLevel2);
    store->setIntegerForKey("TotalMatchesLevel3", _totalMatchesLevel3);
    store->setIntegerForKey("TotalWinsDraw1", _totalWinsLevel1);
    store->setIntegerForKey("TotalWinsDraw2", _totalWinsLevel2);
    store->setIntegerForKey("TotalWinsDraw3", _totalWinsLevel3);
    store->setIntegerForKey("TotalMovesLevel1", _totalMovesLevel1);
    store->setIntegerForKey("TotalMovesLevel2", _totalMovesLevel2);
    store->setIntegerForKey("TotalMovesLevel3", _totalMovesLevel3);
    store->setIntegerForKey("TotalTimeLevel1", _totalTimeLevel1);
    store->setIntegerForKey("TotalTimeLevel2", _totalTimeLevel2);
    store->setIntegerForKey("TotalTimeLevel3", _totalTimeLevel3);
    store->setIntegerForKey("BestScoreLevel1", _bestScoreLevel1);
    store->setIntegerForKey("BestScoreLevel2", _bestScoreLevel2);
    store->setIntegerForKey("BestScoreLevel3", _bestScoreLevel3);
    store->setFloatForKey("BestTimeLevel1", _bestTimeLevel1);
    store->setFloatForKey("BestTimeLevel2", _bestTimeLevel2);
    store->setFloatForKey("BestTimeLevel3", _bestTimeLevel3);
    store->setIntegerForKey("CardFaceStyle", _cardFaceStyle);
    store->setIntegerForKey("CardLayoutStyle", _cardLayoutStyle);
    store->setIntegerForKey("CardBackStyle", _cardBackStyle);
    store->setIntegerForKey("BackDropStyle", _backDropStyle);
    store->setBoolForKey("ShowedUndoTip", _showedUndoTip);
    store->setBoolForKey("ShowedSwitchHintTip", _showedSwitchHintTip);
    store->setBoolForKey("ShowedScrollTip", _showedScrollTip);
    store->setBoolForKey("ShowedFirstHint", _showedFirstHint);
    store->setBoolForKey("Rated", _rated);
    store->setIntegerForKey("GameState", _gameState);
    store->flush();
}

TString* Settings::getSecretPassword() const {
    return TString::create(QUILLKIT_GAME_SETTINGS_PASSWORD);
}

void Settings::setSavedMatchForReplay(SavedGame* match) {
    engine::assignRetained(_savedMatchForReplay, match);
    SavedGame::save(match, kSavedMatchForReplayKey);
}

void Settings::setQuickSaveMatch(SavedGame* match) {
    engine::assignRetained(_quickSaveMatch, match);
    SavedGame::save(match, kQuickSaveMatchKey);
}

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

int32_t Settings::getBestTime() const {
    float sum = getBestTimeLevel1() + getBestTimeLevel2() + getBestTimeLevel3();
    return truncateSeconds(sum);
}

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

int32_t Settings::getBestTimeByLevel(int32_t level) const {
    return truncateSeconds(pickLevel(level, getBestTimeLevel1(), getBestTimeLevel2(), getBestTimeLevel3()));
}

int32_t Settings::getBestScoreByLevel(int32_t level) const {
    return pickLevel(level, getBestScoreLevel1(), getBestScoreLevel2(), getBestScoreLevel3());
}

} // namespace vexlo
