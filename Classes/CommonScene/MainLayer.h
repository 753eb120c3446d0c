#pragma once

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/CommonScene/SubLayer.h"
#include "Classes/GameLayer/StyleChangeListener.h"
#include "Quillkit/Components/TButtonDelegate.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

namespace vexlo {

class GamePlayView;
class TButton;

// The middle layer of the play screen: the table, the score, moves and time labels along the top, the
// bar of five buttons along the bottom, and the hint counter on the Hint button. It computes the layout
// records and rebuilds the labels and the bar at every layout, orientation or option change.
class MainLayer : public SubLayer, public TButtonDelegate, public StyleChangeListener {
public:
    static constexpr int kBarBackgroundTag = -2147483647 - 1;
    static constexpr float kHintDimmedZ = 0.0f;
    static constexpr float kHintRaisedZ = 1000.0f;

    static MainLayer* create();
    ~MainLayer() override;

    bool init() override;
    void layout() override;
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;
    void onUXChange(TString* option, TString* value) override;
    void onStageStarted() override;
    void onStageEnded() override;
    void onStagePaused() override;
    void onStageResumed() override;

    virtual GamePlayView* getGamePlayView() const { return _gamePlayView; }
    // Replaces the table (tests put their own in); the next layout lays it out.
    virtual void setGamePlayView(GamePlayView* view);
    virtual int getUndoNum() const { return _undoNum; }
    virtual void setUndoNum(int count) { _undoNum = count; }
    virtual engine::Node* getButtonBar() const { return _buttonBar; }
    virtual void setButtonBar(engine::Node* bar);

    virtual void updateInfoItems();
    // Each refreshes its label when it is visible and the layer is inside a root layer.
    virtual void updateScore();
    virtual void updateMoves();
    virtual void updateTime();

    // Slide the bar in (to y 0) or out (below the bottom edge); a duration under the float epsilon moves
    // it at once.
    virtual void showButtonBar(float duration);
    virtual void hideButtonBar(float duration);

    void onButtonClick(TButton* button) override;

    // The hint counter on the Hint button: "current/total", "No more hint" for a total under 1, nothing
    // for a total of 1.
    virtual void showHintNumber(int current, int total);
    virtual void hideHintNumber();
    virtual bool isShowingHintNumber() const;
    // Blinks "No more hint" the given number of times, half a second on and half off.
    virtual void showNoMoreHint(int times);

    virtual void setEnableButtonUndo(bool enable);
    // Global z 0 (dimmed with the table) or 1000 (above the dimming layer) for the Hint button and its
    // counter.
    virtual void setEnableDimButtonHint(bool dim);

    TButton* getButtonUndo() const { return _buttonUndo; }
    TButton* getButtonHint() const { return _buttonHint; }
    TButton* getButtonGame() const { return _buttonGame; }
    TButton* getButtonThemes() const { return _buttonThemes; }
    TButton* getButtonSettings() const { return _buttonSettings; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    engine::Label* getMovesLabel() const { return _movesLabel; }
    engine::Label* getTimeLabel() const { return _timeLabel; }
    engine::Label* getHintLabel() const { return _hintLabel; }

protected:
    MainLayer() = default;

    virtual void initGamePlayView();
    virtual void layoutGamePlayView();
    virtual void initInfoItems();
    virtual void layoutInfoItems();
    virtual void initButtonItems();
    virtual void layoutButtonItems();
    virtual void calcLayoutPortrait();
    virtual void calcLayoutLandscape();
    virtual TButton* createButton(const char* text, const char* font, float fontSize,
                                  const engine::Color4B& color, const engine::Color4B& activeColor,
                                  const char* image, const char* activeImage);
    virtual TButton* createButton(const char* text, const char* font, float fontSize,
                                  const engine::Color4B& color, const engine::Color4B& activeColor,
                                  const engine::Color4B& disableColor, const char* image,
                                  const char* activeImage, const char* disableImage);
    virtual engine::Node* createButtonContentNode(const char* text, const char* font, float fontSize,
                                                  const engine::Color4B& color, const char* image);

private:
    engine::Label* createInfoLabel(const char* text, float fontSize) const;
    void replaceInfoLabel(engine::Label*& field, const char* text);
    bool isLeftHandedNow();
    void dropHintLabel();

    GamePlayView* _gamePlayView = nullptr; // retained
    engine::Label* _scoreLabel = nullptr;  // retained
    engine::Label* _movesLabel = nullptr;  // retained
    engine::Label* _timeLabel = nullptr;   // retained
    int _undoNum = 0;
    engine::Node* _buttonBar = nullptr;  // retained
    TButton* _buttonUndo = nullptr;      // retained
    TButton* _buttonHint = nullptr;      // retained
    TButton* _buttonGame = nullptr;      // retained
    TButton* _buttonThemes = nullptr;    // retained
    TButton* _buttonSettings = nullptr;  // retained
    engine::Label* _hintLabel = nullptr; // retained
};

} // namespace vexlo
