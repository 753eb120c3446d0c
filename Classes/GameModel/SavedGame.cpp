/*
 * Turns a match record into one text in the key-value store and back. Saving formats the time,
 * computes a check code from that formatted time and appends the areas and the move history; a
 * record that loading would refuse is replaced by a marker. Loading splits the text into keyed
 * items, tests the numbers, parses the long parts, fills a new record and then compares its code
 * with the stored one. Both directions share the key names, the refusal rules and the code
 * formula, so a change on one side must be matched on the other.
 */
#include "Classes/GameModel/SavedGame.h"

#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SaveTextUtils.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Quillkit/Base/StringUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vexlo {

namespace {

// The check code's constants. Stored matches depend on them: never change them.
constexpr double kScoreWeight = 3.0;
constexpr double kTimeWeight = 7.0;
constexpr double kLevelWeight = 1009.0;
constexpr double kDraw3Addend = 4099.0;
constexpr double kPileCountWeight = 13.0;
constexpr double kCardCountWeight = 17.0;
constexpr double kRankWeight = 31.0;
constexpr double kSuitWeight = 101.0;
constexpr double kFlagsWeight = 211.0;

// True when the value truncated toward zero is a signed 32-bit integer (false for NaN and infinities).
bool truncatesToInt32(double value) {
    // Both bounds are exclusive and lie one past the range, because the cast drops the fraction:
    // 2147483647.9 still becomes 2147483647. A cast from outside them would be undefined, so
    // computeCheckCodeForTime tests its sum here first.
    return value > -2147483649.0 && value < 2147483648.0;
}

// The time as the text writes it: six decimals, a "." whatever the process locale.
std::string formatSeconds(float seconds) {
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(seconds),
                                      std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Reads the leading number of a text as the C library does in the "C" locale, so that a process locale
// with another decimal mark reads the same time. Beyond the float range it gives an infinity.
float parseSeconds(const char* text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    double value = cLocale ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
    // A double beyond the float range has no defined cast to float, so it becomes an infinity by
    // hand. NaN fails both comparisons and stays NaN through the cast.
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

// The position of each item in the reader's table, so the order must match the key list in
// fromSavedText entry by entry: "moves=" is the second key and ItemMoves is 1. An entry added in
// one place alone would shift the items after it. SavedItemCount stays last because it sizes the
// table.
enum SavedItem {
    ItemScore,
    ItemMoves,
    ItemTime,
    ItemDifficulty,
    ItemDraw3,
    ItemGameState,
    ItemShowedUndoTip,
    ItemShowedSwitchHintTip,
    ItemShowedScrollTip,
    ItemShowedFirstHint,
    ItemRated,
    ItemStock,
    ItemFoundation,
    ItemTableau,
    ItemHistory,
    ItemLeftHand,
    ItemShowTime,
    ItemShowScore,
    ItemLockRotation,
    ItemManualHint,
    ItemHintDuration,
    ItemCheckCode,
    SavedItemCount
};

using SavedItems = SaveTextItems<SavedItemCount>;

// The numbers of a saved text, each a 32-bit integer; a number that does not fit marks the text damaged.
class ItemReader {
public:
    explicit ItemReader(const SavedItems& items) : _items(items) {}

    // Damage is remembered rather than reported here: the caller reads a whole run of numbers,
    // then asks isDamaged once before using any of them.
    int32_t integer(SavedItem item, int32_t defaultValue) {
        int32_t value = defaultValue;
        if (!_items.integer(item, defaultValue, value)) {
            _damaged = true;
        }
        return value;
    }
    bool flag(SavedItem item) { return integer(item, 0) == 1; }
    // The value is copied into a string because parseSeconds needs a terminating NUL. A bad time
    // does not set the damage mark; the caller tests the range of the result instead.
    float seconds(SavedItem item, float defaultValue) const {
        return _items.has(item) ? parseSeconds(std::string(_items.value(item)).c_str()) : defaultValue;
    }
    template <typename Part>
    Part* part(SavedItem item) const {
        return _items.has(item) ? Part::fromSaveText(_items.value(item)) : nullptr;
    }
    bool isDamaged() const { return _damaged; }

private:
    const SavedItems& _items;
    bool _damaged = false;
};

} // namespace

// The new record goes to the autorelease pool, so a caller that keeps it must retain it, as
// Settings does with assignRetained.
SavedGame* SavedGame::create() {
    SavedGame* record = new SavedGame();
    if (!record->init()) {
        record->release();
        return nullptr;
    }
    record->autorelease();
    return record;
}

SavedGame::~SavedGame() {
    engine::releaseAndClear(_stockCards);
    engine::releaseAndClear(_foundationCards);
    engine::releaseAndClear(_tableAuxCards);
    engine::releaseAndClear(_moveInfos);
}

// Sets the starting values and gives up any areas and history the record held. The difficulty
// level is not among the values set here; fromSavedText sets it afterwards.
bool SavedGame::init() {
    if (!TSavedGame::init()) {
        return false;
    }
    _score = 500;
    _moves = 0;
    _elapsedTime = 0.0f;
    _gameState = GameStateIdle;
    _ruleDraw3 = false;
    _showedUndoTip = false;
    _showedSwitchHintTip = false;
    _showedScrollTip = false;
    _showedFirstHint = false;
    _rated = false;
    engine::releaseAndClear(_stockCards);
    engine::releaseAndClear(_foundationCards);
    engine::releaseAndClear(_tableAuxCards);
    engine::releaseAndClear(_moveInfos);
    _gameUXLeftHanded = true;
    _gameUXShowScore = true;
    _gameUXShowTime = true;
    _gameUXLockRotation = true;
    _gameUXManualHint = false;
    _hintDuration = 2;
    return true;
}

// The record holds its own reference until another area is set, init runs or the record is
// destroyed. With null it has no such area, and save then stores the marker.
void SavedGame::setStockCards(AreaCards* area) {
    engine::assignRetained(_stockCards, area);
}

void SavedGame::setFoundationCards(AreaCards* area) {
    engine::assignRetained(_foundationCards, area);
}

void SavedGame::setTableAuxCards(AreaCards* area) {
    engine::assignRetained(_tableAuxCards, area);
}

void SavedGame::setMoveInfos(CardMoveList* history) {
    engine::assignRetained(_moveInfos, history);
}

// Adds 13 per pile, 17 per card, and for each card 31 times its rank, 101 times its suit and 211
// times its flags. One pile with one card of rank 5, suit 2 and flags 1 gives 13 + 17 + 155 + 202
// + 211 = 598. A null pile counts as an empty one.
float SavedGame::computeCheckCode(const AreaCards* area) const {
    if (!area) {
        return 0.0f;
    }
    // A single-precision accumulator, each step added in double precision: stored codes were made so.
    int32_t pileCount = area->getPileCount();
    float code = static_cast<float>(pileCount * kPileCountWeight);
    for (int32_t pileIndex = 0; pileIndex < pileCount; ++pileIndex) {
        const CardList* pile = area->getPile(pileIndex);
        int32_t cardCount = pile ? pile->count() : 0;
        // Above 16777216 a float cannot hold every whole number, so the rounding after each
        // addition becomes part of the result. Keeping the sum in double, or adding in another
        // order, could give a code that stored matches do not carry.
        code = static_cast<float>(static_cast<double>(code) + cardCount * kCardCountWeight);
        for (int32_t cardIndex = 0; cardIndex < cardCount; ++cardIndex) {
            const Card* card = pile->getCard(cardIndex);
            double cardCode = static_cast<int32_t>(card->getRank()) * kRankWeight +
                              static_cast<int32_t>(card->getSuit()) * kSuitWeight +
                              card->getFlags() * kFlagsWeight;
            code = static_cast<float>(static_cast<double>(code) + cardCode);
        }
    }
    return code;
}

// Weighs score, time, level and rule, adds the three areas and truncates toward zero once, at the
// end. Score 500, 12.5 seconds, level 1, no draw-3 rule and no areas give 1500 + 87.5 + 1009 =
// 2596.5, so the code is 2596. On false the caller's variable is left untouched.
bool SavedGame::computeCheckCodeForTime(float elapsedTime, int32_t& code) const {
    double sum = getScore() * kScoreWeight;
    sum += static_cast<double>(elapsedTime) * kTimeWeight;
    sum += static_cast<int32_t>(getDifficultyLevel()) * kLevelWeight;
    if (isRuleDraw3()) {
        sum += kDraw3Addend;
    }
    for (const AreaCards* area : {getStockCards(), getFoundationCards(), getTableAuxCards()}) {
        float areaCode = computeCheckCode(area);
        if (!truncatesToInt32(areaCode)) {
            return false;
        }
        sum += static_cast<double>(areaCode);
    }
    if (!truncatesToInt32(sum)) {
        return false;
    }
    code = static_cast<int32_t>(sum);
    return true;
}

int32_t SavedGame::computeCheckCode() const {
    int32_t code = 0;
    return computeCheckCodeForTime(getElapsedTime(), code) ? code : 0;
}

// The text is filled in whatever the answer, and getSavedString returns it even for a refused
// record; save has to look at the answer before storing it.
bool SavedGame::buildSavedText(std::string& text) const {
    AreaCards* stock = getStockCards();
    AreaCards* foundation = getFoundationCards();
    AreaCards* tableau = getTableAuxCards();
    CardMoveList* history = getMoveInfos();
    // The code covers the time as the text holds it (six decimals), which is what the reader computes it
    // from; the exact float would give another code for some times.
    std::string seconds = formatSeconds(getElapsedTime());
    int32_t code = 0;
    // An infinite or NaN time fails here, since neither passes truncatesToInt32; the text then
    // carries a code of 0.
    bool readable = computeCheckCodeForTime(parseSeconds(seconds.c_str()), code);

    // The short items are formatted, the long texts of the areas and the history appended: nothing is
    // cut, however long the match.
    text = StringUtils::formatUncapped(
        "SaveGame[score=%ld,moves=%d,time=%s,difficulty=%d,draw3=%d,gamestate=%d,showedundotip=%d,"
        "showedswitchhinttip=%d,showedscrolltip=%d,showedfirsthint=%d,rated=%d,",
        static_cast<long>(getScore()), getMoves(), seconds.c_str(), static_cast<int>(getDifficultyLevel()),
        isRuleDraw3() ? 1 : 0, static_cast<int>(getGameState()), isShowedUndoTip() ? 1 : 0,
        isShowedSwitchHintTip() ? 1 : 0, isShowedScrollTip() ? 1 : 0, isShowedFirstHint() ? 1 : 0,
        isRated() ? 1 : 0);
    // The key and the closing comma are written even without a part, which gives "stock-cards=,".
    // The lambda is generic so that areas and the move history can share it.
    auto appendItem = [&text](const char* key, const auto* part) {
        text += key;
        if (part) {
            part->appendSaveText(text);
        }
        text += ',';
    };
    appendItem("stock-cards=", stock);
    appendItem("foundation-cards=", foundation);
    appendItem("tableaux-cards=", tableau);
    appendItem("moveinfos=", history);
    std::string tail = StringUtils::formatUncapped(
        "lefthand=%d,show-time=%d,show-score=%d,lock-rotation=%d,manual-hint=%d,hint-duration=%d,checkcode=%"
        "d,]",
        isGameUXLeftHanded() ? 1 : 0, isGameUXShowTime() ? 1 : 0, isGameUXShowScore() ? 1 : 0,
        isGameUXLockRotation() ? 1 : 0, isGameUXManualHint() ? 1 : 0, getHintDuration(), code);
    bool formatted = !text.empty() && !tail.empty();
    text += tail;

    // Exactly what load refuses (NaN counts as negative).
    bool numbersValid =
        getScore() >= 0 && getMoves() >= 0 && getElapsedTime() >= 0.0f && getDifficultyLevel() >= 1;
    // The areas and the history are demanded too, because fromSavedText refuses a text that lacks
    // one of them.
    return readable && numbersValid && formatted && stock && foundation && tableau && history;
}

TString* SavedGame::getSavedString() const {
    std::string text;
    buildSavedText(text);
    return TString::create(text);
}

bool SavedGame::save(SavedGame* record, const char* key) {
    if (!key) {
        return false;
    }
    try {
        std::string text;
        bool written = true;
        if (!record) {
            text = kIncorrectSaveMarker;
        } else if (!record->buildSavedText(text)) {
            // The marker replaces whatever the key held, so the older match does not come back at
            // the next load.
            text = kIncorrectSaveMarker;
            written = false;
        }
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setStringForKey(key, text);
        // Flushed before the two results are combined, so that the marker of a refused record is
        // flushed too.
        bool flushed = store->flush();
        return written && flushed;
    } catch (...) {
        return false;
    }
}

bool SavedGame::save(SavedGame* record, const TString* key) {
    return save(record, key ? key->getCString() : nullptr);
}

SavedGame* SavedGame::load(const char* key) {
    if (!key) {
        return nullptr;
    }
    try {
        return fromSavedText(engine::KeyValueStore::getInstance()->getStringForKey(key));
    } catch (...) {
        return nullptr;
    }
}

SavedGame* SavedGame::load(const TString* key) {
    return load(key ? key->getCString() : nullptr);
}

SavedGame* SavedGame::fromSavedText(const std::string& text) {
    if (text.empty() || text == kIncorrectSaveMarker) {
        return nullptr;
    }
    // Text before the first bracket is skipped without being compared. With no bracket the body is
    // empty, the score keeps its default of -1 and the number test refuses the text.
    std::size_t open = text.find('[');
    std::string_view body =
        open == std::string::npos ? std::string_view() : std::string_view(text).substr(open);
    SavedItems items({"score=",
                      "moves=",
                      "time=",
                      "difficulty=",
                      "draw3=",
                      "gamestate=",
                      "showedundotip=",
                      "showedswitchhinttip=",
                      "showedscrolltip=",
                      "showedfirsthint=",
                      "rated=",
                      "stock-cards=",
                      "foundation-cards=",
                      "tableaux-cards=",
                      "moveinfos=",
                      "lefthand=",
                      "show-time=",
                      "show-score=",
                      "lock-rotation=",
                      "manual-hint=",
                      "hint-duration=",
                      "checkcode="});
    SaveTextUtils::forEachBlockPiece(SaveTextUtils::untilNul(SaveTextUtils::unwrap(body, '[', ']')),
                                     [&items](std::string_view item) { return items.offer(item); });

    ItemReader reader(items);
    // Without a score or a time, the default of -1 trips the test below, whereas missing moves
    // read as 0 and a missing level as 1.
    int32_t score = reader.integer(ItemScore, -1);
    int32_t moves = reader.integer(ItemMoves, 0);
    float seconds = reader.seconds(ItemTime, -1.0f);
    int32_t level = reader.integer(ItemDifficulty, 1);
    bool draw3 = reader.flag(ItemDraw3);
    int32_t gameState = reader.integer(ItemGameState, GameStateIdle);
    bool showedUndoTip = reader.flag(ItemShowedUndoTip);
    bool showedSwitchHintTip = reader.flag(ItemShowedSwitchHintTip);
    bool showedScrollTip = reader.flag(ItemShowedScrollTip);
    bool showedFirstHint = reader.flag(ItemShowedFirstHint);
    bool rated = reader.flag(ItemRated);
    // A missing flag reads as false, even for the options init sets to true, because the setters
    // below overwrite them all.
    bool leftHanded = reader.flag(ItemLeftHand);
    bool showTime = reader.flag(ItemShowTime);
    bool showScore = reader.flag(ItemShowScore);
    bool lockRotation = reader.flag(ItemLockRotation);
    bool manualHint = reader.flag(ItemManualHint);
    int32_t hintDuration = reader.integer(ItemHintDuration, 2);
    int32_t storedCode = reader.integer(ItemCheckCode, -1);
    // The negated comparison also refuses NaN. An infinite time gets past it and is stopped at the
    // check code, whose sum then leaves the 32-bit range.
    if (reader.isDamaged() || score < 0 || moves < 0 || !(seconds >= 0.0f) || level < 1) {
        return nullptr;
    }
    // The long parts are read only for a text whose numbers are sound.
    AreaCards* stock = reader.part<AreaCards>(ItemStock);
    AreaCards* foundation = reader.part<AreaCards>(ItemFoundation);
    AreaCards* tableau = reader.part<AreaCards>(ItemTableau);
    CardMoveList* history = reader.part<CardMoveList>(ItemHistory);

    if (reader.isDamaged() || score < 0 || moves < 0 || !(seconds >= 0.0f) || level < 1 || !stock ||
        !foundation || !tableau || !history) {
        return nullptr;
    }
    // The record sits in the autorelease pool, so a refusal below can return null without
    // releasing it.
    SavedGame* record = SavedGame::create();
    if (!record) {
        return nullptr;
    }
    record->setScore(score);
    record->setMoves(moves);
    record->setElapsedTime(seconds);
    record->setDifficultyLevel(static_cast<DifficultyLevel>(level));
    record->setRuleDraw3(draw3);
    record->setGameState(static_cast<GameState>(gameState));
    record->setShowedUndoTip(showedUndoTip);
    record->setShowedSwitchHintTip(showedSwitchHintTip);
    record->setShowedScrollTip(showedScrollTip);
    record->setShowedFirstHint(showedFirstHint);
    record->setRated(rated);
    record->setStockCards(stock);
    record->setFoundationCards(foundation);
    record->setTableAuxCards(tableau);
    record->setMoveInfos(history);
    record->setGameUXLeftHanded(leftHanded);
    record->setGameUXShowTime(showTime);
    record->setGameUXShowScore(showScore);
    record->setGameUXLockRotation(lockRotation);
    record->setGameUXManualHint(manualHint);
    record->setHintDuration(hintDuration);

    int32_t code = 0;
    // Comes after the setters because the code is computed through the record's own getters. The
    // stored code was made from the time as written, so a text of 12.500000 gives 12.5 on both
    // sides and the truncated sums agree. Moves, flags and the move history are not part of the
    // sum.
    if (!record->computeCheckCodeForTime(record->getElapsedTime(), code) || code != storedCode) {
        return nullptr;
    }
    return record;
}

} // namespace vexlo
