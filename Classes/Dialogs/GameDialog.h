#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"
#include "Quillkit/Base/MatchEnums.h"

namespace vexlo {

class TButton;
class TString;

// The game menu: replay the deal, a new match at one of three levels, the sibling app, the leaderboard,
// achievements, statistics and quitting. Actions that change the match or open another dialog hide the
// menu first and run 0.1 s later. The buttons are made by the layout, so lay it out before touches.
class GameDialog : public BaseGameDialog {
public:
    static GameDialog* create();

    bool init() override;
    TString* getTitle() override;
    engine::Size getPreferredSize() const override { return BaseGameDialog::getPreferredSize(); }
    void layoutCenterPanel() override;
    void onButtonClick(TButton* button) override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onTouchMoved(engine::Touch* touch) override;
    bool onTouchEnded(engine::Touch* touch) override;

    // A sprite button with a text; no caller in this game. The first float has no effect.
    virtual TButton* createButton(TString* text, const char* normalImage, const char* activeImage, float,
                                  float labelX);
    // A wide block button: the text at the left, the icon at the right. The float has no effect.
    virtual TButton* createButton(TString* text, const engine::Size& size, float margin, float,
                                  const char* iconImage, bool bold);
    virtual TButton* createLevelButton(TString* title, TString* subtitle, const engine::Size& size,
                                       float margin, float, DifficultyLevel level);
    virtual TButton* createButton(const char* normalImage, const char* activeImage);
    virtual TButton* createTextButton(const char* text);
    virtual TButton* createButtonWithScale(const char* normalImage, const char* activeImage, float scale);
    virtual TButton* createButtonWithHeight(const char* normalImage, const char* activeImage, float height);

    // The part of the link after its last "id=" (from the third character when there is none).
    static std::string linkParameter(const std::string& link);

    TButton* getEasyButton() const { return _easyButton; }
    TButton* getMediumButton() const { return _mediumButton; }
    TButton* getHardButton() const { return _hardButton; }
    TButton* getReplayButton() const { return _replayButton; }
    TButton* getSolitaireButton() const { return _solitaireButton; }
    TButton* getLeaderboardButton() const { return _leaderboardButton; }
    TButton* getAchievementButton() const { return _achievementButton; }
    TButton* getStatisticsButton() const { return _statisticsButton; }
    TButton* getQuitButton() const { return _quitButton; }
    engine::Node* getSeparator(int index) const;

protected:
    GameDialog() = default;
    ~GameDialog() override;

private:
    void launchSiblingApp();
    void confirmQuit();
    // Shows every separator, then hides the ones next to a pressed block button; true when one holds the
    // point.
    bool updateSeparatorsFor(const engine::Vec2& location);
    void showSeparators();

    TButton* _easyButton = nullptr;        // retained
    TButton* _mediumButton = nullptr;      // retained
    TButton* _hardButton = nullptr;        // retained
    TButton* _replayButton = nullptr;      // retained
    TButton* _solitaireButton = nullptr;   // retained
    TButton* _leaderboardButton = nullptr; // retained
    TButton* _achievementButton = nullptr; // retained
    TButton* _statisticsButton = nullptr;  // retained
    TButton* _quitButton = nullptr;        // retained
    // Not retained: the menu column holds them.
    engine::Node* _separators[3] = {nullptr, nullptr, nullptr};
};

} // namespace vexlo
