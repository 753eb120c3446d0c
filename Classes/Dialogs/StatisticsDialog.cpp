/*
 * Shows the player's totals as eight caption and value rows above a reset button. init makes the
 * value labels once, layoutCenterPanel moves those same labels into newly built rows, and
 * updateData writes the current numbers into them, so a refresh needs no new layout. In the tall
 * form the rows stand in a plain column, in the wide form they scroll in a list. A confirmed reset
 * sets the stored numbers of the three levels to zero and then calls updateData again.
 */
#include "Classes/Dialogs/StatisticsDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/UI/Layout.h"
#include "Engine/Scene/UI/ListView.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TAutoScaleBgNode.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <algorithm>
#include <vector>

namespace vexlo {

namespace {

const engine::Color4B kDark(20, 20, 20, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
// Indexed by the Row values, so the order here must follow that enum. If RowCount grows without a
// new caption, the last entries are null pointers.
const char* const kCaptions[StatisticsDialog::RowCount] = {"Games Played",  "Games Won",   "Win Rate",
                                                           "Total Moves",   "Time Played", "Avg Moves/Game",
                                                           "Avg Time/Game", "Best Time"};

// Drops the fraction of the scaled size: 37 at a scale factor of 1.3 is 48.1 and becomes 48.
float fontSize(float base) {
    return static_cast<float>(static_cast<int>(getScaleFactor() * base));
}

engine::Label* makeLabel(const char* text, const char* font, float size, const engine::Color4B& color) {
    return TNodeUtils::createLabelWithTTF(TString::create(text), font, size, color, engine::Size::ZERO,
                                          engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
}

// Shared by the total, average and best time so that the three rows are formatted alike.
TString* timeText(int seconds) {
    return TStringUtils::elapsedTimeToHHMMSS(static_cast<float>(seconds), true, false, true);
}

} // namespace

StatisticsDialog* StatisticsDialog::create() {
    auto* dialog = new StatisticsDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// The value labels are plain text and only need releasing. The reset button also points back to
// the dialog, and that pointer has to be cleared first in case the button is still held elsewhere.
StatisticsDialog::~StatisticsDialog() {
    for (engine::Label*& value : _values) {
        engine::releaseAndClear(value);
    }
    if (_resetButton && _resetButton->getDelegate() == this) {
        _resetButton->setDelegate(nullptr);
    }
    engine::releaseAndClear(_resetButton);
}

// The labels are made here and not during layout, and layoutCenterPanel uses them without a null
// check, so no layout may run before this loop has finished. The starting texts stay visible if
// there is no Settings instance to read from.
bool StatisticsDialog::init() {
    BaseGameDialog::init(false);
    for (int row = 0; row < RowCount; ++row) {
        engine::Label* value =
            makeLabel(row == WinRate ? "0%" : "0", "SegoeUI-Semibold.ttf", fontSize(37.0f), kDark);
        engine::assignRetained(_values[row], value);
    }
    return true;
}

TString* StatisticsDialog::getTitle() {
    return TString::create("STATISTICS");
}

// Chooses the share of the available area from screen size, aspect ratio and orientation. In
// landscape the height is 0.85 of the area in each case and only the width varies. For 1080 by
// 1920 on a small screen with a ratio above 1.6 the result is 918 by 1248. A square area is
// treated as landscape, and a value exactly on a limit takes the branch below it.
engine::Size StatisticsDialog::preferredSizeFor(const engine::Size& available) {
    const float w = available.width;
    const float h = available.height;
    const bool portrait = w < h;
    const float inches = TSysUtils::getRectSizeInInches(available);
    const float ratio = TSysUtils::getRectSizeRatio(available);
    if (inches > 6.5f) {
        if (ratio > 1.55f) {
            return portrait ? engine::Size(0.75f * w, 0.65f * h) : engine::Size(0.45f * w, 0.85f * h);
        }
        return portrait ? engine::Size(0.7f * w, 0.7f * h) : engine::Size(0.5f * w, 0.85f * h);
    }
    if (ratio > 1.6f) {
        return portrait ? engine::Size(0.85f * w, 0.65f * h) : engine::Size(0.65f * w, 0.85f * h);
    }
    return portrait ? engine::Size(0.85f * w, 0.75f * h) : engine::Size(0.75f * w, 0.85f * h);
}

engine::Size StatisticsDialog::getPreferredSize() const {
    return preferredSizeFor(getAvailableSize());
}

// Builds new rows and a new reset button on each run but reuses the value labels, and ends with
// updateData so that the texts are current.
void StatisticsDialog::layoutCenterPanel() {
    const engine::Size preferred = getPreferredSize();
    const float W = preferred.width;
    const float H = preferred.height;
    // Decided by the shape of the dialog, not of the screen, and the two can differ. A large
    // landscape screen of 1200 by 900 gets a preferred size of 600 by 765, which is taller than
    // wide and therefore uses the plain column.
    const bool portrait = H > W;
    const float margin = (portrait ? 0.04f : 0.1f) * W;
    const float gap = 0.03f * H;
    const float w = W - 2.0f * margin;
    // Height of one row including its separator. For a tall dialog of 1000 by 2000 the margin is
    // 40, the row width 920 and the row height 200.
    const float r = (portrait ? 0.1f : 0.15f) * H;

    // The button being replaced may still be part of the old content, so it must stop reporting to
    // this dialog.
    if (_resetButton && _resetButton->getDelegate() == this) {
        _resetButton->setDelegate(nullptr);
    }
    engine::assignRetained(_resetButton, createButton(TString::create("Reset"), "popup-button-reset.png",
                                                      "popup-button-reset-active.png", w, 0.4f));
    TArray* lines = TArray::create();
    // The reference held in _values keeps each label alive between leaving its old row and joining
    // the new one.
    for (int row = 0; row < RowCount; ++row) {
        // A new layout takes the labels from the old rows.
        _values[row]->removeFromParent();
        lines->addObject(createInfoLine(w, r, TString::create(kCaptions[row]), _values[row]));
    }
    engine::Node* rows = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.3f * gap, lines);
    engine::Node* column = nullptr;
    // The list is not retained; the node tree owns it. Clearing the pointer first keeps it from
    // referring to a list of an earlier layout, and it stays null in the tall form.
    _list = nullptr;
    if (portrait) {
        column = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, gap, rows, _resetButton);
    } else {
        // Eight rows of 0.15 of the height come to 1.2 times the dialog height even without gaps,
        // so in this form they have to scroll. The list gets the height left after two gaps and
        // the button.
        const float available = getAvailableSizeForCenter().height;
        const float listHeight = available - 2.0f * gap - _resetButton->getContentSize().height;
        engine::ListView* list = engine::ListView::create();
        list->setDirection(engine::ScrollView::Direction::VERTICAL);
        list->setBounceEnabled(false);
        list->setContentSize(engine::Size(w, listHeight));
        const engine::Size rowsSize = rows->getContentSize();
        // The rows enter the list as one single item, held by a layout as high as all of them
        // together. The rows are centred in it because both use a centre anchor.
        engine::Layout* container = engine::Layout::create();
        container->setContentSize(rowsSize.width > 0.0f ? engine::Size(w, rowsSize.height) : rowsSize);
        container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        rows->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        rows->setPosition(engine::Vec2(w / 2.0f, rowsSize.height / 2.0f));
        container->addChild(rows);
        list->pushBackCustomItem(container);
        // Makes the scrolling range equal to the full height of the rows.
        list->setInnerContainerSize(engine::Size(w, rowsSize.height));
        _list = list;
        column = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, gap, list, _resetButton);
    }
    engine::Node* wrapper = TLayoutUtils::createWrapperNode(column, Inset(margin, gap, margin, gap));
    setCenterPanelContent(wrapper, false, false, 1);
    updateData();
}

// The line is 5 lower than the given height and the separator adds those 5 again, so the result is
// exactly as high as asked: 195 + 5 = 200. A null value leaves just the caption.
engine::Node* StatisticsDialog::createInfoLine(float width, float height, TString* caption,
                                               engine::Node* value) {
    engine::Label* label =
        TNodeUtils::createLabelWithTTF(caption, "SegoeUI.ttf", fontSize(40.0f), kDark, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    engine::Node* line = TNodeUtils::createEmptyNode(engine::Size(width, height - 5.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setPosition(engine::Vec2(0.0f, 0.5f * height));
    line->addChild(label);
    if (value) {
        // Anchored at its right edge, the value grows to the left when updateData puts in a longer
        // text, and stays aligned with the other rows.
        value->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        value->setPosition(engine::Vec2(width, 0.5f * height));
        line->addChild(value);
    }
    engine::Node* separator =
        TRcMgr::createSpriteWithContainer("crossbar.png", engine::Size(width, 5.0f), 0.0f);
    // An empty node takes the place of an absent image so that the row height does not change.
    if (!separator) {
        separator = TNodeUtils::createEmptyNode(engine::Size(width, 5.0f));
    }
    return TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.0f, line, separator);
}

TButton* StatisticsDialog::createButton(TString* text, const char* frameName, const char* activeFrameName,
                                        float, float textPosition) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    const char* names[2] = {frameName, activeFrameName};
    engine::Node* faces[2] = {nullptr, nullptr};
    // Both faces are built in full, since one label cannot belong to two parents. Without an image
    // the face is an empty node of the label's size, and the button can still be read.
    for (int i = 0; i < 2; ++i) {
        engine::Label* label =
            TNodeUtils::createLabelWithTTF(text, "SegoeUI.ttf", fontSize(40.0f), kWhite, engine::Size::ZERO,
                                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        engine::Sprite* sprite = TRcMgr::createSprite(names[i]);
        const float own = sprite ? sprite->getContentSize().height : 0.0f;
        engine::Node* face =
            sprite ? TLayoutUtils::createWrapperNode(
                         sprite, own > 0.0f ? 1.6f * label->getContentSize().height / own : 1.0f)
                   : TNodeUtils::createEmptyNode(label->getContentSize());
        const engine::Size size = face->getContentSize();
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(engine::Vec2(size.width * textPosition, size.height * 0.5f));
        face->addChild(label);
        faces[i] = face;
    }
    button->setIcons(faces[0], faces[1]);
    return button;
}

// Packs the two columns into arrays for createInfoBlockOf, which holds the rules for the value
// pointers.
engine::Node* StatisticsDialog::createInfoBlock(TString* title, float width, TString* caption1,
                                                TString* caption2, engine::Node** value1Out,
                                                engine::Node** value2Out) {
    TString* captions[2] = {caption1, caption2};
    engine::Node** outs[2] = {value1Out, value2Out};
    return createInfoBlockOf(title, width, captions, outs, 2);
}

engine::Node* StatisticsDialog::createInfoBlock(TString* title, float width, TString* caption1,
                                                TString* caption2, TString* caption3,
                                                engine::Node** value1Out, engine::Node** value2Out,
                                                engine::Node** value3Out) {
    TString* captions[3] = {caption1, caption2, caption3};
    engine::Node** outs[3] = {value1Out, value2Out, value3Out};
    return createInfoBlockOf(title, width, captions, outs, 3);
}

// Builds a titled block of two or three caption and value pairs. The count must be 2 or 3: the
// first label sets the height, and the column tables hold no more than three positions. Each value
// is handed out retained, so the caller has to release it, and the pointer passed in must be null
// or hold a retained node, because the old one is released. A null entry in outs means that the
// caller does not need that value.
engine::Node* StatisticsDialog::createInfoBlockOf(TString* title, float width, TString* const* captions,
                                                  engine::Node*** outs, int count) {
    const engine::Size preferred = getPreferredSize();
    const bool portrait = preferred.width < preferred.height;
    const float s = getScaleFactor();
    engine::SpriteFrame* frame = getRoundedCornerBg("popup-block-rounded-bg.png");
    engine::Node* block = nullptr;
    if (frame) {
        const engine::Size pixels = frame->getOriginalSizeInPixels();
        // The inner rectangle leaves a fifth of the frame on each side: for a frame 100 pixels
        // wide it runs from 20 to 80.
        block = TAutoScaleBgNode::create(frame, engine::Rect(0.2f * pixels.width, 0.2f * pixels.height,
                                                             0.6f * pixels.width, 0.6f * pixels.height));
    } else {
        block = engine::Node::create();
    }
    std::vector<engine::Label*> labels;
    std::vector<engine::Label*> values;
    for (int i = 0; i < count; ++i) {
        labels.push_back(TNodeUtils::createLabelWithTTF(captions[i], "SegoeUI.ttf", fontSize(37.0f), kDark,
                                                        engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                        engine::TextVAlignment::TOP));
        values.push_back(makeLabel("0", "SegoeUI-Semibold.ttf", fontSize(37.0f), kDark));
    }
    const float first = labels[0]->getContentSize().height;
    // In portrait the value stands below its caption, otherwise beside it. With a caption 50 high
    // the portrait block is 135 high, with captions at 94.5 and values at 40.5; the landscape
    // block is 85 high with both at 42.5.
    const float t = (portrait ? 2.7f : 1.7f) * first;
    const float twoColumns[2] = {0.1f, 0.6f};
    const float threePortrait[3] = {0.1f, 0.4f, 0.7f};
    const float threeLandscape[3] = {0.1f, 0.45f, 0.7f};
    // Left edges as shares of the width. Three columns in a width of 900 start at 90, 360 and 630
    // in portrait, and at 90, 405 and 630 in landscape, where the value follows on the same line.
    const float* columns = count == 2 ? twoColumns : (portrait ? threePortrait : threeLandscape);
    for (int i = 0; i < count; ++i) {
        const float x = columns[i] * width;
        labels[i]->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        values[i]->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        if (portrait) {
            labels[i]->setPosition(engine::Vec2(x, 0.7f * t));
            values[i]->setPosition(engine::Vec2(x, 0.3f * t));
        } else {
            labels[i]->setPosition(engine::Vec2(x, 0.5f * t));
            values[i]->setPosition(engine::Vec2(x + labels[i]->getContentSize().width + 15.0f * s, 0.5f * t));
        }
        block->addChild(labels[i]);
        block->addChild(values[i]);
        if (outs[i]) {
            engine::assignRetained(*outs[i], static_cast<engine::Node*>(values[i]));
        }
    }
    block->setContentSize(engine::Size(width, t));
    engine::Label* heading =
        TNodeUtils::createLabelWithTTF(title, "SegoeUI.ttf", fontSize(40.0f), kDark, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    engine::Node* wrappedTitle =
        TLayoutUtils::createWrapperNode(heading, Inset(0.05f * preferred.width, 0, 0, 0));
    return TLayoutUtils::createVerticalView(LayoutAlignmentLeft, 10.0f * s, wrappedTitle, block);
}

// Reads the totals and rewrites the eight labels. It needs the labels from init but no finished
// layout, so the reset callback can call it at any later time.
void StatisticsDialog::updateData() {
    Settings* settings = Settings::getInstance();
    if (!settings) {
        return;
    }
    // A game with time on its clock is taken off the match count. With 10 matches, 4 wins and a
    // running game, played is 9; with 5 matches and 5 wins it stays 5, which keeps the win rate
    // from passing 100 percent.
    const int inProgress = GameDialogHooks::getElapsedTime(getActiveGameMgr()) > 0.0f ? 1 : 0;
    const int matches = settings->getTotalMatches();
    const int wins = settings->getTotalWins();
    // The running match counts as played only ten seconds in; the played count never falls below the wins.
    const int played = matches != 0 ? std::max(matches - inProgress, wins) : 0;
    // Adding 0.5 before the cut rounds to the nearest percent: 2 wins of 3 give 66.67 and show as
    // 67, 4 of 9 give 44.44 and show as 44. Nothing played gives 0 and avoids a division by zero.
    const int rate =
        played < 1 ? 0
                   : static_cast<int>(static_cast<float>(wins) / static_cast<float>(played) * 100.0f + 0.5f);
    const int moves = settings->getTotalMoves();
    const int time = settings->getTotalTime();
    // Either number is enough, so with moves but no time the time rows show a zero time and not
    // N/A.
    const bool hasData = moves > 0 || time > 0;
    // Integer division drops the remainder: 100 moves in 9 games show as 11.
    const int avgMoves = played < 1 ? 0 : moves / played;
    const int avgTime = played < 1 ? 0 : time / played;
    const int best = settings->getBestTime();

    // A null text empties the label.
    auto set = [this](Row row, const TString* text) {
        _values[row]->setString(text ? text->getCString() : "");
    };
    // Stands for a number that does not exist yet. With all totals at zero the first three rows
    // show 0, 0 and 0%, and the other five show this text. The best time also needs to be at least
    // 1, since 0 means that none is stored.
    TString* none = TString::create("N/A");
    set(GamesPlayed, TStringUtils::decimalFormat(played));
    set(GamesWon, TStringUtils::decimalFormat(wins));
    set(WinRate, TString::createWithFormat("%d%%", rate));
    set(TotalMoves, hasData ? TStringUtils::decimalFormat(moves) : none);
    set(TimePlayed, hasData ? timeText(time) : none);
    set(AvgMoves, hasData ? TStringUtils::decimalFormat(avgMoves) : none);
    set(AvgTime, hasData ? timeText(avgTime) : none);
    set(BestTime, hasData && best >= 1 ? timeText(best) : none);
}

// A null button goes to the base class and never matches a reset button that has not been made
// yet.
void StatisticsDialog::onButtonClick(TButton* button) {
    if (button && button == _resetButton) {
        confirmReset();
        return;
    }
    BaseGameDialog::onButtonClick(button);
}

// Returns without having changed anything; the reset happens in the callback, if the answer
// confirms it.
void StatisticsDialog::confirmReset() {
    TAppDelegateBase* app = TAppDelegateBase::getInstance();
    if (!app) {
        return;
    }
    // The answer may come after the dialog has closed: the callback keeps it.
    engine::RetainedPtr<StatisticsDialog> self(this);
    app->showSystemAlert(TString::create("Reset Confirmation"),
                         TString::create("Are you sure you want to reset?"), TString::create("OK"),
                         TArray::create(TString::create("Cancel")), [self](int answer) {
                             Settings* settings = Settings::getInstance();
                             // An answer of -1 is the one that goes on to the reset; with any
                             // other the numbers stay. The settings are looked up when the answer
                             // arrives, not when the question is asked.
                             if (answer != -1 || !settings) {
                                 return;
                             }
                             settings->setTotalMatchesLevel1(0);
                             settings->setTotalMatchesLevel2(0);
                             settings->setTotalMatchesLevel3(0);
                             settings->setTotalWinsLevel1(0);
                             settings->setTotalWinsLevel2(0);
                             settings->setTotalWinsLevel3(0);
                             settings->setTotalMovesLevel1(0);
                             settings->setTotalMovesLevel2(0);
                             settings->setTotalMovesLevel3(0);
                             settings->setTotalTimeLevel1(0);
                             settings->setTotalTimeLevel2(0);
                             settings->setTotalTimeLevel3(0);
                             settings->setBestTimeLevel1(0);
                             settings->setBestTimeLevel2(0);
                             settings->setBestTimeLevel3(0);
                             // The labels still show the old numbers at this point, so they are
                             // filled again from the cleared settings.
                             self->updateData();
                         });
}

} // namespace vexlo
