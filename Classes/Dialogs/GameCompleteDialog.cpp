/*
 * Shows the result of a finished match beside the best figures for the level, and starts the next
 * match from its button. layoutCenterPanel builds two blocks whose value labels read "0" and keeps
 * those labels in retained fields; setData then writes the real figures into them. A new layout
 * makes new labels, so setData has to run after each layout. Record colours are chosen during
 * layout from the game manager and Settings, while the badge is decided in setData from the
 * numbers passed in.
 */
#include "Classes/Dialogs/GameCompleteDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Engine/Scene/Actions/RotateBy.h"
#include "Quillkit/Base/Inset.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TPlayer.h"
#include "Quillkit/Model/TRcMgr.h"

#include <algorithm>

namespace vexlo {

namespace {

constexpr float kNewMatchDelaySeconds = 0.1f;
const engine::Color4B kRecordGold(255, 228, 47, 255);
const engine::Color4B kWhite(255, 255, 255, 255);

TString* timeText(float seconds) {
    return TStringUtils::elapsedTimeToHHMMSS(seconds, true, false, true);
}

// Best scores and times are looked up by this number; it is 0 when there is no active manager.
int currentLevel() {
    TGameMgr* manager = BaseGameDialog::getActiveGameMgr();
    return manager ? static_cast<int>(manager->getDifficultyLevel()) : 0;
}

// Does nothing for null or for a node that is not a label, so setData can run before the labels
// exist. Null text empties the label.
void setText(engine::Node* node, const TString* text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text ? text->getCString() : "");
    }
}

} // namespace

GameCompleteDialog* GameCompleteDialog::create() {
    auto* dialog = new GameCompleteDialog();
    if (!dialog->init()) {
        dialog->release();
        // The release above drops the only reference, so a failed dialog is destroyed here and not
        // returned.
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

GameCompleteDialog::~GameCompleteDialog() {
    engine::releaseAndClear(_scoreLabel);
    engine::releaseAndClear(_timeLabel);
    engine::releaseAndClear(_newRecordBadge);
    engine::releaseAndClear(_bestScoreLabel);
    engine::releaseAndClear(_bestTimeLabel);
    // The button may outlive the dialog if something else retains it, so it must not keep pointing
    // here. The test leaves alone a delegate that has been set to another object.
    if (_newGameButton && _newGameButton->getDelegate() == this) {
        _newGameButton->setDelegate(nullptr);
    }
    engine::releaseAndClear(_newGameButton);
}

bool GameCompleteDialog::init() {
    BaseGameDialog::init(true);
    return true;
}

TString* GameCompleteDialog::getTitle() {
    return TString::create("");
}

// Takes a tenth off the height: 1267 becomes 1140.3, which is not rounded again. The top panel is
// laid out from this size too, because the base class asks through the virtual call.
engine::Size GameCompleteDialog::getPreferredSize() const {
    engine::Size size = BaseGameDialog::getPreferredSize();
    size.height *= 0.9f;
    return size;
}

void GameCompleteDialog::layoutCenterPanel() {
    const float W = getPreferredSize().width;
    const float H = getAvailableSizeForCenter().height;
    const float margin = 0.063f * W;
    const float w = W - 2.0f * margin;
    const float top = 0.11f * H;
    const float gap = 0.09f * H;
    const float block = 0.29f * H;
    const float buttonPanel = H - top - 0.0f * H - gap - 2.0f * block;

    engine::Node* first = createInfoBlock(w, block, TString::create("Score"), TString::create("Time"),
                                          &_scoreLabel, &_timeLabel, &_newRecordBadge, true);
    // The best figures get no badge and stay white, whatever the result.
    engine::Node* second =
        createInfoBlock(w, block, TString::create("Best Score"), TString::create("Best Time"),
                        &_bestScoreLabel, &_bestTimeLabel, nullptr, false);
    // On a repeated layout the old button is cut off from this dialog before the field lets go of
    // it, so it can no longer report clicks here.
    if (_newGameButton && _newGameButton->getDelegate() == this) {
        _newGameButton->setDelegate(nullptr);
    }
    engine::assignRetained(_newGameButton, createButton(TString::create("New Game"), "popup-button-win.png",
                                                        "popup-button-win.png", 0.55f * buttonPanel));
    engine::Node* panel = createButtonPanel(w, buttonPanel, _newGameButton);

    engine::Node* blocks = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, gap, first, second);
    // No gap here, because the button panel's height already takes up all the remaining space.
    engine::Node* column = TLayoutUtils::createVerticalView(LayoutAlignmentCenter, 0.0f, blocks, panel);
    engine::Node* wrapper = TLayoutUtils::createWrapperNode(column, Inset(margin, top, margin, 0.0f));
    const engine::Size wrapped = wrapper->getContentSize();

    // The light is a child of the dialog, not of the wrapper, so replacing the centre content does
    // not remove it; without this step each layout would add another. The field is a plain pointer
    // and is cleared before a new sprite is tried.
    if (_light && _light->getParent() == this) {
        removeChild(_light, true);
    }
    _light = nullptr;
    if (engine::Sprite* light = TRcMgr::createSprite("popup-light.png")) {
        const float own = light->getContentSize().width;
        light->setScale(own > 0.0f ? 1.1f * w / own : 1.0f);
        light->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        light->setPosition(engine::Vec2(wrapped.width * 0.5f, wrapped.height));
        // One step below the background, so the light shows only around it. Without a background
        // the order is -1, which is still above the dim layer's lowest order.
        const int bgOrder = getBg() ? getBg()->getLocalZOrder() : 0;
        addChild(light, bgOrder - 1);
        // One full turn takes 20 seconds and ends at the starting angle, so the repetition shows
        // no jump.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(20.0f, 360.0f)));
        _light = light;
    }
    if (engine::Sprite* banner = TRcMgr::createSprite("popup-congratulations.png")) {
        const float own = banner->getContentSize().width;
        banner->setScale(own > 0.0f ? getRenderingSize().width / own : 1.0f);
        // The anchor puts 13% of the banner below the top edge of the content and the rest above
        // it: of a height of 300, 39 lies below and 261 above.
        banner->setAnchorPoint(engine::Vec2(0.5f, 0.13f));
        banner->setPosition(engine::Vec2(wrapped.width * 0.5f, wrapped.height));
        wrapper->addChild(banner);
    }
    setCenterPanelContent(wrapper, false, false, 1);
}

// Builds one block of two rows, caption on the left and value on the right. The out parameters
// receive retained references that replace what they held, so each must be null or already own its
// node. Labels 0 and 1 are the captions, 2 and 3 the values.
engine::Node* GameCompleteDialog::createInfoBlock(float width, float height, TString* caption1,
                                                  TString* caption2, engine::Node** value1Out,
                                                  engine::Node** value2Out, engine::Node** badgeOut,
                                                  bool markRecords) {
    engine::Node* block = TNodeUtils::createEmptyNode(engine::Size(width, height));
    if (engine::Sprite* background = TRcMgr::createSprite("popup-blur.png")) {
        const engine::Size own = background->getContentSize();
        // Each axis is scaled on its own, so the picture fills the block exactly and its
        // proportions may change.
        background->setScaleX(own.width > 0.0f ? width / own.width : 1.0f);
        background->setScaleY(own.height > 0.0f ? height / own.height : 1.0f);
        background->setAnchorPoint(engine::Vec2::ZERO);
        background->setPosition(engine::Vec2::ZERO);
        block->addChild(background);
    }
    // The colours are fixed at this point, so the manager must still hold the finished match's
    // score and time when the layout runs.
    const engine::Color4B firstColor = markRecords && isNewScoreRecord() ? kRecordGold : kWhite;
    const engine::Color4B secondColor = markRecords && isNewTimeRecord() ? kRecordGold : kWhite;
    const float size = static_cast<float>(static_cast<int>(getScaleFactor() * 45.0f));
    auto make = [size](const TString* text, const engine::Color4B& color) {
        return TNodeUtils::createLabelWithTTF(text, "SegoeUI.ttf", size, color, engine::Size::ZERO,
                                              engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    };
    TString* zero = TString::create("0");
    engine::Label* labels[4] = {make(caption1, firstColor), make(caption2, secondColor),
                                make(zero, firstColor), make(zero, secondColor)};
    const engine::Vec2 positions[4] = {
        engine::Vec2(0.1f * width, 0.7f * height), engine::Vec2(0.1f * width, 0.3f * height),
        engine::Vec2(0.9f * width, 0.7f * height), engine::Vec2(0.9f * width, 0.3f * height)};
    for (int i = 0; i < 4; ++i) {
        // Captions are anchored at their left edge and values at their right edge, so a longer
        // text set later grows inwards and the right margin stays put.
        labels[i]->setAnchorPoint(i < 2 ? engine::Vec2(0.0f, 0.5f) : engine::Vec2(1.0f, 0.5f));
        labels[i]->setPosition(positions[i]);
        block->addChild(labels[i]);
    }
    if (value1Out) {
        engine::assignRetained(*value1Out, static_cast<engine::Node*>(labels[2]));
    }
    if (value2Out) {
        engine::assignRetained(*value2Out, static_cast<engine::Node*>(labels[3]));
    }
    if (badgeOut) {
        engine::Node* badge = nullptr;
        if (engine::Sprite* sprite = TRcMgr::createSprite("popup-icon-new-record.png")) {
            const float own = sprite->getContentSize().height;
            // A quarter of the block's height: 72.5 for a block of 290.
            badge = TLayoutUtils::createWrapperNode(sprite, own > 0.0f ? 0.25f * height / own : 1.0f);
        } else {
            // An empty node keeps the badge field non-null, so setData needs no special case for a
            // missing picture.
            badge = TNodeUtils::createEmptyNode(engine::Size::ZERO);
        }
        badge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // On the block's bottom edge; setData later moves it sideways to suit the width of the
        // values.
        badge->setPosition(engine::Vec2(0.9f * width, 0.0f));
        block->addChild(badge);
        engine::assignRetained(*badgeOut, badge);
    }
    return block;
}

TButton* GameCompleteDialog::createButton(TString* text, const char* frameName, const char* activeFrameName,
                                          float height) {
    return createPictureButton(text, frameName, activeFrameName, height, 0.7f);
}

engine::Node* GameCompleteDialog::createButtonPanel(float width, float height, engine::Node* button) {
    return createCentredPanel(width, height, button);
}

// Strictly greater, so equalling the best is no record. It must be asked before the score is
// stored as the new best, or the two would be equal and the answer false. Without a player the
// score counts as 0.
bool GameCompleteDialog::isNewScoreRecord() {
    TGameMgr* manager = getActiveGameMgr();
    Settings* settings = Settings::getInstance();
    if (!manager || !settings) {
        return false;
    }
    TPlayer* player = manager->getMePlayer();
    const int score = player ? player->getScore() : 0;
    return settings->getBestScoreByLevel(currentLevel()) < score;
}

bool GameCompleteDialog::isNewTimeRecord() {
    TGameMgr* manager = getActiveGameMgr();
    Settings* settings = Settings::getInstance();
    if (!manager || !settings) {
        return false;
    }
    const float best = static_cast<float>(settings->getBestTimeByLevel(currentLevel()));
    // Lower is better here, and a best time of 0 or less means none is stored, so any time is then
    // a record.
    return best <= 0.0f || GameDialogHooks::getElapsedTime(manager) < best;
}

// Settings must still hold the earlier best figures when this runs. With none stored, a score of
// 500 in 90 seconds is shown as the best too, and the badge appears. Against a best of 800 in 60
// seconds those stored figures are shown and the badge is hidden.
void GameCompleteDialog::setData(int score, float elapsedSeconds) {
    Settings* settings = Settings::getInstance();
    const int level = currentLevel();
    const int bestScore = settings ? settings->getBestScoreByLevel(level) : 0;
    const float bestTime = settings ? static_cast<float>(settings->getBestTimeByLevel(level)) : 0.0f;
    // The best figures are used only as a pair: if either is missing, both lines show this match's
    // values.
    const bool hasBest = bestScore > 0 && bestTime > 0.0f;
    setText(_bestScoreLabel, TStringUtils::decimalFormat(hasBest ? bestScore : score));
    setText(_bestTimeLabel, timeText(hasBest ? bestTime : elapsedSeconds));
    const bool newScore = score > bestScore;
    const bool newTime = bestTime <= 0.0f || elapsedSeconds < bestTime;
    // The texts have to be set before the badge is placed, since its position depends on the
    // widths of the labels.
    setText(_scoreLabel, TStringUtils::decimalFormat(score));
    setText(_timeLabel, timeText(elapsedSeconds));
    if (!_newRecordBadge || !_scoreLabel || !_timeLabel) {
        return;
    }
    _newRecordBadge->setVisible(newScore || newTime);
    engine::Node* wider =
        _timeLabel->getContentSize().width > _scoreLabel->getContentSize().width ? _timeLabel : _scoreLabel;
    // The values are anchored on the right, so subtracting half the width gives the centre of the
    // wider one. A label at x = 630 that is 200 wide puts the badge at 530. On equal widths the
    // score label is used.
    _newRecordBadge->setPositionX(wider->getPositionX() - wider->getContentSize().width / 2.0f);
    _newRecordBadge->setPositionY(0.0f);
}

void GameCompleteDialog::onButtonClick(TButton* button) {
    // Null and every other button, the close button among them, are left to the base class.
    if (!button || button != _newGameButton) {
        BaseGameDialog::onButtonClick(button);
        return;
    }
    // The extra reference keeps the dialog alive through hide, which may give up the last other
    // one.
    retain();
    TObjectAutoRelease protector(this);
    hide();
    // The function captures nothing and looks the manager up when it runs, because the dialog may
    // be gone by then. If there is no manager at that moment, no match starts.
    TScheduler::scheduleFunction(
        [](float) {
            TGameMgr* manager = getActiveGameMgr();
            if (!manager) {
                return;
            }
            // The old match is ended before the new one is dealt, and the level is carried over
            // unchanged.
            manager->quitCurrentMatch();
            manager->setDifficultyLevel(manager->getDifficultyLevel());
            manager->newMatch(nullptr);
        },
        kNewMatchDelaySeconds);
}

} // namespace vexlo
