/*
 * Drives the home screen with taps and frame steps and checks its pages, items, title, sound
 * button, alerts and drawing. A rig runs the screen in a scene, while test versions of the
 * platform delegate, the game services and the game manager record what a pressed item asks for.
 * The settings, audio, theme and resource managers are shared by the whole process, so the fixture
 * replaces them before each test and releases them once the rig is gone. Expected positions are
 * worked out from measured sizes and do not depend on a font's exact metrics. The last test runs
 * the game's own start-up and finds no home screen in it.
 */
#include "Classes/CommonScene/HomeLayer.h"

#include "Classes/CommonScene/GameAppDelegate.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/CardMoveList.h"
#include "Classes/GameModel/SavedGame.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/ApplicationInit.h"
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"
#include "Quillkit/App/TGameKit.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/THomeScene.h"
#include "Quillkit/Model/TAudioMgr.h"
#include "Quillkit/Model/TThemeMgr.h"
#include "Support/AlertTestRig.h"
#include "Support/AppDelegateDoubles.h"
#include "Support/FixedRandomSequence.h"
#include "Support/GLTestContext.h"
#include "Support/GameMgrDoubles.h"
#include "Support/LogCapture.h"
#include "Support/PixelMatchers.h"
#include "Support/RenderCapture.h"
#include "Support/ScaledRcMgr.h"
#include "Support/TemporaryFolder.h"
#include "Support/TemporaryStore.h"
#include "Support/TestAppDelegate.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;
using vexlo::HomeLayer;
using vexlo::TButton;
using Panel = vexlo::HomeLayer::PagePanel;

constexpr float kScale = 1.5f;

// The comparisons rely on the cache returning the same texture for the same file name, so equal
// pointers mean the same picture.
engine::Texture2D* textureOf(const char* image) {
    return engine::TextureCache::getInstance()->addImage(image);
}

// The text of an item: its label, on its own or beside the icon.
std::string itemText(const Node* item) {
    // A null item or one that is not a button gives a null pointer here and falls through to the
    // empty string, so callers need no check of their own.
    auto* button = dynamic_cast<const TButton*>(item);
    Node* icon = button ? button->getIcon() : nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(icon)) {
        return label->getString();
    }
    // An item with an icon keeps picture and label as children of one node, so the label is looked
    // for among them. Without an icon the loop runs over an empty list.
    for (Node* child : icon ? icon->getChildren() : std::vector<Node*>{}) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            return label->getString();
        }
    }
    return "";
}

// The texts of the page's menu items (every button but the sound button), from the top down.
std::vector<std::string> menuTexts(const Node* page) {
    std::vector<const Node*> items;
    for (Node* child : page->getChildren()) {
        if (dynamic_cast<TButton*>(child) && child->getTag() != HomeLayer::kSoundTag) {
            items.push_back(child);
        }
    }
    // Height grows upwards, so the larger y comes first. The stable sort keeps items at equal
    // height in the order in which they were added.
    std::stable_sort(items.begin(), items.end(),
                     [](const Node* a, const Node* b) { return a->getPosition().y > b->getPosition().y; });
    std::vector<std::string> texts;
    for (const Node* item : items) {
        texts.push_back(itemText(item));
    }
    return texts;
}

vexlo::SavedGame* smallMatch(int score) {
    // The areas have their piles but no cards. The tests only pass the record along and compare
    // its pointer, so it need not be a table that could be played.
    vexlo::SavedGame* record = vexlo::SavedGame::create();
    record->setScore(score);
    record->setElapsedTime(30.0f);
    record->setDifficultyLevel(vexlo::DifficultyLevelOneSuit);
    record->setStockCards(vexlo::AreaCards::create(vexlo::AreaTypeStock, 6));
    record->setFoundationCards(vexlo::AreaCards::create(vexlo::AreaTypeFoundation, 8));
    record->setTableAuxCards(vexlo::AreaCards::create(vexlo::AreaTypeTableau, 10));
    record->setMoveInfos(vexlo::CardMoveList::create());
    return record;
}

// The platform as the home screen sees it: store pages it can open, which it counts.
class HomeTestDelegate : public testing_support::TestAppDelegate {
public:
    // Both questions are answered with yes, and both items stand in every expected list of the
    // main page.
    bool canGoRateApp() override { return true; }
    void goRateApp() override { calls.push_back("rate"); }
    bool canGoMoreApps() override { return true; }
    void goMoreApps() override { calls.push_back("more apps"); }

    std::vector<std::string> calls;
};

// The game-services client, answering whether it can show the leaderboard and counting the requests.
class HomeGameKit : public vexlo::TGameKit {
public:
    static HomeGameKit* install() {
        // The old shared instance is released before the new one is made. The caller owns the
        // returned object, and HomePlatform releases it at the end.
        vexlo::TGameKit::getInstance()->release();
        auto* kit = new HomeGameKit();
        kit->init();
        return kit;
    }
    bool canShowLeaderboardView() override { return leaderboard; }
    void showLeaderboardView() override { ++leaderboardsShown; }

    // Set this before the home screen is shown, because the main page decides about its items when
    // it is built.
    bool leaderboard = true;
    int leaderboardsShown = 0;
};

// A manager that notes each new match: the level it is dealt at and whether it resumes a saved match.
class MatchRecordingGameMgr : public testing_support::FakeGameMgr {
public:
    explicit MatchRecordingGameMgr(testing_support::Journal& journal) : FakeGameMgr(journal) {}

    void newMatch(vexlo::TSavedGame* saved) override {
        // Writes down, for example, "level 2 new" or "level 1 saved". The base method is not
        // called, so no match really begins and the home scene stays in place for the next press.
        matches.push_back("level " + std::to_string(getDifficultyLevel()) + (saved ? " saved" : " new"));
        lastSaved = saved;
    }

    std::vector<std::string> matches;
    // Not retained; the tests use it only to compare its address with the record they made.
    vexlo::TSavedGame* lastSaved = nullptr;
};

// What the rig's scene and alerts rely on, released after them: the test's platform delegate (the
// current application from the moment it is made), the game-services stand-in and the managers.
struct HomePlatform {
    HomeTestDelegate* delegate = nullptr;
    HomeGameKit* kit = nullptr;
    testing_support::ScaledRcMgr* rc = nullptr;

    ~HomePlatform() {
        // Lets pending objects go first, since some may still refer to the managers released
        // below.
        engine::AutoreleasePool::getCurrent().drain();
        if (delegate) {
            // Catches what is logged while the delegate goes, to keep it out of the test output.
            testing_support::LogCapture farewell;
            delegate->release();
        }
        if (kit) {
            kit->release();
        }
        vexlo::TAudioMgr::getInstance()->release();
        if (rc) {
            rc->release();
        }
        testing_support::dropThemeSingleton();
        testing_support::dropSettingsSingleton();
        // A second drain for objects that the releases above have themselves put into the pool.
        engine::AutoreleasePool::getCurrent().drain();
    }
};

// A running scene with input and alerts, the game's settings on a store of their own, a resource scale
// of 1.5, a fresh audio manager, the test's platform delegate with a classic game manager, and the
// game-services stand-in. The home screen goes into a home scene that the rig runs.
class HomeLayerTest : public ::testing::Test {
protected:
    // The members, the rig among them, are complete before this body runs. It swaps the shared
    // managers afterwards, and no home screen exists until a test calls showHome().
    HomeLayerTest() {
        testing_support::dropThemeSingleton();
        testing_support::dropSettingsSingleton();
        // Reads from the temporary store, so each test starts without a quick-save and with both
        // kinds of sound on.
        vexlo::Settings::initSharedInstance();
        _platform.rc = testing_support::ScaledRcMgr::install(kScale);
        vexlo::TAudioMgr::getInstance()->release();
        vexlo::TAudioMgr::initSharedInstance();
        _kit = _platform.kit = HomeGameKit::install();
        _delegate = _platform.delegate = new HomeTestDelegate();
        _delegate->init();
        _delegate->initRenderingConfig();
        _classic = new MatchRecordingGameMgr(_journal);
        _classic->init(vexlo::GameTypeClassic);
        _delegate->setGameMgr(vexlo::GameTypeClassic, _classic);
        // From here on the delegate's table holds the only reference. The pointer kept in the
        // fixture is borrowed and must not be released again.
        _classic->release();
    }

    vexlo::Settings* settings() const { return vexlo::Settings::getInstance(); }

    // A new home screen in a running home scene.
    HomeLayer* showHome() {
        HomeLayer* home = HomeLayer::create();
        EXPECT_NE(home, nullptr);
        // Replacing the scene also lets the former home screen go, so pointers into an earlier one
        // must not be used after this. The step of zero time gives the director a frame to make
        // the change.
        engine::Director::getInstance()->replaceScene(vexlo::THomeScene::create(home));
        _rig.step(0.0f);
        return home;
    }

    // A tap in the middle of the node, and time for the button's click.
    void press(const Node* node) {
        // The point is given in the node's own space, where the origin is its bottom-left corner,
        // so half the size is its middle whatever its anchor or scale.
        const engine::Size& size = node->getContentSize();
        const Vec2 at = node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
        testing_support::ViewTestRig::tap(0, at.x, at.y);
        // Long enough for the click but not for the growing animation, so this suits buttons that
        // act at once. Items that animate first need pressAndWait().
        _rig.step(0.002f);
    }
    // A press on an item, and time for its animation and action.
    void pressAndWait(const Node* node) {
        press(node);
        // The first step covers most of the animation. The second finishes it and leaves time for
        // the action that follows it.
        _rig.step(0.1f);
        _rig.step(0.1f);
    }

    // The order of these members matters, because they are destroyed in reverse: the rig with its
    // scene goes first, then the managers in _platform, then the journal and last the store.
    // Placed below the rig, _platform would release managers that the scene still uses.
    testing_support::TemporaryStore _store;
    testing_support::Journal _journal;
    HomePlatform _platform;
    testing_support::AlertTestRig _rig;
    HomeGameKit* _kit = nullptr;
    HomeTestDelegate* _delegate = nullptr;
    MatchRecordingGameMgr* _classic = nullptr; // held by the delegate's table
};

TEST_F(HomeLayerTest, TheMainPageShowsTheItemsItsConditionsAllow) {
    struct Case {
        const char* name;
        bool quickSave;
        bool leaderboard;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no saved match", false, true, {"classic mode", "leaderboard", "more apps", "rate app"}},
        {"a saved match", true, true, {"classic mode", "saved game", "leaderboard", "more apps", "rate app"}},
        {"no leaderboard", false, false, {"classic mode", "more apps", "rate app"}},
    };
    for (const Case& c : cases) {
        // The quick-save and the leaderboard answer are set before showHome(), because the page
        // reads them while it is being built.
        settings()->setQuickSaveMatch(c.quickSave ? smallMatch(321) : nullptr);
        _kit->leaderboard = c.leaderboard;
        HomeLayer* home = showHome();
        Panel* panel = home->getPagePanel();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(panel->getParent(), home);
        EXPECT_EQ(panel->getContentSize(), home->getContentSize());
        EXPECT_EQ(panel->getPageCount(), 2);
        EXPECT_EQ(panel->getActivePageIndex(), 0);
        EXPECT_EQ(panel->getPageAt(1)->getChildrenCount(), 0u) << c.name << ": the second page waits";
        Node* page = panel->getPageAt(0);
        const float w = page->getContentSize().width;
        const float h = page->getContentSize().height;
        EXPECT_EQ(page->getContentSize(), home->getContentSize());
        EXPECT_EQ(menuTexts(page), c.texts) << c.name;

        Node* classic = page->getChildByTag(HomeLayer::kClassicModeTag);
        ASSERT_NE(classic, nullptr);
        EXPECT_EQ(classic->getPosition(), Vec2(0.5f * w, 0.65f * h)) << c.name;
        const float classicHeight = classic->getContentSize().height;
        // Picks whichever item comes directly below "classic mode": the saved game if there is
        // one, otherwise the leaderboard, and without that "more apps".
        Node* next = page->getChildByTag(c.quickSave ? HomeLayer::kSavedGameTag : HomeLayer::kLeaderboardTag);
        if (!c.leaderboard) {
            next = page->getChildByTag(HomeLayer::kMoreAppsTag);
        }
        ASSERT_NE(next, nullptr) << c.name;
        // Items of one group lie 1.2 heights apart, and a new group starts 0.8 of a height lower
        // still. For an item 50 high, the saved game is 60 below "classic mode", but a leaderboard
        // in its place is 100 below.
        const float gap = c.quickSave ? 1.2f : 1.2f + 0.8f;
        EXPECT_FLOAT_EQ(next->getPosition().y, 0.65f * h - gap * classicHeight) << c.name;
        EXPECT_FLOAT_EQ(next->getPosition().x, 0.5f * w);
        if (c.quickSave) {
            Node* leaderboard = page->getChildByTag(HomeLayer::kLeaderboardTag);
            // The leaderboard opens a new group after the saved game, so the distance is again 1.2
            // + 0.8 = 2 heights, here of the saved-game item.
            EXPECT_FLOAT_EQ(leaderboard->getPosition().y,
                            next->getPosition().y - 2.0f * next->getContentSize().height);
        }
        if (Node* more = page->getChildByTag(HomeLayer::kMoreAppsTag)) {
            Node* rate = page->getChildByTag(HomeLayer::kRateAppTag);
            ASSERT_NE(rate, nullptr);
            EXPECT_FLOAT_EQ(rate->getPosition().y,
                            more->getPosition().y - 1.2f * more->getContentSize().height);
        }
        // The icons beside the texts.
        auto* rate = static_cast<TButton*>(page->getChildByTag(HomeLayer::kRateAppTag));
        ASSERT_EQ(rate->getIcon()->getChildrenCount(), 2u) << "the icon beside the text";
        auto* rateIcon = dynamic_cast<engine::Sprite*>(rate->getIcon()->getChildren().front());
        ASSERT_NE(rateIcon, nullptr);
        EXPECT_EQ(rateIcon->getTexture(), textureOf("rate-app.png"));

        // Texts in white at int(50 x 1.5).
        auto* label = dynamic_cast<engine::Label*>(static_cast<TButton*>(classic)->getIcon());
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), 75.0f);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));

        // The half-transparent backdrop across the page, behind everything.
        auto* background = dynamic_cast<engine::Sprite*>(page->getChildByTag(HomeLayer::kBackgroundTag));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getTexture(), textureOf("home-bg-1.png"));
        EXPECT_EQ(background->getOpacity(), 128);
        // The first child is drawn first, so everything else on the page lies over the backdrop.
        EXPECT_EQ(page->getChildren().front(), background);
        EXPECT_NEAR(background->getBoundingBox().size.width, w, 0.01f);
        EXPECT_NEAR(background->getBoundingBox().size.height, h, 0.01f);

        // The sound button, enlarged, in the bottom-left corner.
        Node* sound = page->getChildByTag(HomeLayer::kSoundTag);
        ASSERT_NE(sound, nullptr);
        EXPECT_FLOAT_EQ(sound->getScale(), 1.3f);
        const engine::Size soundSize = sound->getContentSize();
        // The position is that of the button's middle. Enlarged by 1.3, half its width is 0.65 of
        // the original and the middle lies at 0.91, which leaves a margin of 0.26 widths. In
        // height, 0.78 - 0.65 leaves 0.13.
        EXPECT_EQ(sound->getPosition(), Vec2(1.3f * 0.7f * soundSize.width, 1.3f * 0.6f * soundSize.height));
    }
}

TEST_F(HomeLayerTest, TheTitleIsOneBrightLetterPerByteAndComesBackInNewColours) {
    // The four values repeat. The first letter draws 0, 155 and 156 and becomes 100, 255, 100; the
    // second draws 311, 0 and 155 and becomes 255, 100, 255, since 311 modulo 156 is 155.
    testing_support::FixedRandomSequence random({0, 155, 156, 311});
    HomeLayer* home = showHome();
    Panel* panel = home->getPagePanel();
    Node* page = panel->getPageAt(0);
    const engine::Size pageSize = page->getContentSize();
    Node* title = page->getChildByTag(HomeLayer::kTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(title->getPosition(), Vec2(0.5f * pageSize.width, 0.85f * pageSize.height));
    ASSERT_EQ(title->getChildrenCount(), 6u);
    const std::string name = "Tresko";
    // The draws run red, green, blue, each taken modulo 156 and raised by 100.
    const engine::Color4B expected[] = {{100, 255, 100, 255}, {255, 100, 255, 255}, {100, 255, 100, 255}};
    // Runs along the title as the sum of the widths so far. With widths of 40 and 30, the letters'
    // middles lie at 20 and 55 and the title is 70 wide.
    float x = 0.0f;
    float tallest = 0.0f;
    for (std::size_t index = 0; index < 6; ++index) {
        auto* letter = dynamic_cast<engine::Label*>(title->getChildren()[index]);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getString(), name.substr(index, 1));
        EXPECT_EQ(letter->getFontName(), "SegoeUI.ttf");
        EXPECT_FLOAT_EQ(letter->getFontSize(), 165.0f) << "int(110 x 1.5)";
        if (index < 3) {
            EXPECT_EQ(letter->getTextColor(), expected[index]) << index;
        }
        const engine::Size size = letter->getContentSize();
        EXPECT_FLOAT_EQ(letter->getPosition().x, x + size.width / 2.0f);
        // Each letter's middle is at half its own height, so all of them stand on the same bottom
        // line, and the tallest sets the title's height.
        EXPECT_FLOAT_EQ(letter->getPosition().y, size.height / 2.0f);
        x += size.width;
        tallest = std::max(tallest, size.height);
    }
    EXPECT_FLOAT_EQ(title->getContentSize().width, x);
    EXPECT_FLOAT_EQ(title->getContentSize().height, tallest);
    // Six letters with three colour draws each make 18. Every new title adds another 18, which
    // gives the 36 and 54 further down.
    EXPECT_EQ(random.drawn(), 18u);

    // "classic mode" opens the sizes at once; "back" returns to the same items under a new title.
    std::vector<Node*> items(page->getChildren().begin(), page->getChildren().end());
    items.erase(std::remove(items.begin(), items.end(), title), items.end());
    // Keeps the old title alive after the page drops it. Otherwise its parent could not be read
    // below, and a new title might get the same address and look like the old one.
    title->retain();
    press(page->getChildByTag(HomeLayer::kClassicModeTag));
    EXPECT_EQ(panel->getActivePageIndex(), 1);
    Node* sizes = panel->getPageAt(1);
    EXPECT_EQ(menuTexts(sizes),
              (std::vector<std::string>{"tiny grid", "small grid", "medium  grid", "big grid", "back"}));
    auto* back = static_cast<TButton*>(sizes->getChildByTag(HomeLayer::kBackTag));
    auto* backLabel = dynamic_cast<engine::Label*>(back->getIcon());
    ASSERT_NE(backLabel, nullptr);
    EXPECT_EQ(backLabel->getTextColor(), engine::Color4B(255, 127, 0, 150));
    const engine::Size sizesSize = sizes->getContentSize();
    float y = 0.65f * sizesSize.height;
    // The tags in the order of the items from the top down, the four sizes and then "back". Each
    // item moves the next one down by 1.2 times its own height.
    for (int tag : {11, 12, 13, 14, 42}) {
        Node* item = sizes->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_FLOAT_EQ(item->getPosition().y, y) << tag;
        EXPECT_FLOAT_EQ(item->getPosition().x, 0.5f * sizesSize.width) << tag;
        y -= 1.2f * item->getContentSize().height;
    }
    // The sizes page got a title of its own when it was first shown.
    EXPECT_EQ(random.drawn(), 36u);

    press(back);
    EXPECT_EQ(panel->getActivePageIndex(), 0);
    Node* renewed = page->getChildByTag(HomeLayer::kTitleTag);
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, title);
    EXPECT_EQ(title->getParent(), nullptr) << "the old title is gone";
    title->release();
    EXPECT_EQ(renewed->getPosition(), Vec2(0.5f * pageSize.width, 0.85f * pageSize.height));
    EXPECT_EQ(random.drawn(), 54u) << "new colours";
    // Takes the children again without the new title and compares the pointers, so items that were
    // rebuilt or reordered would fail, not only missing ones.
    std::vector<Node*> after(page->getChildren().begin(), page->getChildren().end());
    after.erase(std::remove(after.begin(), after.end(), renewed), after.end());
    EXPECT_EQ(after, items) << "the same items";

    // Coming back to the sizes renews only their title too.
    Node* sizesTitle = sizes->getChildByTag(HomeLayer::kTitleTag);
    sizesTitle->retain();
    const std::size_t sizesChildren = sizes->getChildrenCount();
    // The page already has its items, so showing it again must swap the title without adding a
    // child.
    panel->showPageAt(1);
    EXPECT_EQ(sizes->getChildrenCount(), sizesChildren);
    EXPECT_NE(sizes->getChildByTag(HomeLayer::kTitleTag), sizesTitle);
    EXPECT_EQ(sizesTitle->getParent(), nullptr);
    sizesTitle->release();
}

TEST_F(HomeLayerTest, TheSoundButtonCyclesThroughTheFourCombinations) {
    vexlo::TAudioMgr* audio = vexlo::TAudioMgr::getInstance();
    ASSERT_TRUE(audio->isSfxEnabled() && audio->isBgMusicEnabled());
    HomeLayer* home = showHome();
    Panel* panel = home->getPagePanel();
    // The second page is filled only when it is first shown. Visiting it and going back gives both
    // pages a sound button, so one press can be checked on each.
    panel->showPageAt(1);
    panel->showPageAt(0);
    struct Step {
        const char* icon;
        bool effects;
        bool music;
    };
    // Starting with both on, the presses lead to music only, effects only, neither, and both
    // again, so the fourth ends where the first began.
    const Step steps[] = {
        {"bg-on.png", false, true},
        {"snd-on.png", true, false},
        {"snd-off.png", false, false},
        {"bg-snd-on.png", true, true},
    };
    // An icon that is not a sprite gives null, which matches none of the expected textures.
    auto iconOf = [panel](int page) {
        auto* button = static_cast<TButton*>(panel->getPageAt(page)->getChildByTag(HomeLayer::kSoundTag));
        auto* sprite = dynamic_cast<engine::Sprite*>(button->getIcon());
        return sprite ? sprite->getTexture() : nullptr;
    };
    EXPECT_EQ(iconOf(0), textureOf("bg-snd-on.png"));
    for (const Step& step : steps) {
        press(panel->getPageAt(0)->getChildByTag(HomeLayer::kSoundTag));
        EXPECT_EQ(iconOf(0), textureOf(step.icon)) << step.icon;
        EXPECT_EQ(iconOf(1), textureOf(step.icon)) << step.icon << " on the second page";
        EXPECT_EQ(audio->isSfxEnabled(), step.effects) << step.icon;
        EXPECT_EQ(audio->isBgMusicEnabled(), step.music) << step.icon;
        // The settings store the opposite sense, "off", so each flag is the negation of the audio
        // manager's.
        EXPECT_EQ(settings()->isSoundOff(), !step.effects) << step.icon;
        EXPECT_EQ(settings()->isBgMusicOff(), !step.music) << step.icon;
    }
    // From the second page as well.
    press(panel->getPageAt(1)->getChildByTag(HomeLayer::kSoundTag));
    // The loop ended with both on, so this fifth press repeats the first step of the cycle:
    // effects off, music still on.
    EXPECT_FALSE(audio->isSfxEnabled());
    EXPECT_TRUE(audio->isBgMusicEnabled());
}

TEST_F(HomeLayerTest, APressGrowsTheItemThenRunsItsAction) {
    HomeLayer* home = showHome();
    Node* page = home->getPagePanel()->getPageAt(0);
    Node* leaderboard = page->getChildByTag(HomeLayer::kLeaderboardTag);
    ASSERT_NE(leaderboard, nullptr);
    const engine::Size& size = leaderboard->getContentSize();
    const Vec2 at = leaderboard->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
    // Taps without press(), because its step of 0.002 seconds would shift the times at which the
    // scale is checked.
    testing_support::ViewTestRig::tap(0, at.x, at.y);
    _rig.step(0.001f); // the button's click
    _rig.step(0.1f);
    // After a tenth of a second the item is at its largest, about a tenth bigger, and its action
    // must not have run yet.
    EXPECT_NEAR(leaderboard->getScale(), 1.1f, 0.005f);
    EXPECT_EQ(_kit->leaderboardsShown, 0);
    _rig.step(0.03f);
    _rig.step(0.005f);
    EXPECT_FLOAT_EQ(leaderboard->getScale(), 1.0f);
    // One more frame without any time passing. By its end the action must have run, with the item
    // back at its normal size.
    _rig.step(0.0f);
    EXPECT_EQ(_kit->leaderboardsShown, 1);

    pressAndWait(page->getChildByTag(HomeLayer::kMoreAppsTag));
    pressAndWait(page->getChildByTag(HomeLayer::kRateAppTag));
    EXPECT_EQ(_delegate->calls, (std::vector<std::string>{"more apps", "rate"}));
}

TEST_F(HomeLayerTest, TheSizesStartMatchesAtTheirLevels) {
    // The first two sizes both start at level 1, so the four items cover only three levels.
    const std::pair<int, const char*> cases[] = {
        {HomeLayer::kEasiestTag, "level 1 new"},
        {HomeLayer::kEasyTag, "level 1 new"},
        {HomeLayer::kMediumTag, "level 2 new"},
        {HomeLayer::kHardTag, "level 3 new"},
    };
    HomeLayer* home = showHome();
    Panel* panel = home->getPagePanel();
    panel->showPageAt(1);
    for (const auto& [tag, match] : cases) {
        // Starts from another game type, so that the classic type found afterwards must have been
        // set by the press.
        _delegate->setActiveGameType(vexlo::GameTypeNetwork);
        _classic->matches.clear();
        pressAndWait(panel->getPageAt(1)->getChildByTag(tag));
        EXPECT_EQ(_classic->matches, std::vector<std::string>{match}) << tag;
        EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeClassic) << tag;
    }

    // "saved game" resumes the quick-saved match.
    vexlo::SavedGame* saved = smallMatch(400);
    settings()->setQuickSaveMatch(saved);
    home = showHome();
    _classic->matches.clear();
    pressAndWait(home->getPagePanel()->getPageAt(0)->getChildByTag(HomeLayer::kSavedGameTag));
    ASSERT_EQ(_classic->matches.size(), 1u);
    // The manager receives the very object that the settings hold, not a copy.
    EXPECT_EQ(_classic->lastSaved, saved);
}

TEST_F(HomeLayerTest, TheResumeAlertOffersTheSavedMatchOrANewOne) {
    // The two ids are those of the alert's buttons, 205 for resuming and 301 for a new play. Each
    // round makes its own quick-save and home screen.
    for (int answer : {205, 301}) {
        vexlo::SavedGame* saved = smallMatch(400);
        settings()->setQuickSaveMatch(saved);
        HomeLayer* home = showHome();
        _classic->matches.clear();
        _delegate->setActiveGameType(vexlo::GameTypeNetwork);
        home->newClassicPlay();
        vexlo::TAlertData* alert = _rig.mainAlert()->getCurrentAlert();
        ASSERT_NE(alert, nullptr);
        auto* message = dynamic_cast<vexlo::TString*>(alert->getMsg());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getStdString(), "Resume your last play?");
        vexlo::TArray* buttons = alert->getButtons();
        ASSERT_NE(buttons, nullptr);
        ASSERT_EQ(buttons->count(), 2);
        auto* resume = static_cast<TButton*>(buttons->getObjectAtIndex(0));
        auto* fresh = static_cast<TButton*>(buttons->getObjectAtIndex(1));
        EXPECT_EQ(itemText(resume), "resume");
        EXPECT_EQ(resume->getID(), 205);
        EXPECT_EQ(itemText(fresh), "new play");
        EXPECT_EQ(fresh->getID(), 301);
        EXPECT_EQ(alert->getSettings()->getCloseMode(), vexlo::TAlertCloseModeButtonsOnly);
        EXPECT_EQ(alert->getSettings()->getPriority(), 10);
        // Gives the alert time to finish appearing before it is tapped.
        _rig.step(0.5f);

        // A tap outside does not close it.
        testing_support::ViewTestRig::tap(0, 5.0f, 5.0f);
        _rig.step(0.5f);
        EXPECT_EQ(_rig.mainAlert()->getCurrentAlert(), alert);

        TButton* chosen = answer == 205 ? resume : fresh;
        // The button's position is measured in its parent's space, so the parent has to convert
        // it.
        const Vec2 at = chosen->getParent()->convertToWorldSpace(chosen->getPosition());
        testing_support::ViewTestRig::tap(0, at.x, at.y);
        _rig.step(0.5f);
        _rig.step(0.5f);
        if (answer == 205) {
            EXPECT_EQ(_classic->matches, std::vector<std::string>{"level 1 saved"});
            EXPECT_EQ(_classic->lastSaved, saved);
            EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeClassic);
            // Resuming from here leaves the quick-save in the settings; only the other answer
            // removes it.
            EXPECT_EQ(settings()->getQuickSaveMatch(), saved);
        } else {
            EXPECT_TRUE(_classic->matches.empty());
            EXPECT_EQ(settings()->getQuickSaveMatch(), nullptr);
            // Reads the store again from what was written, so that the next check sees the saved
            // state and not values still held in memory.
            _store.reload();
            EXPECT_EQ(vexlo::SavedGame::load(vexlo::Settings::kQuickSaveMatchKey), nullptr)
                << "the stored quick-save is gone";
            EXPECT_EQ(home->getPagePanel()->getActivePageIndex(), 1);
        }
    }

    // Without a quick-save the sizes show at once.
    HomeLayer* home = showHome();
    // The last round answered with 301 and so removed the quick-save. That is why nothing has to
    // be cleared here.
    home->newClassicPlay();
    EXPECT_EQ(_rig.mainAlert()->getCurrentAlert(), nullptr);
    EXPECT_EQ(home->getPagePanel()->getActivePageIndex(), 1);
}

TEST_F(HomeLayerTest, TheNetworkAlertStartsANetworkMatchWhereThereIsAManager) {
    testing_support::Journal journal;
    auto* network = new MatchRecordingGameMgr(journal);
    network->init(vexlo::GameTypeNetwork);
    // The first round has no manager in the delegate's table for network games; the second uses
    // the same object after it is registered.
    for (bool registered : {false, true}) {
        if (registered) {
            _delegate->setGameMgr(vexlo::GameTypeNetwork, network);
        }
        HomeLayer* home = showHome();
        // Read from the alert's own defaults, so the check is that this alert's text is a fifth
        // smaller, whatever the default size is.
        const float defaultFontSize = _rig.mainAlert()->createDefaultSettings()->getFontSize();
        home->newNetworkPlay();
        vexlo::TAlertData* alert = _rig.mainAlert()->getCurrentAlert();
        ASSERT_NE(alert, nullptr);
        auto* message = dynamic_cast<vexlo::TString*>(alert->getMsg());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(
            message->getStdString(),
            "Remember:\n\n* Please sign in Game Center before joining this mode.\n* Once a competition "
            "begins, each time you clear a horizontal line, an incomplete line of blocks will be pushed "
            "from the bottom of your opponent's wall.\n* The winner is the one who keeps the wall "
            "available longer.\n\nGood luck!");
        ASSERT_EQ(alert->getButtons()->count(), 1);
        auto* start = static_cast<TButton*>(alert->getButtons()->getObjectAtIndex(0));
        EXPECT_EQ(itemText(start), "start now");
        EXPECT_EQ(start->getID(), 202);
        EXPECT_FLOAT_EQ(alert->getSettings()->getFontSize(), defaultFontSize * 0.8f);
        EXPECT_EQ(alert->getSettings()->getPriority(), 10);
        EXPECT_EQ(alert->getSettings()->getCloseMode(), vexlo::TAlertCloseModeButtonsOnly);
        _rig.step(0.5f);
        const Vec2 at = start->getParent()->convertToWorldSpace(start->getPosition());
        testing_support::ViewTestRig::tap(0, at.x, at.y);
        _rig.step(0.5f);
        _rig.step(0.5f);
        // The game type changes in both rounds, even where no manager is there to start a match.
        EXPECT_EQ(_delegate->getActiveGameType(), vexlo::GameTypeNetwork);
        EXPECT_EQ(network->matches,
                  registered ? std::vector<std::string>{"level 1 new"} : std::vector<std::string>{});
        EXPECT_TRUE(_classic->matches.empty());
    }
    // Gives up the test's own reference. The delegate's table keeps the manager that was
    // registered in the second round.
    network->release();
}

TEST_F(HomeLayerTest, UnknownPagesAndAMissingSoundImageAreReported) {
    HomeLayer* home = showHome();
    Panel* panel = home->getPagePanel();
    {
        testing_support::LogCapture log;
        Node* page = Node::create();
        // The panel has the pages 0 and 1, so 2 is the first unknown index. It is reported in the
        // log, nothing is added to the page, and the test goes on.
        panel->createPageItems(page, 2);
        EXPECT_EQ(page->getChildrenCount(), 0u);
        EXPECT_EQ(log.count("Assert failed: HomeLayer::PagePanel::createPage(page) - Unknown page."), 1)
            << log.joined();
    }
    {
        Node* sound = panel->getPageAt(0)->getChildByTag(HomeLayer::kSoundTag);
        Node* icon = static_cast<TButton*>(sound)->getIcon();
        testing_support::TemporaryFolder empty;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> saved = files->getSearchPaths();
        // With an empty folder as the only search path the sound image cannot be found. The old
        // paths come back right after the call, because the rest of the test needs its files
        // again.
        files->setSearchPaths({empty.path()});
        testing_support::LogCapture log;
        panel->updateSoundIcon();
        files->setSearchPaths(saved);
        EXPECT_EQ(log.count("Assert failed: HomeLayer::PagePanel::updateSoundIcon() - No sound icon found."),
                  1)
            << log.joined();
        EXPECT_EQ(static_cast<TButton*>(sound)->getIcon(), icon) << "the icon stays";
    }

    // Sliding an item in from beyond the right edge.
    Node* item = panel->getPageAt(0)->getChildByTag(HomeLayer::kClassicModeTag);
    const Vec2 placed = item->getPosition();
    // The item's middle starts half its width beyond the panel, so its left edge just touches the
    // right border and none of it shows.
    panel->animateItem(item);
    EXPECT_FLOAT_EQ(item->getPosition().x,
                    panel->getContentSize().width + item->getContentSize().width / 2.0f);
    EXPECT_FLOAT_EQ(item->getPosition().y, placed.y);
    // Checked on the way, where the item must be inside the panel but still to the right of its
    // place.
    _rig.step(0.15f);
    EXPECT_LT(item->getPosition().x, panel->getContentSize().width);
    EXPECT_GT(item->getPosition().x, placed.x);
    _rig.step(0.15f);
    _rig.step(0.0f);
    // Compared exactly: after 0.3 seconds the slide must end on the original position and not
    // merely near it.
    EXPECT_EQ(item->getPosition(), placed);
}

// The home screen as a player sees it, drawn offscreen.
TEST_F(HomeLayerTest, TheHomeScreenOnScreen) {
    REQUIRE_GL_CONTEXT();
    HomeLayer* home = showHome();
    const engine::Size size = home->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // The black, opaque background matters for the colour check below, where the half-transparent
    // backdrop is mixed with it.
    testing_support::RenderCapture capture(home, width, height, engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    const char* folder = std::getenv("QUILLKIT_DATA_DIR");
    // An unset or empty variable means the current directory. The folder is made if needed, since
    // saving the picture is itself checked.
    const std::filesystem::path directory(folder && *folder ? folder : ".");
    std::filesystem::create_directories(directory);
    const std::string path = (directory / "home-screen.png").string();
    EXPECT_TRUE(capture.image().saveToFile(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());

    // Away from the items, the backdrop at half opacity over black reads about half its own colour.
    engine::Image backdrop;
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(
        engine::FileUtils::getInstance()->fullPathForFilename("home-bg-1.png"));
    ASSERT_TRUE(backdrop.initWithImageData(bytes.data(), bytes.size()));
    // Points as parts of the screen, measured from the bottom-left. The image's rows count from
    // the top, hence 1 - y: a point at height 0.3 reads the row at 0.7 of the image.
    for (const Vec2 fraction : {Vec2(0.9f, 0.3f), Vec2(0.05f, 0.6f), Vec2(0.5f, 0.75f), Vec2(0.9f, 0.05f)}) {
        const engine::Color4B source =
            backdrop.getPixel(static_cast<int>(fraction.x * backdrop.getWidth()),
                              static_cast<int>((1.0f - fraction.y) * backdrop.getHeight()));
        const engine::Color4B drawn =
            capture.at(static_cast<int>(fraction.x * width), static_cast<int>(fraction.y * height));
        // An opacity of 128 out of 255 over black halves each channel, so 200 becomes about 100.
        // The tolerance of 12 allows for rounding and for the scaling of the picture.
        const engine::Color4B half(source.r / 2, source.g / 2, source.b / 2, 255);
        EXPECT_THAT(drawn, testing_support::NearColor(half, 12)) << fraction.x << "," << fraction.y;
    }

    // The sound button in the bottom-left corner: drawn there, over the backdrop.
    Node* sound = home->getPagePanel()->getPageAt(0)->getChildByTag(HomeLayer::kSoundTag);
    const engine::Rect box = sound->getBoundingBox();
    EXPECT_LT(box.getMaxX(), 0.25f * size.width);
    EXPECT_LT(box.getMaxY(), 0.2f * size.height);
    EXPECT_GT(box.getMinX(), 0.0f);
    EXPECT_GT(box.getMinY(), 0.0f);
    int bright = 0;
    for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); x += 2) {
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); y += 2) {
            const engine::Color4B pixel = capture.at(x, y);
            // The backdrop is drawn at half opacity over black and cannot exceed about 128 a
            // channel, or 384 in sum. A sum above 450 can therefore come only from the button.
            // Every second pixel in each direction is sampled.
            bright += pixel.r + pixel.g + pixel.b > 450 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 10) << "the icon shows";

    // The sizes page, drawn in the same place once shown.
    home->getPagePanel()->showPageAt(1);
    // A second capture is needed, because the first was taken while the main page was showing.
    testing_support::RenderCapture sizes(home, width, height, engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    const std::string sizesPath = (directory / "home-screen-sizes.png").string();
    EXPECT_TRUE(sizes.image().saveToFile(sizesPath)) << sizesPath;
    std::printf("screenshot: %s\n", sizesPath.c_str());
    Node* tiny = home->getPagePanel()->getPageAt(1)->getChildByTag(HomeLayer::kEasiestTag);
    // Converted to world space, because the item's place within its page says nothing about
    // whether the panel has brought that page into view.
    const Vec2 tinyCentre = tiny->convertToWorldSpace(
        Vec2(tiny->getContentSize().width / 2.0f, tiny->getContentSize().height / 2.0f));
    EXPECT_GT(tinyCentre.x, 0.0f);
    EXPECT_LT(tinyCentre.x, size.width) << "the page is in view";
}

// The game itself: its start-up builds no home screen and has no home scene.
TEST(HomeLayerInGameTest, TheRunningGameNeverBuildsIt) {
    testing_support::TemporaryStore store;
    testing_support::HeadlessDirector director{engine::Size(720.0f, 1280.0f)};
    // The start-up makes its own singletons; those that other tests left go first.
    vexlo::TSceneMgr::getInstance()->release();
    vexlo::TAudioMgr::getInstance()->release();
    vexlo::TInputMgr::getInstance()->release();
    vexlo::TRcMgr::getInstance()->release();
    {
        testing_support::LogCapture quiet; // the bridge reports the Java classes it finds missing
        vexlo::TNativeService::getInstance()->release();
    }
    testing_support::dropThemeSingleton();
    testing_support::dropSettingsSingleton();
    engine::JavaEnv* env = nullptr;
    engine::JavaVirtualMachine::getInstance()->attachCurrentThread(&env);
    {
        // The captures in these blocks are there to keep the start-up's log lines out of the test
        // output; nothing is read from them.
        testing_support::LogCapture log;
        engine_application_init(env);
    }
    vexlo::TAppDelegateBase* delegate = vexlo::TAppDelegateBase::getInstance();
    ASSERT_NE(delegate, nullptr);
    {
        testing_support::LogCapture log;
        delegate->initGLContextAttrs();
        ASSERT_TRUE(delegate->applicationDidFinishLaunching());
        // The first step puts the loading scene in place, the second passes the preload delay, and
        // the last gives the rest of the start-up a further second.
        director.step(0.0f);
        director.step(vexlo::TAppDelegateBase::kPreloadDelaySeconds + 0.01f);
        director.step(1.0f);
    }
    EXPECT_EQ(delegate->getHomeScene(), nullptr);
    // Declared as a std::function because the lambda calls itself and needs a named type for that.
    // It captures its own variable by reference and walks the whole tree below a node, stopping at
    // the first home layer.
    std::function<bool(const Node*)> holdsHome = [&holdsHome](const Node* node) {
        if (dynamic_cast<const HomeLayer*>(node)) {
            return true;
        }
        for (const Node* child : node->getChildren()) {
            if (holdsHome(child)) {
                return true;
            }
        }
        return false;
    };
    engine::Scene* running = director.director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(holdsHome(running));
    // The singletons go first and the delegate after them. The pool is drained last, while the
    // store and the director, both locals of this test, still exist.
    testing_support::GameAppDelegateDouble::releaseSingletons();
    delegate->release();
    engine::AutoreleasePool::getCurrent().drain();
}

} // namespace
