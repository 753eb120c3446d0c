#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"

namespace vexlo {

class TButton;
class TString;

// The popup of a won deal: this match's score and time beside the level's stored bests, records in gold
// with a badge, a rotating light behind it, and "New Game", which deals again at the same level.
class GameCompleteDialog : public BaseGameDialog {
public:
    static GameCompleteDialog* create();

    bool init() override;
    TString* getTitle() override;
    // The frame's size, 0.9 as high.
    engine::Size getPreferredSize() const override;
    void layoutCenterPanel() override;
    void onButtonClick(TButton* button) override;

    // Writes the four values and shows the badge for a record; after the layout.
    virtual void setData(int score, float elapsedSeconds);
    virtual TButton* createButton(TString* text, const char* frameName, const char* activeFrameName,
                                  float height);
    virtual engine::Node* createButtonPanel(float width, float height, engine::Node* button);
    // Hands out the two value labels (and the badge when asked), each retained by the out field.
    virtual engine::Node* createInfoBlock(float width, float height, TString* caption1, TString* caption2,
                                          engine::Node** value1Out, engine::Node** value2Out,
                                          engine::Node** badgeOut, bool markRecords);

    // Against the level's bests stored before this match.
    bool isNewScoreRecord();
    bool isNewTimeRecord();

    engine::Node* getScoreLabel() const { return _scoreLabel; }
    engine::Node* getTimeLabel() const { return _timeLabel; }
    engine::Node* getNewRecordBadge() const { return _newRecordBadge; }
    engine::Node* getBestScoreLabel() const { return _bestScoreLabel; }
    engine::Node* getBestTimeLabel() const { return _bestTimeLabel; }
    TButton* getNewGameButton() const { return _newGameButton; }
    engine::Node* getLight() const { return _light; }

protected:
    GameCompleteDialog() = default;
    ~GameCompleteDialog() override;

private:
    engine::Node* _scoreLabel = nullptr;     // retained
    engine::Node* _timeLabel = nullptr;      // retained
    engine::Node* _newRecordBadge = nullptr; // retained
    engine::Node* _bestScoreLabel = nullptr; // retained
    engine::Node* _bestTimeLabel = nullptr;  // retained
    TButton* _newGameButton = nullptr;       // retained
    engine::Node* _light = nullptr;          // not retained: a child of the dialog
};

} // namespace vexlo
