/*
 * Runs the layer around the play view: score, moves and time labels, a bar of five buttons and a
 * counter on the Hint button. Fonts, margins and sizes come from currentLayoutSettings, so
 * layout() calls layoutForSize() before it places anything. Laying out the labels and the bar
 * builds them anew, so pointers to the old ones must not be kept, and updateInfoItems() has to
 * refill the figures afterwards. Clicks arrive in onButtonClick(), which passes them to the play
 * view or to the game manager reached through the root layer.
 */
#include "Classes/CommonScene/MainLayer.h"

#include "Classes/CommonScene/AudioMgr.h"
#include "Classes/CommonScene/RootLayer.h"
#include "Classes/GameLayer/CardMovingCtrl.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameMgr/GameMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Quillkit/App/GoogleAnalyticsHelper.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TSharedObject.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Base/TStringUtils.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

namespace vexlo {

namespace {

constexpr const char* kHintLabelName = "hintLabel";
// Also serves as a marker: initButtonItems() compares the counter's text with it to tell this
// state from a "2/5" counter.
constexpr const char* kNoMoreHintText = "No more hint";
constexpr float kNoMoreHintFontRatio = 0.9f;
constexpr float kHintLabelZ = 100.0f;
// Half of one blink: the text shows for this long and is then hidden for as long.
constexpr float kNoMoreHintStepSeconds = 0.5f;
// Compared with "greater than" before counting: starting from zero, ten clicks undo a move and the
// eleventh shows the tip.
constexpr int kUndoClicksBeforeTip = 9;
constexpr float kBigScreenInches = 6.5f;

} // namespace

MainLayer* MainLayer::create() {
    auto* layer = new MainLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

MainLayer::~MainLayer() {
    engine::log("MainLayer is being deallocated...");
    // The listener list was given a plain pointer to this layer in init(), so it is taken out
    // before the members go. The manager itself may be gone already, hence the check.
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->removeStyleChangeListener(this);
    }
    engine::releaseAndClear(_gamePlayView);
    engine::releaseAndClear(_scoreLabel);
    engine::releaseAndClear(_movesLabel);
    engine::releaseAndClear(_timeLabel);
    engine::releaseAndClear(_buttonBar);
    engine::releaseAndClear(_buttonUndo);
    engine::releaseAndClear(_buttonHint);
    engine::releaseAndClear(_buttonGame);
    engine::releaseAndClear(_buttonThemes);
    engine::releaseAndClear(_buttonSettings);
    engine::releaseAndClear(_hintLabel);
}

// The labels and buttons made here use whatever layout settings are current at this moment;
// layout() later replaces them with ones made from the settings for the real size. The result is
// that of SubLayer::init(), whatever happens to the parts.
bool MainLayer::init() {
    const bool result = SubLayer::init();
    initInfoItems();
    initButtonItems();
    initGamePlayView();
    if (ThemeMgr* themes = ThemeMgr::getInstance()) {
        themes->addStyleChangeListener(this);
    }
    return result;
}

// The running game's answer comes first, then the stored setting, and last the flag already in the
// current layout, so a layout made before a game manager exists still gets a side.
bool MainLayer::isLeftHandedNow() {
    if (RootLayer* root = getRootLayer(); root && root->getGameMgr()) {
        return root->isUXLeftHanded();
    }
    Settings* settings = Settings::getInstance();
    return settings ? settings->isGameUXLeftHanded() : currentLayoutSettings->isLeftHanded;
}

void MainLayer::calcLayoutPortrait() {
    const engine::Size size = getContentSize();
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    vexlo::calcLayoutPortrait(size, TSysUtils::getRectSizeInInches(size), getScaleFactor(),
                              isLeftHandedNow());
}

void MainLayer::calcLayoutLandscape() {
    const engine::Size size = getContentSize();
    vexlo::calcLayoutLandscape(size, TSysUtils::getRectSizeInInches(size), getScaleFactor(),
                               isLeftHandedNow());
}

// The settings must be computed first, since the three steps after it read them. The info labels
// come out with their starting texts, so a caller with a match under way follows this with
// updateInfoItems().
void MainLayer::layout() {
    const engine::Size size = getContentSize();
    layoutForSize(size, TSysUtils::getRectSizeInInches(size), getScaleFactor(), isLeftHandedNow());
    layoutGamePlayView();
    layoutInfoItems();
    layoutButtonItems();
}

void MainLayer::onDeviceOrientationChange(_device_orientation previous, _device_orientation current) {
    SubLayer::onDeviceOrientationChange(previous, current);
    layout();
    // layout() has just replaced the labels with "Score: 0" and the like; this puts the match's
    // figures back.
    updateInfoItems();
}

// Neither argument is looked at: any option change lays everything out again. That covers the
// button order, which depends on the hand, and the labels' visibility, which depends on the
// settings.
void MainLayer::onUXChange(TString* /*option*/, TString* /*value*/) {
    if (RootLayer* root = getRootLayer(); root && root->getGameMgr()) {
        const bool leftHanded = root->isUXLeftHanded();
        // Both orientations get the flag, so the side is the same whichever of the two is current.
        portraitLayoutSettings.isLeftHanded = leftHanded;
        landscapeLayoutSettings.isLeftHanded = leftHanded;
    }
    layoutGamePlayView();
    layoutButtonItems();
    layoutInfoItems();
    // Has to come after layoutInfoItems(), which resets the texts and decides the visibility that
    // the update methods check.
    updateInfoItems();
}

void MainLayer::onStageStarted() {
    if (_gamePlayView) {
        _gamePlayView->start();
    }
}

void MainLayer::onStageEnded() {
    if (_gamePlayView) {
        _gamePlayView->stop();
    }
}

void MainLayer::onStagePaused() {
    if (_gamePlayView) {
        _gamePlayView->pause();
    }
}

void MainLayer::onStageResumed() {
    if (_gamePlayView) {
        _gamePlayView->resume();
    }
}

void MainLayer::setButtonBar(engine::Node* bar) {
    engine::assignRetained(_buttonBar, bar);
}

void MainLayer::initGamePlayView() {
    setGamePlayView(GamePlayView::create());
}

// Takes the old view off the layer before the new one takes its place. Passing the current view
// does nothing, and null just removes the old one. The layer holds its own reference besides the
// one it has as parent.
void MainLayer::setGamePlayView(GamePlayView* view) {
    if (view == _gamePlayView) {
        return;
    }
    if (_gamePlayView) {
        // Someone else may still hold the old view; without a delegate it can no longer report to
        // the root layer.
        _gamePlayView->setDelegate(nullptr);
        _gamePlayView->removeFromParentAndCleanup(true);
    }
    engine::assignRetained(_gamePlayView, view);
    if (_gamePlayView) {
        addChild(_gamePlayView);
    }
}

void MainLayer::layoutGamePlayView() {
    if (!_gamePlayView) {
        return;
    }
    const engine::Size size = getContentSize();
    const _main_layout_settings& layout = *currentLayoutSettings;
    // The view fills the layer below the info bar, less the side margins. With a height of 1000
    // and a bar of 60 it is 940 high and centred at 470, so it spans 0 to 940.
    _gamePlayView->setContentSize(
        engine::Size(size.width - 2.0f * layout.sideMargin, size.height - layout.infoBarHeight));
    _gamePlayView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _gamePlayView->setPosition(engine::Vec2(size.width / 2.0f, (size.height - layout.infoBarHeight) / 2.0f));
    // The delegate is set here and not in setGamePlayView(), so a view that was just swapped in
    // has none until the next layout.
    _gamePlayView->setDelegate(getRootLayer());
    _gamePlayView->layout();
}

engine::Label* MainLayer::createInfoLabel(const char* text, float fontSize) const {
    const _main_layout_settings& layout = *currentLayoutSettings;
    return TNodeUtils::createLabelWithTTF(TString::create(text), layout.infoFontName.c_str(), fontSize,
                                          layout.infoTextColor, engine::Size::ZERO,
                                          engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
}

// The field is passed by reference so that one method serves all three labels. The old label
// leaves the layer while the field still holds it; only then does assignRetained() swap the
// references.
void MainLayer::replaceInfoLabel(engine::Label*& field, const char* text) {
    if (field) {
        field->removeFromParentAndCleanup(true);
    }
    engine::assignRetained(field, createInfoLabel(text, currentLayoutSettings->infoFontSize));
    if (field) {
        addChild(field);
    }
}

void MainLayer::initInfoItems() {
    replaceInfoLabel(_scoreLabel, "Score: 0");
    replaceInfoLabel(_movesLabel, "Moves: 0");
    replaceInfoLabel(_timeLabel, "Time: 00:00");
}

void MainLayer::layoutInfoItems() {
    // New labels are needed because font, size and colour may differ in the settings now current.
    // Position and visibility are therefore set from scratch below.
    initInfoItems();
    const engine::Size size = getContentSize();
    const _main_layout_settings& layout = *currentLayoutSettings;
    const float y = size.height - layout.infoBarHeight / 2.0f;
    const float card = layout.cardSize.width;
    const float margin = layout.sideMargin;
    const float gap = layout.columnGap;
    Settings* settings = Settings::getInstance();
    if (_scoreLabel) {
        _scoreLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Lying, the label starts two and a half cards in: with cards 100 wide, a margin of 10 and
        // gaps of 5, x is 250 + 10 + 10 = 270. Without a Settings instance every label shows.
        const float x = layout.isPortrait ? margin : 2.5f * card + margin + 2.0f * gap;
        _scoreLabel->setPosition(engine::Vec2(x, y));
        _scoreLabel->setVisible(!settings || settings->isGameUXShowScore());
    }
    if (_movesLabel) {
        _movesLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _movesLabel->setPosition(engine::Vec2(size.width / 2.0f, y));
        // Moves and time share one setting, so they appear and disappear together.
        _movesLabel->setVisible(!settings || settings->isGameUXShowTime());
    }
    if (_timeLabel) {
        _timeLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        float x = 0.0f;
        if (layout.isPortrait) {
            const float edge = TSysUtils::getScreenSizeInInches() > kBigScreenInches ? 10.0f : 5.0f;
            // Upright, the x is worked out from the width of the starting text "Time: 00:00";
            // updateTime() corrects it when the real text is wider.
            x = size.width - _timeLabel->getContentSize().width - edge;
        } else {
            x = size.width - (3.5f * card + margin + 2.0f * gap + layout.tableauGap);
        }
        _timeLabel->setPosition(engine::Vec2(x, y));
        _timeLabel->setVisible(!settings || settings->isGameUXShowTime());
    }
}

void MainLayer::updateInfoItems() {
    updateScore();
    updateMoves();
    updateTime();
}

// A hidden label is skipped and keeps its old text, so one that is made visible again needs an
// update afterwards. The moves and time updates work the same way.
void MainLayer::updateScore() {
    RootLayer* root = getRootLayer();
    if (!_scoreLabel || !_scoreLabel->isVisible() || !root) {
        return;
    }
    TString* figure = TStringUtils::decimalFormat(root->getScore());
    _scoreLabel->setString(std::string("Score: ") + (figure ? figure->getCString() : ""));
}

void MainLayer::updateMoves() {
    RootLayer* root = getRootLayer();
    if (!_movesLabel || !_movesLabel->isVisible() || !root) {
        return;
    }
    TString* figure = TStringUtils::decimalFormat(root->getMoves());
    _movesLabel->setString(std::string("Moves: ") + (figure ? figure->getCString() : ""));
}

void MainLayer::updateTime() {
    RootLayer* root = getRootLayer();
    if (!_timeLabel || !_timeLabel->isVisible() || !root) {
        return;
    }
    TString* figure = TStringUtils::elapsedTimeToHHMMSS(root->getElapsedTime(), true, false, true);
    _timeLabel->setString(std::string("Time: ") + (figure ? figure->getCString() : ""));
    // The label is anchored at its left edge, so a longer time grows to the right. In a layer 640
    // wide, a text of 120 may start at 515 at most, which leaves 5 units free. The label is only
    // ever pushed left here; layoutInfoItems() sets the regular place again.
    const float limit = getContentSize().width - _timeLabel->getContentSize().width - 5.0f;
    const engine::Vec2 position = _timeLabel->getPosition();
    _timeLabel->setPosition(engine::Vec2(std::min(position.x, limit), position.y));
}

// Builds what a button shows in one state. With no image name or no sprite the label stands alone;
// otherwise icon and label go side by side or one above the other, as the layout settings say.
engine::Node* MainLayer::createButtonContentNode(const char* text, const char* font, float fontSize,
                                                 const engine::Color4B& color, const char* image) {
    engine::Label* label =
        TNodeUtils::createLabelWithTTF(TString::create(text), font, fontSize, color, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    engine::Sprite* sprite = image ? TRcMgr::createSprite(image) : nullptr;
    if (!sprite) {
        return label;
    }
    const _main_layout_settings& layout = *currentLayoutSettings;
    const float width = sprite->getContentSize().width;
    // Guards the division: a sprite without a frame can have no width. The icon's width becomes a
    // share of the layer's: a ratio of 0.1, a layer of 650 and a margin of 10 ask for 64 units, so
    // an icon 128 wide is scaled by 0.5.
    if (width > 0.0f) {
        sprite->setScale(layout.buttonIconWidthRatio * (getContentSize().width - layout.sideMargin) / width);
    }
    const float gap = 10.0f * getScaleFactor();
    if (layout.buttonContentHorizontal) {
        return TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, gap, sprite, label);
    }
    return TLayoutUtils::createVerticalView(LayoutAlignmentCenter, gap, sprite, label);
}

TButton* MainLayer::createButton(const char* text, const char* font, float fontSize,
                                 const engine::Color4B& color, const engine::Color4B& activeColor,
                                 const char* image, const char* activeImage) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    // Each state gets a node of its own, since both the text colour and the image may differ.
    button->setIcons(createButtonContentNode(text, font, fontSize, color, image),
                     createButtonContentNode(text, font, fontSize, activeColor, activeImage));
    return button;
}

TButton* MainLayer::createButton(const char* text, const char* font, float fontSize,
                                 const engine::Color4B& color, const engine::Color4B& activeColor,
                                 const engine::Color4B& disableColor, const char* image,
                                 const char* activeImage, const char* disableImage) {
    TButton* button = createButton(text, font, fontSize, color, activeColor, image, activeImage);
    button->setIconDisable(createButtonContentNode(text, font, fontSize, disableColor, disableImage));
    return button;
}

// Throws away the bar with its buttons and builds them from the current settings. What the player
// could see must survive this, so the Undo button's enabled state and the hint counter are read
// first and put back on the new buttons.
void MainLayer::initButtonItems() {
    const bool undoEnabled = _buttonUndo && _buttonUndo->isEnable();
    const bool hintShowing = isShowingHintNumber();
    // A copy, because dropHintLabel() lets go of the label that owns the string.
    const std::string hintText = hintShowing ? _hintLabel->getString() : std::string();
    dropHintLabel();
    if (_buttonBar) {
        _buttonBar->removeFromParentAndCleanup(true);
        engine::releaseAndClear(_buttonBar);
    }
    engine::Node* bar = engine::Node::create();
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    bar->setPosition(engine::Vec2(0.0f, 0.0f));
    setButtonBar(bar);
    addChild(bar);

    const _main_layout_settings& layout = *currentLayoutSettings;
    const char* font = layout.buttonFontName.c_str();
    const float size = layout.buttonFontSize;
    const engine::Color4B normal = layout.buttonTextColor;
    const engine::Color4B active = layout.buttonActiveTextColor;
    engine::assignRetained(_buttonUndo, createButton("Undo", font, size, normal, active,
                                                     engine::Color4B(122, 122, 122, 255), "button-undo.png",
                                                     "button-undo-active.png", "button-undo-disable.png"));
    // On the first call there was no old button, so Undo starts disabled until
    // setEnableButtonUndo() turns it on.
    _buttonUndo->setEnable(undoEnabled);
    engine::assignRetained(_buttonHint, createButton("Hint", font, size, normal, active, "button-hint.png",
                                                     "button-hint-active.png"));
    engine::assignRetained(_buttonGame, createButton("Game", font, size, normal, active, "button-game.png",
                                                     "button-game-active.png"));
    engine::assignRetained(_buttonThemes, createButton("Themes", font, size, normal, active,
                                                       "button-themes.png", "button-themes-active.png"));
    engine::assignRetained(_buttonSettings,
                           createButton("Settings", font, size, normal, active, "button-settings.png",
                                        "button-settings-active.png"));
    for (TButton* button : {_buttonUndo, _buttonHint, _buttonGame, _buttonThemes, _buttonSettings}) {
        bar->addChild(button);
    }
    // The old counter sat on the discarded Hint button; a counter that was showing shows on the new one.
    if (hintShowing) {
        const bool noMore = hintText == kNoMoreHintText;
        int current = 0;
        int total = 0;
        // Text such as "2/5" is read back as 2 and 5. The no-more text, or anything else that
        // doesn't give two numbers, goes through as a total of 0, which produces the no-more text
        // again.
        if (noMore || std::sscanf(hintText.c_str(), "%d/%d", &current, &total) != 2) {
            showHintNumber(0, 0);
        } else {
            showHintNumber(current, total);
        }
    }
}

void MainLayer::layoutButtonItems() {
    // The buttons must be new before anything is measured: the bar's height comes from the Undo
    // button, and fonts may have changed with the settings. It also means that the bar and all
    // five buttons exist from here on without checks.
    initButtonItems();
    const engine::Size size = getContentSize();
    const _main_layout_settings& layout = *currentLayoutSettings;
    const float height = _buttonUndo->getContentSize().height * layout.buttonBarHeightRatio;
    _buttonBar->setContentSize(engine::Size(size.width - 2.0f * layout.sideMargin, height));
    // The bar always ends up at height 0, so a layout brings back a bar that hideButtonBar() had
    // moved away.
    _buttonBar->setPosition(engine::Vec2(layout.sideMargin, 0.0f));
    if (_buttonBar->getChildByTag(kBarBackgroundTag)) {
        _buttonBar->removeChildByTag(kBarBackgroundTag, true);
    }
    TNodeUtils::addNodeBgWithFrame(_buttonBar, TRcMgr::getSpriteFrame("button-bar-bg.png"), true, false);

    TArray* order = TArray::create();
    // The left-handed order is the exact mirror of the other, which moves Undo from the first
    // place to the last.
    if (layout.isLeftHanded) {
        for (TButton* button : {_buttonSettings, _buttonThemes, _buttonGame, _buttonHint, _buttonUndo}) {
            order->addObject(button);
        }
    } else {
        for (TButton* button : {_buttonUndo, _buttonHint, _buttonGame, _buttonThemes, _buttonSettings}) {
            order->addObject(button);
        }
    }
    TLayoutUtils::arrangeHorizontally(_buttonBar, order, layout.buttonSpacing);
}

// The bar's height tells its state: 0 or above is shown, below 0 is hidden or on its way. A shown
// bar is left alone, and a duration of practically zero places it at once instead of starting an
// action.
void MainLayer::showButtonBar(float duration) {
    if (!_buttonBar || _buttonBar->getPositionY() >= 0.0f) {
        return;
    }
    if (duration < FLT_EPSILON) {
        _buttonBar->setPositionY(0.0f);
        return;
    }
    // A slide that is still running would go on setting the position alongside the new one.
    _buttonBar->stopAllActions();
    _buttonBar->runAction(engine::MoveTo::create(duration, engine::Vec2(_buttonBar->getPositionX(), 0.0f)));
}

void MainLayer::hideButtonBar(float duration) {
    if (!_buttonBar || _buttonBar->getPositionY() < 0.0f) {
        return;
    }
    // Exactly one bar height down: a bar 80 high goes to -80, which puts its top edge at the
    // layer's bottom.
    const float below = -_buttonBar->getContentSize().height;
    if (duration < FLT_EPSILON) {
        _buttonBar->setPositionY(below);
        return;
    }
    _buttonBar->stopAllActions();
    _buttonBar->runAction(engine::MoveTo::create(duration, engine::Vec2(_buttonBar->getPositionX(), below)));
}

// The click sound comes before the checks, so a refused click is still heard. The button is
// recognised by comparing pointers with the current fields, which initButtonItems() renews on each
// layout.
void MainLayer::onButtonClick(TButton* button) {
    if (AudioMgr* audio = AudioMgr::getInstance()) {
        audio->playEffectButtonClick();
    }
    GamePlayView* view = _gamePlayView;
    // No button acts while the view forbids dialogs or user actions, or while cards are moving.
    // This holds for Undo and Hint as well as for the three that open dialogs.
    if (!view || !view->isAllowShowingDialog() || !view->isUserActionAllowed() ||
        (view->getCardMovingCtrl() && view->getCardMovingCtrl()->isBusy())) {
        return;
    }
    auto sendEvent = [](const char* label) {
        GoogleAnalyticsHelper::getInstance()->sendEvent("Main Menu", "button", label, 1);
    };
    RootLayer* root = getRootLayer();
    GameMgr* manager = root ? root->getGameMgr() : nullptr;
    if (button == _buttonUndo) {
        // The click that shows the tip undoes nothing, sends no event and starts the count again.
        // Clicks on other buttons leave the count as it is.
        if (_undoNum > kUndoClicksBeforeTip) {
            _undoNum = 0;
            view->showUndoTip();
            return;
        }
        ++_undoNum;
        sendEvent("Undo Tap");
        view->undoLastMove();
    } else if (button == _buttonHint) {
        sendEvent("Hint");
        view->showHint();
    } else if (button == _buttonGame) {
        sendEvent("Game");
        // The event has been sent by now, so it is counted even when there is no manager to open
        // the dialog.
        if (manager) {
            manager->showGameDialog();
        }
    } else if (button == _buttonThemes) {
        sendEvent("Themes");
        if (manager) {
            manager->showThemesDialog();
        }
    } else if (button == _buttonSettings) {
        sendEvent("Settings");
        if (manager) {
            manager->showSettingsDialog();
        }
    }
}

void MainLayer::dropHintLabel() {
    if (_hintLabel) {
        _hintLabel->removeFromParentAndCleanup(true);
        engine::releaseAndClear(_hintLabel);
    }
}

// A total below 1 shows the no-more text, a total of 1 changes nothing at all, and anything higher
// shows "current/total", such as "2/5". The label is made on first use and then reused until the
// bar is rebuilt.
void MainLayer::showHintNumber(int current, int total) {
    if (total == 1) {
        return;
    }
    const _main_layout_settings& layout = *currentLayoutSettings;
    const bool noMore = total < 1;
    const std::string text =
        noMore ? std::string(kNoMoreHintText) : std::to_string(current) + "/" + std::to_string(total);
    if (_hintLabel) {
        _hintLabel->setFontSize(layout.infoFontSize * (noMore ? kNoMoreHintFontRatio : 1.0f));
        _hintLabel->setString(text);
        _hintLabel->setVisible(true);
    } else {
        // The counter hangs on the button's icon node, so it moves with the button. Without an
        // icon there is no place for it and nothing is shown.
        engine::Node* icon = _buttonHint ? _buttonHint->getIcon() : nullptr;
        if (!icon) {
            return;
        }
        engine::assignRetained(_hintLabel, createInfoLabel(text.c_str(), layout.infoFontSize));
        if (!_hintLabel) {
            return;
        }
        _hintLabel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        const engine::Size iconSize = icon->getContentSize();
        // With its anchor at the middle of its lower edge, the label sits centred on top of the
        // icon.
        _hintLabel->setPosition(engine::Vec2(iconSize.width / 2.0f, iconSize.height));
        icon->addChild(_hintLabel, 1, kHintLabelName);
    }
    // Done for a reused label too, since setEnableDimButtonHint() may have given it another value
    // in the meantime.
    _hintLabel->setGlobalZOrder(kHintLabelZ);
}

// Hides the label but keeps it, so the next showHintNumber() only has to change its text. A bar
// rebuilt while it is hidden drops it for good, and a new one is made when needed.
void MainLayer::hideHintNumber() {
    if (_hintLabel && _hintLabel->isVisible()) {
        _hintLabel->setVisible(false);
    }
}

bool MainLayer::isShowingHintNumber() const {
    return _hintLabel && _hintLabel->isVisible();
}

// Blinks by scheduling itself with one less each time, until the count is below 1. With 2, the
// text shows at 0 s, hides at 0.5 s, shows at 1 s and hides at 1.5 s; the call at 2 s does
// nothing.
void MainLayer::showNoMoreHint(int times) {
    if (times < 1) {
        return;
    }
    showHintNumber(0, 0);
    // Each step holds the layer, so a new match during the blinking never reaches a freed one.
    TSharedObject<MainLayer> self(this);
    TScheduler::scheduleFunction([self](float) { self->hideHintNumber(); }, kNoMoreHintStepSeconds);
    TScheduler::scheduleFunction([self, times](float) { self->showNoMoreHint(times - 1); },
                                 2.0f * kNoMoreHintStepSeconds);
}

void MainLayer::setEnableButtonUndo(bool enable) {
    if (_buttonUndo) {
        _buttonUndo->setEnable(enable);
    }
}

// Moves the Hint button and its counter to one of two global z values, children included. The
// value sits on the present nodes, so it goes with them when the bar is rebuilt.
void MainLayer::setEnableDimButtonHint(bool dim) {
    const float z = dim ? kHintDimmedZ : kHintRaisedZ;
    if (_buttonHint) {
        TLayoutUtils::setGlobalZOrderRecursive(_buttonHint, z);
    }
    if (_hintLabel) {
        TLayoutUtils::setGlobalZOrderRecursive(_hintLabel, z);
    }
}

} // namespace vexlo
