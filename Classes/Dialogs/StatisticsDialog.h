#pragma once

#include "Classes/Dialogs/BaseGameDialog.h"

namespace engine {
class Label;
} // namespace engine

namespace vexlo {

class TButton;
class TString;

// The player's statistics over the three levels in eight rows, with "Reset", which clears them after a
// confirmation. The rows stand in a column in portrait and in a scrolling list in landscape.
class StatisticsDialog : public BaseGameDialog {
public:
    enum Row {
        GamesPlayed,
        GamesWon,
        WinRate,
        TotalMoves,
        TimePlayed,
        AvgMoves,
        AvgTime,
        BestTime,
        RowCount
    };

    static StatisticsDialog* create();

    bool init() override;
    TString* getTitle() override;
    engine::Size getPreferredSize() const override;
    void layoutCenterPanel() override;
    void onButtonClick(TButton* button) override;

    // Recomputes the eight values from the settings.
    virtual void updateData();
    // The width is not used; textPosition places the text along the picture.
    virtual TButton* createButton(TString* text, const char* frameName, const char* activeFrameName,
                                  float width, float textPosition);
    virtual engine::Node* createInfoBlock(TString* title, float width, TString* caption1, TString* caption2,
                                          engine::Node** value1Out, engine::Node** value2Out);
    virtual engine::Node* createInfoBlock(TString* title, float width, TString* caption1, TString* caption2,
                                          TString* caption3, engine::Node** value1Out,
                                          engine::Node** value2Out, engine::Node** value3Out);
    virtual engine::Node* createInfoLine(float width, float height, TString* caption, engine::Node* value);

    // The size rule of this dialog over an available size.
    static engine::Size preferredSizeFor(const engine::Size& available);

    engine::Label* getValueLabel(Row row) const { return row < RowCount ? _values[row] : nullptr; }
    TButton* getResetButton() const { return _resetButton; }
    // The landscape list, null in portrait. Not retained: the centre panel holds it.
    engine::Node* getList() const { return _list; }

protected:
    StatisticsDialog() = default;
    ~StatisticsDialog() override;

private:
    void confirmReset();
    engine::Node* createInfoBlockOf(TString* title, float width, TString* const* captions,
                                    engine::Node*** outs, int count);

    engine::Label* _values[RowCount] = {}; // retained
    TButton* _resetButton = nullptr;       // retained
    engine::Node* _list = nullptr;
};

} // namespace vexlo
