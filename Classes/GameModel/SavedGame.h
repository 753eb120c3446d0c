#pragma once

#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Model/TSavedGame.h"

#include <cstdint>
#include <string>

namespace vexlo {

class AreaCards;
class CardMoveList;
class TString;

// A snapshot of a match, kept in the key-value store as one text "SaveGame[key=value,...,checkcode=N,]".
//
// The check code covers the score, the time, the level, the rule and every card's rank, suit and flags. It
// detects damage to a stored text (a cut, a changed byte); it is no protection against forgery, since
// anyone who knows the formula can compute a matching code.
class SavedGame : public TSavedGame {
public:
    // What a slot holds when the record given to save could not be written; it loads as null.
    static constexpr const char* kIncorrectSaveMarker = "incorrect-save";

    static SavedGame* create();
    // Stores the record's text under the key and flushes the store. A null record stores the marker and
    // answers true: that is how a slot is cleared. A record that could not be read back (negative or
    // non-numeric score or time, a missing area or history, sums beyond 32 bits) stores the marker and
    // answers false, as does a store that cannot be written.
    static bool save(SavedGame* record, const char* key);
    static bool save(SavedGame* record, const TString* key);
    // The record stored under the key, or null when the slot is empty, marked, damaged or tampered with.
    static SavedGame* load(const char* key);
    static SavedGame* load(const TString* key);
    // The record a stored text holds, as load reads it; null for the same texts. Reads a store other
    // than the running one (a file left by another run).
    static SavedGame* fromSavedText(const std::string& text);

    ~SavedGame() override;

    bool init() override;

    virtual int32_t getScore() const { return _score; }
    virtual void setScore(int32_t score) { _score = score; }
    virtual int32_t getMoves() const { return _moves; }
    virtual void setMoves(int32_t moves) { _moves = moves; }
    // Seconds played.
    virtual float getElapsedTime() const { return _elapsedTime; }
    virtual void setElapsedTime(float seconds) { _elapsedTime = seconds; }
    virtual DifficultyLevel getDifficultyLevel() const { return _difficultyLevel; }
    virtual void setDifficultyLevel(DifficultyLevel level) { _difficultyLevel = level; }
    virtual GameState getGameState() const { return _gameState; }
    virtual void setGameState(GameState state) { _gameState = state; }
    virtual bool isRuleDraw3() const { return _ruleDraw3; }
    virtual void setRuleDraw3(bool on) { _ruleDraw3 = on; }
    virtual bool isShowedUndoTip() const { return _showedUndoTip; }
    virtual void setShowedUndoTip(bool on) { _showedUndoTip = on; }
    virtual bool isShowedSwitchHintTip() const { return _showedSwitchHintTip; }
    virtual void setShowedSwitchHintTip(bool on) { _showedSwitchHintTip = on; }
    virtual bool isShowedScrollTip() const { return _showedScrollTip; }
    virtual void setShowedScrollTip(bool on) { _showedScrollTip = on; }
    virtual bool isShowedFirstHint() const { return _showedFirstHint; }
    virtual void setShowedFirstHint(bool on) { _showedFirstHint = on; }
    virtual bool isRated() const { return _rated; }
    virtual void setRated(bool on) { _rated = on; }
    virtual AreaCards* getStockCards() const { return _stockCards; }
    virtual void setStockCards(AreaCards* area);
    virtual AreaCards* getFoundationCards() const { return _foundationCards; }
    virtual void setFoundationCards(AreaCards* area);
    virtual AreaCards* getTableAuxCards() const { return _tableAuxCards; }
    virtual void setTableAuxCards(AreaCards* area);
    virtual CardMoveList* getMoveInfos() const { return _moveInfos; }
    virtual void setMoveInfos(CardMoveList* history);
    virtual bool isGameUXLeftHanded() const { return _gameUXLeftHanded; }
    virtual void setGameUXLeftHanded(bool on) { _gameUXLeftHanded = on; }
    virtual bool isGameUXShowScore() const { return _gameUXShowScore; }
    virtual void setGameUXShowScore(bool on) { _gameUXShowScore = on; }
    virtual bool isGameUXShowTime() const { return _gameUXShowTime; }
    virtual void setGameUXShowTime(bool on) { _gameUXShowTime = on; }
    virtual bool isGameUXLockRotation() const { return _gameUXLockRotation; }
    virtual void setGameUXLockRotation(bool on) { _gameUXLockRotation = on; }
    virtual bool isGameUXManualHint() const { return _gameUXManualHint; }
    virtual void setGameUXManualHint(bool on) { _gameUXManualHint = on; }
    virtual int32_t getHintDuration() const { return _hintDuration; }
    virtual void setHintDuration(int32_t duration) { _hintDuration = duration; }

    // The saved text, however long. A missing area or history is written as an empty value, which the
    // reader refuses.
    virtual TString* getSavedString() const;
    // The record's check code; 0 when its sums do not fit in 32 bits (such a record is never written).
    virtual int32_t computeCheckCode() const;
    // What one area adds to the check code; 0 for no area.
    virtual float computeCheckCode(const AreaCards* area) const;

protected:
    SavedGame() = default;

private:
    // The check code the record would have with the given time; false when a sum leaves the 32-bit range.
    bool computeCheckCodeForTime(float elapsedTime, int32_t& code) const;
    // The saved text, and whether load would take it back: false for a record that must be stored as the
    // marker instead.
    bool buildSavedText(std::string& text) const;

    int32_t _score = 500;
    int32_t _moves = 0;
    float _elapsedTime = 0.0f;
    // Every producer sets the level; the one-suit level stands until then.
    DifficultyLevel _difficultyLevel = DifficultyLevelOneSuit;
    GameState _gameState = GameStateIdle;
    bool _ruleDraw3 = false;
    bool _showedUndoTip = false;
    bool _showedSwitchHintTip = false;
    bool _showedScrollTip = false;
    bool _showedFirstHint = false;
    bool _rated = false;
    AreaCards* _stockCards = nullptr;      // retained
    AreaCards* _foundationCards = nullptr; // retained
    AreaCards* _tableAuxCards = nullptr;   // retained
    CardMoveList* _moveInfos = nullptr;    // retained
    bool _gameUXLeftHanded = true;
    bool _gameUXShowScore = true;
    bool _gameUXShowTime = true;
    bool _gameUXLockRotation = true;
    bool _gameUXManualHint = false;
    int32_t _hintDuration = 2;
};

} // namespace vexlo
