#pragma once

#include "Classes/GameLayer/ThemeStyles.h"
#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Model/TSettings.h"

#include <cstdint>

namespace vexlo {

class SavedGame;
class TString;

// The game's settings singleton: the framework's settings plus the player's options, the chosen styles, the
// one-time tips, the statistics of each difficulty level and two saved matches (the quick-save that resumes
// an unfinished match, and the fresh deal of the current match for a replay).
//
// Options and statistics change in memory and reach the store with save(); the saved matches are written
// as soon as they are set. Used on the main thread only.
class Settings : public TSettings {
public:
    static constexpr const char* kSavedMatchForReplayKey = "SavedMatchForReplay";
    static constexpr const char* kQuickSaveMatchKey = "QuickSaveMatch";

    // Constructs the game's settings, which become the settings singleton, and loads them.
    static bool initSharedInstance();
    // The game's settings, made through initSharedInstance() when there is no settings singleton yet; null
    // when the singleton is not the game's.
    static Settings* getInstance();

    Settings();
    ~Settings() override;

    bool init() override;
    void load() override;
    void save() override;
    // A new autoreleased text holding the game's password (a build setting); never logged or shown.
    TString* getSecretPassword() const override;

    virtual SavedGame* getSavedMatchForReplay() const { return _savedMatchForReplay; }
    // Holds the match (which may be null) and writes it at once; null clears the stored slot.
    virtual void setSavedMatchForReplay(SavedGame* match);
    virtual SavedGame* getQuickSaveMatch() const { return _quickSaveMatch; }
    virtual void setQuickSaveMatch(SavedGame* match);

    virtual bool isGameRuleDraw3() const { return _gameRuleDraw3; }
    virtual void setGameRuleDraw3(bool on) { _gameRuleDraw3 = on; }
    virtual GameState getGameState() const { return _gameState; }
    virtual void setGameState(GameState state) { _gameState = state; }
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

    virtual int32_t getTotalMatchesLevel1() const { return _totalMatchesLevel1; }
    virtual void setTotalMatchesLevel1(int32_t count) { _totalMatchesLevel1 = count; }
    virtual int32_t getTotalMatchesLevel2() const { return _totalMatchesLevel2; }
    virtual void setTotalMatchesLevel2(int32_t count) { _totalMatchesLevel2 = count; }
    virtual int32_t getTotalMatchesLevel3() const { return _totalMatchesLevel3; }
    virtual void setTotalMatchesLevel3(int32_t count) { _totalMatchesLevel3 = count; }
    // Setting the wins raises the level's match count to them when it is lower.
    virtual int32_t getTotalWinsLevel1() const { return _totalWinsLevel1; }
    virtual void setTotalWinsLevel1(int32_t count);
    virtual int32_t getTotalWinsLevel2() const { return _totalWinsLevel2; }
    virtual void setTotalWinsLevel2(int32_t count);
    virtual int32_t getTotalWinsLevel3() const { return _totalWinsLevel3; }
    virtual void setTotalWinsLevel3(int32_t count);
    virtual int32_t getTotalMovesLevel1() const { return _totalMovesLevel1; }
    virtual void setTotalMovesLevel1(int32_t count) { _totalMovesLevel1 = count; }
    virtual int32_t getTotalMovesLevel2() const { return _totalMovesLevel2; }
    virtual void setTotalMovesLevel2(int32_t count) { _totalMovesLevel2 = count; }
    virtual int32_t getTotalMovesLevel3() const { return _totalMovesLevel3; }
    virtual void setTotalMovesLevel3(int32_t count) { _totalMovesLevel3 = count; }
    // Seconds played.
    virtual int32_t getTotalTimeLevel1() const { return _totalTimeLevel1; }
    virtual void setTotalTimeLevel1(int32_t seconds) { _totalTimeLevel1 = seconds; }
    virtual int32_t getTotalTimeLevel2() const { return _totalTimeLevel2; }
    virtual void setTotalTimeLevel2(int32_t seconds) { _totalTimeLevel2 = seconds; }
    virtual int32_t getTotalTimeLevel3() const { return _totalTimeLevel3; }
    virtual void setTotalTimeLevel3(int32_t seconds) { _totalTimeLevel3 = seconds; }
    virtual int32_t getBestScoreLevel1() const { return _bestScoreLevel1; }
    virtual void setBestScoreLevel1(int32_t score) { _bestScoreLevel1 = score; }
    virtual int32_t getBestScoreLevel2() const { return _bestScoreLevel2; }
    virtual void setBestScoreLevel2(int32_t score) { _bestScoreLevel2 = score; }
    virtual int32_t getBestScoreLevel3() const { return _bestScoreLevel3; }
    virtual void setBestScoreLevel3(int32_t score) { _bestScoreLevel3 = score; }
    // Seconds.
    virtual float getBestTimeLevel1() const { return _bestTimeLevel1; }
    virtual void setBestTimeLevel1(float seconds) { _bestTimeLevel1 = seconds; }
    virtual float getBestTimeLevel2() const { return _bestTimeLevel2; }
    virtual void setBestTimeLevel2(float seconds) { _bestTimeLevel2 = seconds; }
    virtual float getBestTimeLevel3() const { return _bestTimeLevel3; }
    virtual void setBestTimeLevel3(float seconds) { _bestTimeLevel3 = seconds; }

    virtual _card_image_style getCardFaceStyle() const { return _cardFaceStyle; }
    virtual void setCardFaceStyle(_card_image_style style) { _cardFaceStyle = style; }
    virtual _card_layout_style getCardLayoutStyle() const { return _cardLayoutStyle; }
    virtual void setCardLayoutStyle(_card_layout_style style) { _cardLayoutStyle = style; }
    virtual _card_back_style getCardBackStyle() const { return _cardBackStyle; }
    virtual void setCardBackStyle(_card_back_style style) { _cardBackStyle = style; }
    virtual _back_drop_style getBackDropStyle() const { return _backDropStyle; }
    virtual void setBackDropStyle(_back_drop_style style) { _backDropStyle = style; }

    // The three levels added (clamped to the 32-bit range).
    virtual int32_t getTotalMatches() const;
    virtual int32_t getTotalWins() const;
    virtual int32_t getTotalMoves() const;
    virtual int32_t getTotalTime() const;
    // The three best times added, truncated to whole seconds.
    virtual int32_t getBestTime() const;
    virtual int32_t getBestScore() const;

    // Level 1 for 1, level 2 for 2, level 3 for any other value.
    virtual int32_t getTotalMatchesByLevel(int32_t level) const;
    virtual int32_t getTotalWinsByLevel(int32_t level) const;
    virtual int32_t getTotalMovesByLevel(int32_t level) const;
    virtual int32_t getTotalTimeByLevel(int32_t level) const;
    // Truncated to whole seconds.
    virtual int32_t getBestTimeByLevel(int32_t level) const;
    virtual int32_t getBestScoreByLevel(int32_t level) const;

private:
    // Calls visit(key, field, valueOfAnAbsentKey) for every option and statistic kept under its own key in
    // the store (the styles and the game state, which are corrected on load, aside), so that load and save
    // walk one list.
    template <typename Visit>
    void visitStoredValues(Visit&& visit);

    SavedGame* _savedMatchForReplay = nullptr; // retained
    SavedGame* _quickSaveMatch = nullptr;      // retained
    // Every field starts at the value of its absent key, so a load that stops early leaves sound values.
    bool _gameRuleDraw3 = false;
    GameState _gameState = GameStateIdle;
    bool _showedUndoTip = false;
    bool _showedSwitchHintTip = false;
    bool _showedScrollTip = false;
    bool _showedFirstHint = false;
    bool _rated = false;
    bool _gameUXLeftHanded = true;
    bool _gameUXShowScore = true;
    bool _gameUXShowTime = true;
    bool _gameUXLockRotation = false;
    bool _gameUXManualHint = false;
    int32_t _hintDuration = 2;
    int32_t _totalMatchesLevel1 = 0;
    int32_t _totalMatchesLevel2 = 0;
    int32_t _totalMatchesLevel3 = 0;
    int32_t _totalWinsLevel1 = 0;
    int32_t _totalWinsLevel2 = 0;
    int32_t _totalWinsLevel3 = 0;
    int32_t _totalMovesLevel1 = 0;
    int32_t _totalMovesLevel2 = 0;
    int32_t _totalMovesLevel3 = 0;
    int32_t _totalTimeLevel1 = 0;
    int32_t _totalTimeLevel2 = 0;
    int32_t _totalTimeLevel3 = 0;
    int32_t _bestScoreLevel1 = 0;
    int32_t _bestScoreLevel2 = 0;
    int32_t _bestScoreLevel3 = 0;
    float _bestTimeLevel1 = 0.0f;
    float _bestTimeLevel2 = 0.0f;
    float _bestTimeLevel3 = 0.0f;
    _card_image_style _cardFaceStyle = CardImageStyleDefault;
    _card_layout_style _cardLayoutStyle = CardLayoutStyleDefault;
    _card_back_style _cardBackStyle = CardBackStyleDefault;
    _back_drop_style _backDropStyle = BackDropStyleDefault;
};

} // namespace vexlo
