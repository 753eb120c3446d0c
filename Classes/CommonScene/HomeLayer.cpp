/*
 * Builds a two-page home menu and turns its buttons into matches, links and sound changes.
 * HomeLayer holds the operations; its PagePanel child holds the pages, page 0 with the main
 * entries and page 1 with the levels. A page is filled when it is first activated, and its buttons
 * are told apart by tag. A click goes to onButtonClick(), which switches pages or sound at once or
 * plays a short press animation and then calls the chosen HomeLayer method. Matches are started
 * through the application's active game manager, so the game type has to be set first.
 */
#include "Classes/CommonScene/HomeLayer.h"

#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Classes/Utils/Utils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Actions/CallFunc.h"
#include "Engine/Scene/Actions/MoveTo.h"
#include "Engine/Scene/Actions/ScaleTo.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Quillkit/App/TAppDelegateBase.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TFlowLayoutView.h"
#include "Quillkit/Components/TLayoutUtils.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Quillkit/Model/TThemeMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vexlo {

namespace {

constexpr const char* kTitle = "Tresko";
constexpr const char* kFont = "SegoeUI.ttf";
constexpr const char* kBackgroundFrame = "home-bg-1.png";
constexpr const char* kFirstSoundFrame = "bg-snd-on.png";
constexpr float kTitleFontSize = 110.0f;
constexpr float kItemFontSize = 50.0f;
constexpr float kIconGap = 20.0f;
constexpr std::uint8_t kBackgroundOpacity = 128;
constexpr float kTitleX = 0.5f;
constexpr float kTitleY = 0.85f;
constexpr float kFirstItemY = 0.65f;
constexpr float kSoundScale = 1.3f;
constexpr float kPressScale = 1.1f;
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.03f;
constexpr float kSlideInSeconds = 0.3f;
constexpr TAlertPriority kAlertPriority = 10;
constexpr float kNetworkFontScale = 0.8f;
constexpr const char* kResumeMessage = "Resume your last play?";
constexpr const char* kNetworkMessage =
    "Remember:\n\n* Please sign in Game Center before joining this mode.\n* Once a competition begins, each "
    "time you clear a horizontal line, an incomplete line of blocks will be pushed from the bottom of your "
    "opponent's wall.\n* The winner is the one who keeps the wall available longer.\n\nGood luck!";

float scaled(float size) {
    // Cut to a whole number, not rounded: a scale factor of 0.75 turns 110 into 82.5 and then 82.
    return static_cast<float>(static_cast<int>(getScaleFactor() * size));
}

// 100 to 255: never dark against the backdrop.
std::uint8_t brightComponent() {
    return static_cast<std::uint8_t>(TRandom::next() % 156 + 100);
}

TAppDelegateBase* application() {
    return TAppDelegateBase::getInstance();
}

TGameMgr* activeGameMgr() {
    TAppDelegateBase* app = application();
    // Looked up anew on each call, so it follows the latest setActiveGameType(). Null without an
    // application or without a manager for that type.
    return app ? app->getGameMgr(GameTypeActive) : nullptr;
}

SavedGame* quickSaveMatch() {
    Settings* settings = Settings::getInstance();
    // Null means either no settings or no stored match; the callers treat both as nothing to
    // resume.
    return settings ? settings->getQuickSaveMatch() : nullptr;
}

// Settings of a main alert that only its buttons close.
TAlertSettings* buttonsOnlySettings() {
    TAlertSettings* settings = TMainAlert::getInstance()->createDefaultSettings();
    settings->setCloseMode(TAlertCloseModeButtonsOnly);
    settings->setPriority(kAlertPriority);
    return settings;
}

} // namespace

// HomeLayer --------------------------------------------------------------------------------------------

HomeLayer* HomeLayer::create() {
    return engine::initAutoreleased(new HomeLayer(), [](HomeLayer& layer) { return layer.init(); });
}

HomeLayer::~HomeLayer() {
    engine::log("HomeLayer is being deallocated...");
    // Gives back the reference taken in init().
    engine::releaseAndClear(_pagePanel);
}

bool HomeLayer::init() {
    // The base goes first because the panel copies this layer's content size while it is being
    // created.
    if (!TLayer::init()) {
        return false;
    }
    // Lets init() run again without leaving two panels or losing the reference to the old one.
    if (_pagePanel) {
        removeChild(_pagePanel, true);
        engine::releaseAndClear(_pagePanel);
    }
    _pagePanel = PagePanel::create(this);
    if (!_pagePanel) {
        return false;
    }
    // A reference of its own besides the one in the child list, so the member stays valid even if
    // the panel is removed as a child.
    _pagePanel->retain();
    addChild(_pagePanel);
    return true;
}

void HomeLayer::newClassicPlay() {
    // With nothing to resume there is no question to ask, and the level page opens directly.
    if (!quickSaveMatch()) {
        _pagePanel->showPageAt(1);
        return;
    }
    TThemeMgr::getInstance()->setupAlertForInfo();
    TAlertData* data = TAlertData::create(TString::create(kResumeMessage), 0);
    data->setButtons(Utils::createResumeNewPlayButtons());
    data->setSettings(buttonsOnlySettings());
    // The action captures this pointer, so the layer stays alive for as long as the alert keeps
    // the action.
    engine::RetainedPtr<HomeLayer> home(this);
    data->setAction([home](TAlertData*, TButton* button, TAlertState state) {
        // The action is called for other alert states too; acting only on the hidden one makes the
        // choice take effect once the alert has gone.
        if (state != TAlertStateHidden) {
            return;
        }
        if (button && button->getID() == kResumeButtonID) {
            home->continueLastSavedStage();
            return;
        }
        // An answer other than resume gives up the stored match before the level page opens, even
        // if no match is then started.
        if (Settings* settings = Settings::getInstance()) {
            settings->setQuickSaveMatch(nullptr);
        }
        if (PagePanel* panel = home->getPagePanel()) {
            panel->showPageAt(1);
        }
    });
    TMainAlert::getInstance()->showAlert(data);
}

void HomeLayer::continueLastSavedStage() {
    if (TAppDelegateBase* app = application()) {
        // Has to come before activeGameMgr(), which looks the manager up by the active type.
        app->setActiveGameType(GameTypeClassic);
    }
    if (TGameMgr* manager = activeGameMgr()) {
        // The new match may replace the quick-save it starts from.
        engine::RetainedPtr<SavedGame> saved(quickSaveMatch());
        // Without a stored match this passes null, the same argument that deals a new one.
        manager->newMatch(saved.get());
    }
}

void HomeLayer::newClassicPlayAtLevel(DifficultyLevel level) {
    if (TAppDelegateBase* app = application()) {
        app->setActiveGameType(GameTypeClassic);
    }
    if (TGameMgr* manager = activeGameMgr()) {
        // Set before newMatch(), so that the new match is dealt at this level.
        manager->setDifficultyLevel(level);
        manager->newMatch(nullptr);
    }
}

void HomeLayer::newClassicEasiestPlay() {
    newClassicPlayAtLevel(DifficultyLevelOneSuit);
}

void HomeLayer::newClassicEasyPlay() {
    newClassicPlayAtLevel(DifficultyLevelOneSuit);
}

void HomeLayer::newClassicMediumPlay() {
    newClassicPlayAtLevel(DifficultyLevelTwoSuits);
}

void HomeLayer::newClassicHardPlay() {
    newClassicPlayAtLevel(DifficultyLevelFourSuits);
}

void HomeLayer::newNetworkPlay() {
    TThemeMgr::getInstance()->setupAlertForImportantInfo();
    TAlertData* data = TAlertData::create(TString::create(kNetworkMessage), 0);
    data->setButtons(Utils::createStartButton());
    TAlertSettings* settings = buttonsOnlySettings();
    settings->setFontSize(settings->getFontSize() * kNetworkFontScale);
    data->setSettings(settings);
    data->setAction([](TAlertData*, TButton*, TAlertState state) {
        if (state != TAlertStateHidden) {
            return;
        }
        if (TAppDelegateBase* app = application()) {
            app->setActiveGameType(GameTypeNetwork);
        }
        if (TGameMgr* manager = activeGameMgr()) {
            manager->newMatch(nullptr);
        }
    });
    TMainAlert::getInstance()->showAlert(data);
}

void HomeLayer::openRateAppURL() {
    if (TAppDelegateBase* app = application()) {
        app->goRateApp();
    }
}

void HomeLayer::openMoreAppsURL() {
    if (TAppDelegateBase* app = application()) {
        app->goMoreApps();
    }
}

void HomeLayer::showLeaderboard() {
    TGameKit::getInstance()->showLeaderboardView();
}

void HomeLayer::switchSound() {
    TAudioMgr* audio = TAudioMgr::getInstance();
    const bool effects = audio->isSfxEnabled();
    const bool music = audio->isBgMusicEnabled();
    // Four presses go round the whole cycle: both on, music only, effects only, both off, and then
    // both on again. The two flags are the only state, so the cycle goes on from whatever the
    // audio manager holds.
    if (effects && music) {
        audio->setSfxEnabled(false);
    } else if (music) {
        audio->setBgMusicEnabled(false);
        audio->setSfxEnabled(true);
    } else if (effects) {
        audio->setSfxEnabled(false);
    } else {
        audio->setSfxEnabled(true);
        audio->setBgMusicEnabled(true);
    }
    // The flags are already changed here, and the panel reads them again to choose the picture.
    if (_pagePanel) {
        _pagePanel->updateSoundIcon();
    }
}

// HomeLayer::PagePanel ---------------------------------------------------------------------------------

HomeLayer::PagePanel* HomeLayer::PagePanel::create(HomeLayer* home) {
    return engine::initAutoreleased(new PagePanel(), [home](PagePanel& panel) { return panel.init(home); });
}

HomeLayer::PagePanel::~PagePanel() {
    _home = nullptr;
}

bool HomeLayer::PagePanel::init(HomeLayer* home) {
    if (!TPageView::init()) {
        return false;
    }
    _home = home;
    setAnchorPoint(engine::Vec2::ZERO);
    setPosition(engine::Vec2::ZERO);
    // Taken once; a null home gives an empty size.
    setContentSize(home ? home->getContentSize() : engine::Size::ZERO);
    // The delegate, the size and the page count are in place before showFirstPage(), because
    // activating page 0 already builds and lays out its items.
    setDelegate(this);
    setShowPageIndicator(false);
    // Pages change only through the buttons, not by dragging.
    setAllowScrollingNavigation(false);
    setPageScrollingDuration(0.0f);
    reservePages(2);
    showFirstPage();
    return true;
}

engine::SpriteFrame* HomeLayer::PagePanel::getSoundIcon() {
    TAudioMgr* audio = TAudioMgr::getInstance();
    const bool effects = audio->isSfxEnabled();
    const bool music = audio->isBgMusicEnabled();
    // Same four states as in switchSound(): both, music only, effects only, none. With music on
    // and effects off the first test fails and the second gives "bg-on.png".
    const char* name = effects && music ? "bg-snd-on.png"
                       : music          ? "bg-on.png"
                       : effects        ? "snd-on.png"
                                        : "snd-off.png";
    return TRcMgr::getSpriteFrame(name);
}

void HomeLayer::PagePanel::updateSoundIcon() {
    engine::SpriteFrame* frame = getSoundIcon();
    if (!frame) {
        ENGINE_ASSERT(false, "HomeLayer::PagePanel::updateSoundIcon() - No sound icon found.");
        return;
    }
    // Goes through the reserved pages, not just the visible one, so the other page does not show
    // an old state when it is opened.
    for (engine::Ref* object : *getPageNodes()) {
        auto* page = static_cast<engine::Node*>(object);
        // A page that has not been filled yet has no such child; the cast then gives null and the
        // page is passed over.
        if (auto* button = dynamic_cast<TButton*>(page->getChildByTag(kSoundTag))) {
            // A new sprite for each button, since one node cannot be the child of two parents.
            button->setIcon(engine::Sprite::createWithSpriteFrame(frame));
        }
    }
}

void HomeLayer::PagePanel::createPageItems(engine::Node* page, int index) {
    if (index != 0 && index != 1) {
        ENGINE_ASSERT(false, "HomeLayer::PagePanel::createPage(page) - Unknown page.");
        return;
    }
    createBackground(page);
    createTitle(page, kTitle);
    if (index == 0) {
        TAppDelegateBase* app = application();
        createItem(page, kClassicModeTag, "classic mode", nullptr);
        // Decided when the page is filled. layoutPageItems() looks items up by tag, so one that
        // was left out needs no other handling.
        if (quickSaveMatch()) {
            createItem(page, kSavedGameTag, "saved game", nullptr);
        }
        if (TGameKit::getInstance()->canShowLeaderboardView()) {
            createItem(page, kLeaderboardTag, "leaderboard", "leaderboard.png");
        }
        if (app && app->canGoMoreApps()) {
            createItem(page, kMoreAppsTag, "more apps", "more-apps.png");
        }
        if (app && app->canGoRateApp()) {
            createItem(page, kRateAppTag, "rate app", "rate-app.png");
        }
    } else {
        createItem(page, kEasiestTag, "tiny grid", nullptr);
        createItem(page, kEasyTag, "small grid", nullptr);
        createItem(page, kMediumTag, "medium  grid", nullptr);
        createItem(page, kHardTag, "big grid", nullptr);
    }
    // The first picture only gives the button something to show; updateSoundIcon() replaces it
    // during the layout that follows.
    createItem(page, kSoundTag, nullptr, kFirstSoundFrame);
    if (index == 1) {
        createItem(page, kBackTag, "back", nullptr);
    }
}

void HomeLayer::PagePanel::layoutPageItems(engine::Node* page, int index) {
    // Positions are fractions of the page size. An item that createPageItems() left out is skipped
    // and takes no space.
    const engine::Size size = page->getContentSize();
    if (engine::Node* title = page->getChildByTag(kTitleTag)) {
        title->setPosition(engine::Vec2(kTitleX * size.width, kTitleY * size.height));
    }
    const float x = 0.5f * size.width;
    // y grows upwards, so the list starts at 65 percent of the height and place() lowers it from
    // there.
    float y = kFirstItemY * size.height;
    // Places the item when the page has it and moves down by the factor times its height.
    auto place = [page, x, &y](int tag, float factor) -> engine::Node* {
        engine::Node* item = page->getChildByTag(tag);
        if (item) {
            item->setPosition(engine::Vec2(x, y));
            // The step depends on the item just placed: at y 650 with a height of 50 and a factor
            // of 1.2 the next item goes to 590.
            y -= factor * item->getContentSize().height;
        }
        return item;
    };
    if (index == 0) {
        engine::Node* classic = place(kClassicModeTag, 1.2f);
        place(kNetworkTag, 1.2f);
        // Keeps the gap before the next group when there is no saved game. The classic item has
        // moved y by 1.2 of its height and this adds 0.8, making 2.0: from 650 with a height of
        // 50, to 590 and then 550.
        if (!place(kSavedGameTag, 2.0f) && classic) {
            y -= 0.8f * classic->getContentSize().height;
        }
        place(kLeaderboardTag, 2.0f);
        place(kMoreAppsTag, 1.2f);
        place(kRateAppTag, 2.0f);
    } else if (index == 1) {
        for (int tag : {kEasiestTag, kEasyTag, kMediumTag, kHardTag, kBackTag}) {
            place(tag, 1.2f);
        }
    }
    // Has to run before the sound button is measured, because the real icon may differ in size
    // from the first one.
    updateSoundIcon();
    if (engine::Node* sound = page->getChildByTag(kSoundTag)) {
        const engine::Size soundSize = sound->getContentSize();
        sound->setScale(kSoundScale);
        // The content size does not include the scale, so it is multiplied in here. A 100 by 100
        // icon goes to (91, 78), close to the corner at the origin.
        sound->setPosition(
            engine::Vec2(kSoundScale * 0.7f * soundSize.width, kSoundScale * 0.6f * soundSize.height));
    }
}

engine::Node* HomeLayer::PagePanel::createBackground(engine::Node* page) {
    engine::Node* background =
        TNodeUtils::addNodeBgWithFrame(page, TRcMgr::getSpriteFrame(kBackgroundFrame), true, false);
    // A missing background frame is tolerated; the page then simply has none.
    if (background) {
        background->setTag(kBackgroundTag);
        background->setOpacity(kBackgroundOpacity);
    }
    return background;
}

engine::Node* HomeLayer::PagePanel::createTitle(engine::Node* page, const char* text) {
    engine::Node* title = engine::Node::create();
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setTag(kTitleTag);
    // The title is a node with one label per letter, so that letters can have different colours. x
    // is the running left edge and ends up as the total width.
    const float fontSize = scaled(kTitleFontSize);
    float x = 0.0f;
    float tallest = 0.0f;
    // Steps through the text byte by byte, so the title has to stay plain ASCII; a multi-byte
    // character would be cut apart. Null text gives an empty title.
    for (const char* letter = text ? text : ""; *letter; ++letter) {
        // Drawn into three variables because the order in which function arguments are evaluated
        // is not fixed.
        const std::uint8_t red = brightComponent();
        const std::uint8_t green = brightComponent();
        const std::uint8_t blue = brightComponent();
        engine::Label* label = TNodeUtils::createLabelWithTTF(
            TString::create(std::string(1, *letter)), kFont, fontSize, engine::Color4B(red, green, blue, 255),
            engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        if (!label) {
            // A letter without a label leaves no gap, as x does not move.
            continue;
        }
        const engine::Size letterSize = label->getContentSize();
        // Placed by its centre: letters 60 and 40 wide go to x 30 and 80, and the title becomes
        // 100 wide.
        label->setPosition(engine::Vec2(x + letterSize.width / 2.0f, letterSize.height / 2.0f));
        title->addChild(label);
        x += letterSize.width;
        tallest = std::max(tallest, letterSize.height);
    }
    // Set after the loop, when the width is known; the centre anchor needs it to centre the title
    // on its position.
    title->setContentSize(engine::Size(x, tallest));
    page->addChild(title);
    return title;
}

TButton* HomeLayer::PagePanel::createItem(engine::Node* page, int tag, const char* text,
                                          const char* iconName) {
    engine::Label* label = nullptr;
    if (text) {
        // Only the back item differs: orange and partly transparent.
        const engine::Color4B color =
            tag == kBackTag ? engine::Color4B(255, 127, 0, 150) : engine::Color4B(255, 255, 255, 255);
        label = TNodeUtils::createLabelWithTTF(TString::create(text), kFont, scaled(kItemFontSize), color,
                                               engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                               engine::TextVAlignment::TOP);
    }
    engine::Sprite* sprite = iconName ? TRcMgr::createSprite(iconName) : nullptr;
    // Either part may be absent. Text alone gives the label, a picture alone the sprite, and both
    // give a row with the picture first. If the picture cannot be loaded, the label still serves.
    engine::Node* icon = label;
    if (sprite && label) {
        icon = TLayoutUtils::createHorizontalView(LayoutAlignmentCenter, kIconGap * getScaleFactor(), sprite,
                                                  label);
    } else if (sprite) {
        icon = sprite;
    }
    TButton* button = TButton::create();
    button->setTag(tag);
    // Clicks come back to onButtonClick(), which knows the button by its tag alone, so tags must
    // differ within a page.
    button->setDelegate(this);
    button->setIcon(icon);
    page->addChild(button);
    return button;
}

void HomeLayer::PagePanel::executeItem(engine::Node* node, HomeLayer* target, Action action) {
    if (!node) {
        return;
    }
    // Read before the animation so that the button returns to its own scale, which need not be 1.
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    // The press may outlive the screen's removal from the scene.
    engine::RetainedPtr<HomeLayer> held(target);
    // The steps run one after the other: from scale 1 the button grows to 1.1 in 0.1 seconds,
    // returns in 0.03, and only then is the action called, about 0.13 seconds after the click.
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPressSeconds, kPressScale * scaleX, kPressScale * scaleY),
        engine::ScaleTo::create(kReleaseSeconds, scaleX, scaleY), engine::CallFunc::create([held, action] {
            // A null target or action still plays the animation but calls nothing.
            if (held && action) {
                (held.get()->*action)();
            }
        })));
}

void HomeLayer::PagePanel::animateItem(engine::Node* node) {
    if (!node) {
        return;
    }
    const engine::Vec2 position = node->getPosition();
    node->setPosition(engine::Vec2(getContentSize().width + node->getContentSize().width / 2.0f, position.y));
    node->runAction(engine::MoveTo::create(kSlideInSeconds, position));
}

void HomeLayer::PagePanel::onButtonClick(TButton* button) {
    if (!button) {
        return;
    }
    const int tag = button->getTag();
    // Sound and back are dealt with before the page is looked at, since the sound button is on
    // both pages. Neither waits for a press animation.
    if (tag == kSoundTag) {
        if (_home) {
            _home->switchSound();
        }
        return;
    }
    if (tag == kBackTag) {
        showPreviousPage();
        return;
    }
    // Stays null for a tag that does not belong to the active page, and the click then has no
    // effect.
    Action action = nullptr;
    const int page = getActivePageIndex();
    if (page == 0) {
        switch (tag) {
        case kClassicModeTag:
            // Only changes the page, so it returns without the press animation and without calling
            // the home layer.
            showPageAt(1);
            return;
        case kSavedGameTag:
            action = &HomeLayer::continueLastSavedStage;
            break;
        case kNetworkTag:
            action = &HomeLayer::newNetworkPlay;
            break;
        case kLeaderboardTag:
            action = &HomeLayer::showLeaderboard;
            break;
        case kMoreAppsTag:
            action = &HomeLayer::openMoreAppsURL;
            break;
        case kRateAppTag:
            action = &HomeLayer::openRateAppURL;
            break;
        default:
            break;
        }
    } else if (page == 1) {
        switch (tag) {
        case kEasiestTag:
            action = &HomeLayer::newClassicEasiestPlay;
            break;
        case kEasyTag:
            action = &HomeLayer::newClassicEasyPlay;
            break;
        case kMediumTag:
            action = &HomeLayer::newClassicMediumPlay;
            break;
        case kHardTag:
            action = &HomeLayer::newClassicHardPlay;
            break;
        default:
            break;
        }
    }
    if (action) {
        // The home layer's method runs after the animation, not within this call.
        executeItem(button, _home, action);
    }
}

void HomeLayer::PagePanel::onPageWillActivate(engine::Node* page, int32_t index) {
    if (!page) {
        return;
    }
    // Having no children marks a page that has not been built. Items are created on the first
    // activation only and kept from then on.
    if (page->getChildrenCount() == 0) {
        createPageItems(page, index);
        layoutPageItems(page, index);
        return;
    }
    // On later visits only the title is replaced, which gives its letters new random colours. The
    // old one goes first, so that the tag finds a single title.
    if (engine::Node* old = page->getChildByTag(kTitleTag)) {
        page->removeChild(old, true);
    }
    engine::Node* title = createTitle(page, kTitle);
    const engine::Size& size = page->getContentSize();
    // layoutPageItems() does not run on this path, so the new title is placed here with the same
    // fractions.
    title->setPosition(engine::Vec2(kTitleX * size.width, kTitleY * size.height));
}

} // namespace vexlo
