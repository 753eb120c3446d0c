/*
 * Checks the button sets made by Utils: their labels, identifiers, fonts, backgrounds and the
 * margins worked out from the label size. The ready-made sets are compared row by row with a
 * table, the general builders are called with backgrounds and layouts of the test's choosing, and
 * the extra actions are asked for with different game managers. Small helpers turn an array of
 * buttons into texts and identifiers, so a whole set is compared at once. The fixture installs a
 * resource manager with a fixed scale, on which the expected font size depends.
 */
#include "Classes/Utils/Utils.h"

#include "Classes/GameMgr/ClassicGameMgr.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Support/GameMgrDoubles.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/ScaledRcMgr.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color4B;
using vexlo::TArray;
using vexlo::TButton;
using vexlo::TString;
using vexlo::Utils;

// A scale with a fraction makes the cut to a whole font size visible: 35 x 1.5 is 52.5 and the
// label must have 52. With a scale of 2 there would be nothing to cut.
constexpr float kScale = 1.5f;

// Goes through the shared cache, which hands out one texture per image, so a sprite's texture can
// be compared by pointer.
engine::Texture2D* textureOf(const char* image) {
    return engine::TextureCache::getInstance()->addImage(image);
}

TButton* buttonAt(TArray* buttons, int index) {
    return dynamic_cast<TButton*>(buttons->getObjectAtIndex(index));
}

// The text of a button is its icon. The result is null when the icon is some other kind of node.
engine::Label* labelOf(TButton* button) {
    return dynamic_cast<engine::Label*>(button->getIcon());
}

// A null array gives an empty list, so a missing set shows up as a plain difference in the
// comparison. A button without a label gets a placeholder, which keeps the other texts in their
// places.
std::vector<std::string> textsOf(TArray* buttons) {
    std::vector<std::string> texts;
    for (int index = 0; buttons && index < buttons->count(); ++index) {
        engine::Label* label = labelOf(buttonAt(buttons, index));
        texts.push_back(label ? label->getString() : "<no label>");
    }
    return texts;
}

std::vector<int> identifiersOf(TArray* buttons) {
    std::vector<int> identifiers;
    for (int index = 0; buttons && index < buttons->count(); ++index) {
        identifiers.push_back(buttonAt(buttons, index)->getID());
    }
    return identifiers;
}

TArray* labels(std::initializer_list<const char*> texts) {
    TArray* array = TArray::create();
    for (const char* text : texts) {
        array->addObject(TString::create(text));
    }
    return array;
}

// A row button: margins of 0.3 of the label's height above and below, as much at the sides unless the
// button would be narrower than 2.5 times its height.
void expectRowButton(TButton* button, const std::string& context) {
    const engine::Size label = button->getIcon()->getContentSize();
    const engine::Size size = button->getContentSize();
    EXPECT_FLOAT_EQ(button->getMargin().top, 0.3f * label.height) << context;
    EXPECT_FLOAT_EQ(button->getMargin().bottom, 0.3f * label.height) << context;
    EXPECT_FLOAT_EQ(size.height, 1.6f * label.height) << context;
    // The width is a lower bound, because a long label passes 2.5 times the height with its normal
    // margins. The 0.01 allows for rounding in the division of the spare width.
    EXPECT_GE(size.width, 2.5f * size.height - 0.01f) << context;
    EXPECT_GE(button->getMargin().left, 0.3f * label.height - 0.01f) << context;
    EXPECT_FLOAT_EQ(button->getMargin().left, button->getMargin().right) << context;
}

class UtilsTest : public ::testing::Test {
protected:
    UtilsTest() : _rc(testing_support::ScaledRcMgr::install(kScale)) {}
    ~UtilsTest() override {
        // The buttons in the pool go first, while the resource manager they were built with is
        // still held.
        engine::AutoreleasePool::getCurrent().drain();
        _rc->release();
    }

    // Declared before _rc and therefore constructed before the resource manager is installed.
    // Members are destroyed in reverse, so the director is also still there while the destructor
    // body runs.
    testing_support::HeadlessDirector _director;
    testing_support::ScaledRcMgr* _rc;
};

TEST_F(UtilsTest, EverySetHasItsLabelsAndIdentifiersInTheStandardLook) {
    struct Case {
        const char* name;
        // The factories take no arguments, so a plain function pointer is enough to run them all
        // through one loop.
        TArray* (*factory)();
        std::vector<std::string> texts;
        std::vector<int> identifiers;
    };
    // Texts and identifiers are listed in button order. An identifier stands for the action and
    // not for the wording: "start" and "start now" are both 202, "quit" and "exit app" both 208.
    const Case cases[] = {
        {"ok", Utils::createOKButton, {"ok"}, {100}},
        {"yes/no", Utils::createYesNoButtons, {"yes", "no"}, {101, 102}},
        {"store", Utils::createGoAppStoreButton, {"go to store"}, {402}},
        {"update", Utils::createUpdateContinueButtons, {"update app", "continue"}, {400, 200}},
        {"resume/new", Utils::createResumeNewPlayButtons, {"resume", "new play"}, {205, 301}},
        {"submit/home", Utils::createSubmitGoHomeButtons, {"submit score", "go home"}, {212, 207}},
        {"home", Utils::createGoHomeButton, {"go home"}, {207}},
        {"submit", Utils::createSubmitButton, {"submit score"}, {212}},
        {"replay/home", Utils::createReplayGoHomeButtons, {"replay", "go home"}, {300, 207}},
        {"replay/submit/home",
         Utils::createReplaySubmitGoHomeButtons,
         {"replay", "submit score", "go home"},
         {300, 212, 207}},
        {"resume/quit", Utils::createResumeQuitButtons, {"resume", "quit"}, {205, 208}},
        {"resume/save/quit", Utils::createResumeSaveQuitButtons, {"resume", "save", "quit"}, {205, 209, 208}},
        {"resume/skip/quit", Utils::createResumeSkipQuitButtons, {"resume", "skip", "quit"}, {205, 211, 208}},
        {"resume/skip/save/quit",
         Utils::createResumeSkipSaveQuitButtons,
         {"resume", "skip", "save", "quit"},
         {205, 211, 209, 208}},
        {"back/quit", Utils::createGoBackQuitButtons, {"go back", "quit"}, {206, 208}},
        {"back/save/quit", Utils::createGoBackSaveQuitButtons, {"go back", "save", "quit"}, {206, 209, 208}},
        {"continue", Utils::createContinueButton, {"continue"}, {200}},
        {"start", Utils::createStartButton, {"start now"}, {202}},
        {"customize/start", Utils::createCustomizeStartButtons, {"customize shapes", "start"}, {305, 202}},
        {"random/start", Utils::createChangeStartButtons, {"random", "start now"}, {306, 202}},
        {"playstore/continue",
         Utils::createGoPlayStoreContinueButtons,
         {"go playstore", "continue"},
         {401, 200}},
        {"exit/cancel", Utils::createExitCancelButtons, {"exit app", "cancel"}, {208, 103}},
        {"next/ok", Utils::createNextOKButtons, {"next", "ok"}, {214, 100}},
        {"prev/ok", Utils::createPrevOKButtons, {"back", "ok"}, {215, 100}},
    };
    engine::Texture2D* normal = textureOf("button-bg-1.png");
    engine::Texture2D* pressed = textureOf("button-bg-2.png");
    // Without this check a missing image would give null here, and the texture comparisons below
    // would then pass for sprites that have no texture either.
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    for (const Case& c : cases) {
        TArray* buttons = c.factory();
        ASSERT_NE(buttons, nullptr) << c.name;
        EXPECT_EQ(buttons->getReferenceCount(), 1u) << c.name << ": autoreleased, held by no one else";
        EXPECT_EQ(textsOf(buttons), c.texts) << c.name;
        EXPECT_EQ(identifiersOf(buttons), c.identifiers) << c.name;
        for (int index = 0; index < buttons->count(); ++index) {
            TButton* button = buttonAt(buttons, index);
            const std::string context = std::string(c.name) + " #" + std::to_string(index);
            engine::Label* label = labelOf(button);
            ASSERT_NE(label, nullptr) << context;
            EXPECT_EQ(label->getFontName(), "SegoeUI.ttf") << context;
            EXPECT_FLOAT_EQ(label->getFontSize(), 52.0f) << context << ": int(35 x 1.5)";
            EXPECT_EQ(label->getTextColor(), Color4B(255, 255, 255, 255)) << context;
            // The cast is part of the test: a background that is not a sprite gives null and stops
            // at the assertion below.
            auto* background = dynamic_cast<engine::Sprite*>(button->getBg());
            auto* pressedBackground = dynamic_cast<engine::Sprite*>(button->getBgActive());
            ASSERT_NE(background, nullptr) << context;
            ASSERT_NE(pressedBackground, nullptr) << context;
            EXPECT_EQ(background->getTexture(), normal) << context;
            EXPECT_EQ(pressedBackground->getTexture(), pressed) << context;
            // The two states need a node each, even where their pictures would be alike.
            EXPECT_NE(background, pressedBackground);
            expectRowButton(button, context);
        }
    }
}

TEST_F(UtilsTest, TheBuildersTakeTheirBackgroundsAndLayout) {
    const Color4B red(200, 0, 0, 255);
    // A column: every button as wide as the widest, each with margins of its own height.
    TArray* column = Utils::createButtons(
        labels({"a", "a much longer label"}), {1, 2}, red,
        TArray::create(testing_support::sizedNode(10, 10), testing_support::sizedNode(10, 10), nullptr),
        TArray::create(testing_support::sizedNode(10, 10), testing_support::sizedNode(10, 10), nullptr),
        TString::create("SegoeUI-Semibold.ttf"), 30.0f, vexlo::ButtonSetLayoutVertical, 0.3f, 2.5f);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 2);
    TButton* narrow = buttonAt(column, 0);
    TButton* wide = buttonAt(column, 1);
    EXPECT_FLOAT_EQ(narrow->getContentSize().width, wide->getContentSize().width);
    // Makes sure that the labels really differ in width. Otherwise equal buttons could come from
    // equal labels and not from the column layout.
    EXPECT_GT(wide->getIcon()->getContentSize().width, 2.0f * narrow->getIcon()->getContentSize().width);
    // In a column only the width is shared. The margin above still follows from the button's own
    // label.
    EXPECT_FLOAT_EQ(wide->getMargin().top, 0.3f * wide->getIcon()->getContentSize().height);
    EXPECT_EQ(labelOf(narrow)->getFontName(), "SegoeUI-Semibold.ttf");
    EXPECT_EQ(labelOf(narrow)->getTextColor(), red);
    EXPECT_NE(narrow->getBgActive(), nullptr);

    // A row without pressed backgrounds: none on any button.
    engine::Node* background = testing_support::sizedNode(10, 10);
    // Layout, margin ratio and least width are left to their defaults, and expectRowButton below
    // shows that these give a row with 0.3 and 2.5.
    TArray* row = Utils::createButtons(labels({"one"}), {7}, red, TArray::create(background, nullptr),
                                       nullptr, TString::create("SegoeUI.ttf"), 30.0f);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 1);
    // The very node passed in becomes the background, not a copy of it.
    EXPECT_EQ(buttonAt(row, 0)->getBg(), background);
    EXPECT_EQ(buttonAt(row, 0)->getBgActive(), nullptr);
    EXPECT_EQ(buttonAt(row, 0)->getID(), 7);
    expectRowButton(buttonAt(row, 0), "row");

    // Colour backgrounds: plain colour areas (their pixels are drawn into textures of their own).
    const Color4B green(0, 150, 0, 255);
    const Color4B dark(0, 60, 0, 255);
    // One colour per button for each state. The pressed colour differs from the normal one, so the
    // two textures must differ as well.
    TArray* coloured = Utils::createButtons(labels({"go", "stop"}), {3, 4}, red, {green, green}, {dark, dark},
                                            TString::create("SegoeUI.ttf"), 30.0f);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(identifiersOf(coloured), (std::vector<int>{3, 4}));
    for (int index = 0; index < 2; ++index) {
        TButton* button = buttonAt(coloured, index);
        auto* normal = dynamic_cast<engine::Sprite*>(button->getBg());
        auto* pressed = dynamic_cast<engine::Sprite*>(button->getBgActive());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        EXPECT_NE(normal->getTexture(), pressed->getTexture());
        // Colours given by the caller must replace the standard picture, not be ignored in favour
        // of it.
        EXPECT_NE(normal->getTexture(), textureOf("button-bg-1.png"));
        expectRowButton(button, "coloured");
    }

    // Labels without identifiers to match are refused.
    testing_support::LogCapture log;
    // Two labels with one identifier give null and one log line, not a shorter set.
    EXPECT_EQ(Utils::createButtons(labels({"a", "b"}), {1}), nullptr);
    EXPECT_EQ(log.count("Assert failed: Utils::createButtons() - One identifier per label."), 1);
    // Comes after the log has been counted, so for null labels the test asks for a null result and
    // says nothing about the log.
    EXPECT_EQ(Utils::createButtons(nullptr, {}), nullptr);
}

TEST_F(UtilsTest, ExtraActionsOnlyForTheClassicGame) {
    testing_support::Journal journal;
    vexlo::ClassicGameMgr* classic = vexlo::ClassicGameMgr::create();
    ASSERT_NE(classic, nullptr);
    // Held by the test until the release at the end, as create leaves it to the pool.
    classic->retain();
    // Another manager under the classic game type is still not the classic game's.
    auto* network = new testing_support::FakeGameMgr(journal);
    // Has the same game type as the real classic manager, so a check of the type alone would
    // accept it. The class of the manager has to decide.
    network->init(vexlo::GameTypeClassic);

    TArray* buttons = Utils::createExtraActionsButtons(classic);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(textsOf(buttons), (std::vector<std::string>{"back", "help", "quit"}));
    // "back" carries 205 here, the identifier that "resume" has in the pause sets, and not the 206
    // of "go back".
    EXPECT_EQ(identifiersOf(buttons), (std::vector<int>{205, 213, 208}));
    for (int index = 0; index < buttons->count(); ++index) {
        expectRowButton(buttonAt(buttons, index), "extra #" + std::to_string(index));
    }

    // Both pointers are cast to the base class because the braces need a single element type. Null
    // is refused in the same way as a manager of the wrong class.
    for (vexlo::TGameMgr* other :
         {static_cast<vexlo::TGameMgr*>(network), static_cast<vexlo::TGameMgr*>(nullptr)}) {
        testing_support::LogCapture log;
        EXPECT_EQ(Utils::createExtraActionsButtons(other), nullptr);
        EXPECT_EQ(
            log.count("Assert failed: Utils::createExtraActionsButtons(gameMgr) - Unexpected game manager."),
            1)
            << log.joined();
    }
    // Balances the retain above, and the next line the new. The buttons are left to the drain in
    // the fixture.
    classic->release();
    network->release();
}

} // namespace
