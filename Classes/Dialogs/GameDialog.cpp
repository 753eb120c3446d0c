/*
 * Stacks block buttons, separators and a row of icons into one column, then turns clicks into
 * match actions. The layout creates the buttons and onButtonClick tells them apart by pointer, so
 * a click that comes before the layout matches no field and falls through to the base class. Work
 * put off to the scheduler captures plain values and looks the manager up again when it runs, so
 * it does not need the dialog to be alive. The touch handlers share one table that ties separators
 * to the blocks beside them, and that table has to agree with the column's order.
 */
#include "Classes/Dialogs/GameDialog.h"

#include "Classes/Dialogs/GameDialogHooks.h"
#include "Classes/GameMgr/GameServiceIds.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Events/Touch.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/App/UtilityHelper.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TScheduler.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

namespace {

constexpr const char* kCategory = "Feature Game Menu";
constexpr float kActionDelaySeconds = 0.1f;
constexpr const char* kSiblingPackageId = "com.q8.patience";
constexpr const char* kSiblingAppName = "BHGPatience";
const engine::Color4B kLightText(1, 1, 1, 255);
const engine::Color4B kDarkText(20, 20, 20, 255);

// Scales a base size for the screen and drops the fraction, so fonts get whole sizes: 45 at a
// factor of 1.5 is 67.5 and becomes 67.
float fontSize(float base) {
    return static_cast<float>(static_cast<int>(base * getScaleFactor()));
}

engine::Label* label(const TString* text, const char* font, float size, const engine::Color4B& color) {
    return TNodeUtils::createLabelWithTTF(text, font, size, color, engine::Size::ZERO,
                                          engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
}

// The label scaled to the height in a box of its new size.
engine::Node* labelBox(engine::Label* text, float height) {
    // The width follows the height to keep the proportions: a label of 200 by 50 asked for a
    // height of 30 gets a box 200 * 30 / 50 = 120 wide. A label without height gets a width of 0
    // instead of a division by zero.
    const engine::Size own = text->getContentSize();
    const float width = own.height > 0.0f ? own.width * height / own.height : 0.0f;
    return TRcMgr::createNodeWithContainer(text, engine::Size(width, height), 0.0f, 0.0f);
}

// A block background stretched to the size.
engine::Node* blockBackground(const char* name, const engine::Size& size) {
    engine::Sprite* sprite = TRcMgr::createSprite(name);
    if (!sprite) {
        // A missing picture still yields a node of the full size, so callers can place text and
        // icons on it by the same coordinates.
        engine::Node* empty = engine::Node::create();
        empty->setContentSize(size);
        return empty;
    }
    // The two axes scale independently, so the picture may be distorted: 100 by 50 stretched to
    // 300 by 60 uses factors 3 and 1.2. A side of zero length keeps the factor 1 rather than
    // dividing by it.
    const engine::Size own = sprite->getContentSize();
    return TLayoutUtils::createWrapperNode(sprite, own.width > 0.0f ? size.width / own.width : 1.0f,
                                           own.height > 0.0f ? size.height / own.height : 1.0f);
}

// The position is in the parent's coordinates, and the anchor is the point of the node that lands
// there: anchor (1, 0.5) puts the middle of the right edge on it.
void place(engine::Node* node, const engine::Vec2& anchor, const engine::Vec2& position,
           engine::Node* parent) {
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    parent->addChild(node);
}

// Quits the match and deals anew once no hint is being shown; waits a tick at a time.
void runNewMatchStep(int level, bool replay) {
    // Looked up on each run, because the manager seen at the click may have gone during the delay
    // or the wait; without one the request is dropped.
    TGameMgr* manager = GameDialog::getActiveGameMgr();
    if (!manager) {
        return;
    }
    if (GameDialogHooks::isShowingHint(manager)) {
        engine::log("Waitting for finishing showing hint...");
        // The call returns and comes back through the scheduler instead of looping here, because a
        // loop would hold the main thread and the hint could not finish. Level and flag travel by
        // value, so nothing has to outlive this run.
        TScheduler::scheduleFunctionNow([level, replay](float) { runNewMatchStep(level, replay); });
        return;
    }
    // The old match ends before the level is set, so the manager still has that match's level
    // while quitting it.
    manager->quitCurrentMatch();
    if (replay) {
        // A replay stays at the manager's current level; the level argument, 0 from the replay
        // button, is not read on this path.
        manager->setDifficultyLevel(manager->getDifficultyLevel());
        Settings* settings = Settings::getInstance();
        // Without settings the argument is null, which is also what a fresh deal passes below.
        manager->newMatch(settings ? settings->getSavedMatchForReplay() : nullptr);
    } else {
        // The number is cast as it stands, so callers have to pass a value of DifficultyLevel;
        // onButtonClick sends 1, 2 and 3 for easy, medium and hard.
        manager->setDifficultyLevel(static_cast<DifficultyLevel>(level));
        manager->newMatch(nullptr);
    }
}

} // namespace

// Returns an autoreleased dialog, so a caller that wants to keep it must retain it or hand it to
// something that does. When init fails, release gives up the reference that new created.
GameDialog* GameDialog::create() {
    auto* dialog = new GameDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// A button can outlive the dialog if something else still holds it, so its pointer back to this
// object is cleared before the reference is given up. A delegate that was changed to another
// object in the meantime is left alone. Fields still null, as when no layout ran, are skipped.
GameDialog::~GameDialog() {
    for (TButton** button : {&_easyButton, &_mediumButton, &_hardButton, &_replayButton, &_solitaireButton,
                             &_leaderboardButton, &_achievementButton, &_statisticsButton, &_quitButton}) {
        if (*button && (*button)->getDelegate() == this) {
            (*button)->setDelegate(nullptr);
        }
        engine::releaseAndClear(*button);
    }
}

bool GameDialog::init() {
    BaseGameDialog::init(false);
    return true;
}

TString* GameDialog::getTitle() {
    return TString::create("GAME");
}

// Counts from one: 1 to 3 map to array slots 0 to 2, and another index gives null. A valid index
// also gives null until the layout has filled the slots.
engine::Node* GameDialog::getSeparator(int index) const {
    return index >= 1 && index <= 3 ? _separators[index - 1] : nullptr;
}

// Shares the available height among three separators, five block rows and the icon row in whole
// units. With 620 available and separators 5 high, 605 remain for rows: each block gets 605 / 6 =
// 100 and the icon row 605 - 500 = 105, which adds up to 620 again.
void GameDialog::layoutCenterPanel() {
    const engine::Size preferred = getPreferredSize();
    const float width = preferred.width;
    const float margin = static_cast<float>(static_cast<int>(0.05f * width));
    const int available = static_cast<int>(getAvailableSizeForCenter().height);

    for (engine::Node*& separator : _separators) {
        separator = TRcMgr::createSpriteWithContainer("crossbar.png", engine::Size(width, 5.0f), margin);
        // An empty node stands in for a missing picture, because the height of the first separator
        // is read below and the column needs all three.
        if (!separator) {
            separator = TNodeUtils::createEmptyNode(engine::Size(width, 5.0f));
        }
    }
    const int line = static_cast<int>(_separators[0]->getContentSize().height);
    const int rows = available - 3 * line;
    const int rowHeight = rows / 6;
    // The icon row takes what the integer division left over, up to 5 units more than a block, so
    // that rounding leaves no gap in the column.
    const int iconHeight = rows - 5 * rowHeight;
    const engine::Size blockSize(width, static_cast<float>(rowHeight));

    // The fields keep their own references, so the destructor can still reach the buttons to clear
    // their delegate, whatever has become of the column.
    auto keep = [](TButton*& field, TButton* button) { engine::assignRetained(field, button); };
    keep(_easyButton, createLevelButton(TString::create("Easy"), TString::create("One Suit"), blockSize,
                                        margin, 0, DifficultyLevelOneSuit));
    keep(_mediumButton, createLevelButton(TString::create("Medium"), TString::create("Two Suits"), blockSize,
                                          margin, 0, DifficultyLevelTwoSuits));
    keep(_hardButton, createLevelButton(TString::create("Hard"), TString::create("Four Suits"), blockSize,
                                        margin, 0, DifficultyLevelFourSuits));
    keep(_replayButton,
         createButton(TString::create("Replay Deal"), blockSize, margin, 0, "icon-replay-real.png", false));
    keep(_solitaireButton,
         createButton(TString::create("Play Solitaire"), blockSize, margin, 0, "icon-solitaire.png", true));

    const float icon = static_cast<float>(iconHeight);
    keep(_leaderboardButton,
         createButtonWithHeight("button-leaderboard.png", "button-leaderboard-active.png", icon));
    keep(_achievementButton,
         createButtonWithHeight("button-achievement.png", "button-achievement-active.png", icon));
    keep(_statisticsButton,
         createButtonWithHeight("button-statistic.png", "button-statistic-active.png", icon));
    keep(_quitButton,
         createButtonWithHeight("button-quit-confirmation.png", "button-quit-confirmation-active.png", icon));
    TArray* icons = TArray::create(_leaderboardButton, _achievementButton, _statisticsButton, _quitButton);
    // Measured with no spacing, so this is the sum the icons themselves take up; the gap is worked
    // out from what is left.
    const float total = TFlowLayoutView::findHorizontalMaxSize(icons, 0.0f).width;
    // Four icons have three gaps between them. With a width of 600, a margin of 30 and icons
    // totalling 420, each gap is (600 - 60 - 420) / 3 = 40, and the row spans exactly the width
    // between the margins.
    const float gap = (width - 2.0f * margin - total) / 3.0f;
    engine::Node* iconRow = TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, gap, icons);

    // The order here decides which separators lie beside which block. Moving an entry means
    // changing the table in updateSeparatorsFor as well.
    engine::Node* column = TLayoutUtils::createVerticalView(
        LayoutAlignmentCenter, 0.0f, _replayButton, _separators[0], _easyButton, _mediumButton, _hardButton,
        _separators[1], _solitaireButton, _separators[2], iconRow);
    engine::log("panel: %f", column->getContentSize().height);
    setCenterPanelContent(column, false, false, 1);
}

// Both faces are built the same way, from different pictures and text colours. The picture is
// sized after the caption rather than the other way round, so a larger font makes a larger button.
TButton* GameDialog::createButton(TString* text, const char* normalImage, const char* activeImage, float,
                                  float labelX) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    engine::Node* icons[2] = {nullptr, nullptr};
    const char* images[2] = {normalImage, activeImage};
    const engine::Color4B colors[2] = {kDarkText, engine::Color4B(255, 255, 255, 255)};
    for (int i = 0; i < 2; ++i) {
        engine::Label* caption = label(text, "SegoeUI.ttf", fontSize(40.0f), colors[i]);
        engine::Sprite* sprite = TRcMgr::createSprite(images[i]);
        // Without its picture a face is the caption alone, so the button still has something to
        // show; labelX then plays no part.
        if (!sprite) {
            icons[i] = caption;
            continue;
        }
        const float own = sprite->getContentSize().height;
        // The picture becomes 1.8 times as high as the caption: for a caption of 50 and a picture
        // of 60 the factor is 1.8 * 50 / 60 = 1.5.
        engine::Node* background = TLayoutUtils::createWrapperNode(
            sprite, own > 0.0f ? 1.8f * caption->getContentSize().height / own : 1.0f);
        const engine::Size size = background->getContentSize();
        // labelX is a fraction of the scaled picture's width, not a distance: 0.25 on a width of
        // 200 starts the text at 50.
        place(caption, engine::Vec2(0.0f, 0.5f), engine::Vec2(labelX * size.width, size.height / 2.0f),
              background);
        icons[i] = background;
    }
    button->setIcons(icons[0], icons[1]);
    return button;
}

// A tenth of the height is padding at the top and at the bottom, and the contents are sized from
// the rest. A block 100 high leaves 80: the text box is 48 high, the icon 56, or 76.8 when bold is
// set. The flag thus picks the icon's size as well as the font.
TButton* GameDialog::createButton(TString* text, const engine::Size& size, float margin, float,
                                  const char* iconImage, bool bold) {
    const float pad = 0.1f * size.height;
    const float inner = size.height - 2.0f * pad;
    TButton* button = TButton::create();
    button->setDelegate(this);
    engine::Node* faces[2] = {blockBackground("popup-block-rounded-bg.png", size),
                              blockBackground("popup-block-rounded-bg-active.png", size)};
    // A node can have one parent only, so the caption and the icon are made anew for each face.
    // The two faces differ in their background alone.
    for (engine::Node* face : faces) {
        engine::Label* caption =
            label(text, bold ? "SegoeUI-Semibold.ttf" : "SegoeUI.ttf", fontSize(45.0f), kLightText);
        place(labelBox(caption, 0.6f * inner), engine::Vec2(0.0f, 0.5f),
              engine::Vec2(margin, size.height / 2.0f), face);
        place(BaseGameDialog::createImageOfHeight(iconImage, (bold ? 0.96f : 0.7f) * inner),
              engine::Vec2(1.0f, 0.5f), engine::Vec2(size.width - margin, size.height / 2.0f), face);
    }
    button->setContentSize(size);
    button->setIcons(faces[0], faces[1]);
    return button;
}

// The title box hangs from the top padding and the subtitle box stands on the bottom one. In a
// block 100 high they are 48 and 36 high within a space of 80, so the boxes share a strip of 4;
// raising either factor widens it.
TButton* GameDialog::createLevelButton(TString* title, TString* subtitle, const engine::Size& size,
                                       float margin, float, DifficultyLevel level) {
    const float pad = 0.1f * size.height;
    const float inner = size.height - 2.0f * pad;
    // The four-suit pictures are the default, so a level that is neither one suit nor two shows
    // them too.
    const char* normalIcon = "button-four-suits.png";
    const char* activeIcon = "button-four-suits-active.png";
    if (level == DifficultyLevelOneSuit) {
        normalIcon = "button-one-suit.png";
        activeIcon = "button-one-suit-active.png";
    } else if (level == DifficultyLevelTwoSuits) {
        normalIcon = "button-two-suits.png";
        activeIcon = "button-two-suits-active.png";
    }
    TButton* button = TButton::create();
    button->setDelegate(this);
    engine::Node* faces[2] = {blockBackground("popup-block-rounded-bg.png", size),
                              blockBackground("popup-block-rounded-bg-active.png", size)};
    const char* iconNames[2] = {normalIcon, activeIcon};
    for (int i = 0; i < 2; ++i) {
        engine::Node* titleBox =
            labelBox(label(title, "SegoeUI-Semibold.ttf", fontSize(45.0f), kLightText), 0.6f * inner);
        engine::Node* subtitleBox =
            labelBox(label(subtitle, "SegoeUI.ttf", fontSize(40.0f), kDarkText), 0.45f * inner);
        place(titleBox, engine::Vec2(0.0f, 1.0f), engine::Vec2(margin, size.height - pad), faces[i]);
        place(subtitleBox, engine::Vec2(0.0f, 0.0f), engine::Vec2(margin, pad), faces[i]);
        // The icon takes 0.72 of the padded height, 57.6 in a block 100 high, and its right edge
        // sits one margin in from the block's edge.
        place(BaseGameDialog::createImageOfHeight(iconNames[i], 0.8f * 0.9f * inner),
              engine::Vec2(1.0f, 0.5f), engine::Vec2(size.width - margin, size.height / 2.0f), faces[i]);
    }
    button->setContentSize(size);
    button->setIcons(faces[0], faces[1]);
    return button;
}

TButton* GameDialog::createButton(const char* normalImage, const char* activeImage) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    button->setIcons(TRcMgr::createSprite(normalImage), TRcMgr::createSprite(activeImage));
    return button;
}

// A null text counts as an empty one. Each face gets its own label from the shared string,
// differing in colour only.
TButton* GameDialog::createTextButton(const char* text) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    TString* caption = TString::create(text ? text : "");
    button->setIcons(label(caption, "SegoeUI.ttf", fontSize(40.0f), engine::Color4B(204, 0, 0, 255)),
                     label(caption, "SegoeUI.ttf", fontSize(40.0f), engine::Color4B(250, 150, 180, 255)));
    return button;
}

// A picture that cannot be loaded leaves its face null while the other one is still set.
TButton* GameDialog::createButtonWithScale(const char* normalImage, const char* activeImage, float scale) {
    TButton* button = TButton::create();
    button->setDelegate(this);
    engine::Sprite* normal = TRcMgr::createSprite(normalImage);
    engine::Sprite* active = TRcMgr::createSprite(activeImage);
    button->setIcons(normal ? TLayoutUtils::createWrapperNode(normal, scale) : nullptr,
                     active ? TLayoutUtils::createWrapperNode(active, scale) : nullptr);
    return button;
}

TButton* GameDialog::createButtonWithHeight(const char* normalImage, const char* activeImage, float height) {
    return createIconButtonOfHeight(normalImage, activeImage, height);
}

// The last match counts, and it need not be a whole parameter name: "a=1&id=42" gives "42" and
// "uid=7" gives "7". Without a match the first two characters are dropped, so "xyabc" gives "abc".
// The length check returns an empty string where substr would start past the end and throw, as for
// an empty link.
std::string GameDialog::linkParameter(const std::string& link) {
    const std::string::size_type found = link.rfind("id=");
    const std::string::size_type from = found == std::string::npos ? 2 : found + 3;
    return from < link.size() ? link.substr(from) : std::string();
}

// Each comparison also asks for a non-null button: before the layout the fields are null, and a
// null argument would otherwise match the first of them and start a replay.
void GameDialog::onButtonClick(TButton* button) {
    // Hiding may hand the last reference to the overlay's removal.
    retain();
    // Gives back the retain above when the method returns, whichever branch ran.
    TObjectAutoRelease protector(this);
    // Captures no pointer to the dialog, which may already be destroyed when the delay is over.
    auto later = [](int level, bool replay) {
        TScheduler::scheduleFunction([level, replay](float) { runNewMatchStep(level, replay); },
                                     kActionDelaySeconds);
    };
    if (button && button == _replayButton) {
        engine::log("Replay");
        hide();
        later(0, true);
    } else if (button && button == _easyButton) {
        engine::log("Start new game level 1");
        sendButtonEvent(kCategory, "Easy Mode");
        hide();
        later(1, false);
    } else if (button && button == _mediumButton) {
        engine::log("Start new game level 2");
        sendButtonEvent(kCategory, "Normal Mode");
        hide();
        later(2, false);
    } else if (button && button == _hardButton) {
        engine::log("Start new game level 3");
        sendButtonEvent(kCategory, "Hard Mode");
        hide();
        later(3, false);
    } else if (button && button == _solitaireButton) {
        launchSiblingApp();
    } else if (button && button == _statisticsButton) {
        engine::log("Show Statistics");
        sendButtonEvent(kCategory, "Statistics");
        hide();
        // The manager is fetched when the function runs, not at the click, and the hook ignores a
        // null one.
        TScheduler::scheduleFunction([](float) { GameDialogHooks::showStatisticsDialog(getActiveGameMgr()); },
                                     kActionDelaySeconds);
    } else if (button && button == _leaderboardButton) {
        engine::log("Show Leaderboard");
        sendButtonEvent(kCategory, "Leaderboard");
        // The menu is not hidden here, nor for achievements, the sibling app or quitting, so it is
        // still there when the player comes back.
        TGameKit::getInstance()->showLeaderboardView();
    } else if (button && button == _achievementButton) {
        engine::log("Show Achievement");
        sendButtonEvent(kCategory, "Achievement");
        TGameKit::getInstance()->showAchievementsView();
    } else if (button && button == _quitButton) {
        sendButtonEvent(kCategory, "Exit");
        confirmQuit();
    } else {
        BaseGameDialog::onButtonClick(button);
    }
}

// Without an app delegate the link and its parameter are empty, and the launch is still attempted
// with the package, name and store id.
void GameDialog::launchSiblingApp() {
    TAppDelegateBase* app = TAppDelegateBase::getInstance();
    const std::string link = app ? app->getSolitaireURL() : std::string();
    const std::string parameter = linkParameter(link);
    engine::log("solitaireFullURL=%s, newParam=%s", link.c_str(), parameter.c_str());
    UtilityHelper::getInstance()->launchAnotherApp(kSiblingPackageId, kSiblingAppName,
                                                   GameServiceIds::kSiblingStoreId, link, parameter);
}

void GameDialog::confirmQuit() {
    TAppDelegateBase* app = TAppDelegateBase::getInstance();
    if (!app) {
        return;
    }
    // Only the "OK" slot quits; a box closed or never shown answers another code.
    app->showSystemAlert(TString::create("Quit Confirmation"),
                         TString::create("Are you sure you want to quit?"), TString::create("OK"),
                         TArray::create(TString::create("Cancel")), [](int answer) {
                             if (answer != -1) {
                                 return;
                             }
                             // Looked up again because the answer may come long after the
                             // question. The callback captures nothing, so it works even if the
                             // menu has been closed by then.
                             if (TAppDelegateBase* current = TAppDelegateBase::getInstance()) {
                                 current->quitApp();
                             }
                         });
}

void GameDialog::showSeparators() {
    for (engine::Node* separator : _separators) {
        if (separator) {
            separator->setVisible(true);
        }
    }
}

// A miss returns false and leaves the separators as they were, so a caller that wants them back
// has to call showSeparators itself.
bool GameDialog::updateSeparatorsFor(const engine::Vec2& location) {
    struct Block {
        TButton* button;
        bool hide[3];
    };
    // Follows the column: separator 0 lies between replay and easy, 1 between hard and solitaire,
    // 2 below solitaire. The medium block touches no separator and is left out, so a touch on it
    // counts as a miss.
    const Block blocks[] = {
        {_replayButton, {true, false, false}},
        {_easyButton, {true, false, false}},
        {_hardButton, {false, true, false}},
        {_solitaireButton, {false, true, true}},
    };
    for (const Block& block : blocks) {
        if (block.button && TNodeUtils::nodeContainsPoint(block.button, location)) {
            // All three are set on a hit, not just the hidden ones, so a finger sliding from
            // replay to hard brings separator 0 back while 1 disappears.
            for (int i = 0; i < 3; ++i) {
                if (_separators[i]) {
                    _separators[i]->setVisible(!block.hide[i]);
                }
            }
            return true;
        }
    }
    return false;
}

// A touch on a listed block is claimed here and the base class does not see its start; other
// touches, the medium block's included, go to the base class.
bool GameDialog::onTouchBegan(engine::Touch* touch) {
    if (updateSeparatorsFor(touch->getLocation())) {
        return true;
    }
    return BaseGameDialog::onTouchBegan(touch);
}

bool GameDialog::onTouchMoved(engine::Touch* touch) {
    if (updateSeparatorsFor(touch->getLocation())) {
        return true;
    }
    // The finger has left the listed blocks, so separators hidden by an earlier move must come
    // back before the base class handles the touch.
    showSeparators();
    return BaseGameDialog::onTouchMoved(touch);
}

// Restores the separators wherever the finger lifts and, unlike the two handlers above, passes the
// touch on even when it is over a listed block.
bool GameDialog::onTouchEnded(engine::Touch* touch) {
    showSeparators();
    return BaseGameDialog::onTouchEnded(touch);
}

} // namespace vexlo
