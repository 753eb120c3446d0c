/*
 * Checks the layout, button handling and ownership of TSimpleDialog through a small subclass that
 * reports a fixed preferred size. Each test builds its dialog with a factory that hooks the
 * dialog's action to a log of strings, then either calls one layout method directly or runs the
 * whole layout() and show() path. Buttons and content are nodes of known size, so the expected
 * positions follow by arithmetic from the panel sizes. Dialogs are autoreleased, so a test that
 * steps the rig must hold its own reference to whatever it reads afterwards.
 */
#include "Quillkit/Components/TSimpleDialog.h"

#include "Quillkit/Components/TButton.h"
#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::sizedNode;
using testing_support::ViewTestRig;
using vexlo::TButton;
using vexlo::TDialog;
using vexlo::TDialogState;
using vexlo::TSimpleDialog;

using Log = std::vector<std::string>;

// A simple dialog that wants the given size and, when it has one, puts its centre content in when the
// centre panel is laid out.
class TestSimpleDialog : public TSimpleDialog {
public:
    // The dialog comes back autoreleased and the caller owns nothing. The action keeps the raw log
    // pointer, so the log must outlive the last call of the action.
    static TestSimpleDialog* create(const engine::Size& preferred, Log* log) {
        auto* dialog = new TestSimpleDialog(preferred);
        dialog->init();
        dialog->autorelease();
        // One log serves both kinds of call: with a button it gets "click " and the ID, with a
        // null button it gets the bare number of the state. That lets a test check clicks and
        // state changes in a single sequence.
        dialog->setAction([log](TDialog*, TButton* button, TDialogState state) {
            log->push_back(button ? "click " + std::to_string(button->getID()) : std::to_string(state));
        });
        return dialog;
    }

    engine::Size getPreferredSize() const override { return _preferred; }
    // With both flags false the panel keeps the whole available space when the content is smaller,
    // and alignment 0 puts the content in the middle. Without content the panel is left as it is.
    void layoutCenterPanel() override {
        if (centreContent) {
            setCenterPanelContent(centreContent, false, false, 0);
        }
    }

    engine::Node* centreContent = nullptr; // not retained: the test keeps it alive

private:
    explicit TestSimpleDialog(const engine::Size& preferred) : _preferred(preferred) {}

    engine::Size _preferred;
};

class TSimpleDialogTest : public ::testing::Test {
protected:
    TSimpleDialog* dialogOfSize(float width, float height) {
        return TestSimpleDialog::create(engine::Size(width, height), &_states);
    }
    // The button gets its size from the icon alone; the top panel's expected heights and the tap
    // points depend on that.
    static TButton* buttonOfSize(float width, float height) {
        TButton* button = TButton::create();
        button->setIcon(sizedNode(width, height));
        return button;
    }

    ViewTestRig _rig;
    // Shared by all dialogs of one test. It starts empty each time, because gtest builds a new
    // fixture for every test.
    Log _states;
};

TEST_F(TSimpleDialogTest, ThePanelsAreChildrenInTheOrderTopCentreBottom) {
    TSimpleDialog* dialog = dialogOfSize(600, 400);
    // An assertion that stops the test, since the lines below index the children.
    ASSERT_EQ(dialog->getChildrenCount(), 3u);
    EXPECT_EQ(dialog->getChildren()[0], dialog->getTopPanel());
    EXPECT_EQ(dialog->getChildren()[1], dialog->getCenterPanel());
    EXPECT_EQ(dialog->getChildren()[2], dialog->getBottomPanel());
    EXPECT_EQ(dialog->getCloseMode(), vexlo::TDialogCloseModeDefault) << "the dialog's defaults";
    EXPECT_EQ(dialog->getAvailableSize(), engine::Size(720, 1280));
}

TEST_F(TSimpleDialogTest, TheTopPanelFitsItsTallerNodeWithPaddingAndPlacesBoth) {
    TSimpleDialog* bare = dialogOfSize(600, 400);
    bare->layoutTopPanel();
    // With neither title nor close button only the padding is left, 40 in height, while the width
    // is the preferred one.
    EXPECT_EQ(bare->getTopPanel()->getContentSize(), engine::Size(600, 40));

    TSimpleDialog* dialog = dialogOfSize(600, 400);
    engine::Node* title = sizedNode(200, 30);
    TButton* close = buttonOfSize(50, 40);
    dialog->setTitleNode(title);
    dialog->setCloseButton(close);
    EXPECT_EQ(title->getParent(), nullptr) << "the subclass adds them";
    dialog->getTopPanel()->addChild(title);
    dialog->getTopPanel()->addChild(close);
    dialog->layoutTopPanel();
    // The taller node is the 40 high button, not the 30 high title: 40 + 40 of padding = 80, and
    // both nodes are centred at half of that.
    EXPECT_EQ(dialog->getTopPanel()->getContentSize(), engine::Size(600, 80));
    EXPECT_EQ(title->getPosition(), engine::Vec2(300, 40));
    EXPECT_EQ(title->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The button is placed by its centre: 600 − 50 / 2 − 5 leaves a gap of 5 at the right edge.
    EXPECT_EQ(close->getPosition(), engine::Vec2(570, 40));
    EXPECT_EQ(close->getDelegate(), dialog);

    // Nodes elsewhere count for the height but keep their positions.
    TSimpleDialog* elsewhere = dialogOfSize(600, 400);
    engine::Node* loose = sizedNode(10, 60);
    loose->setPosition(5, 5);
    elsewhere->setTitleNode(loose);
    elsewhere->layoutTopPanel();
    // The loose node is 60 high, so 60 + 40 = 100, although it was never added to the panel.
    EXPECT_EQ(elsewhere->getTopPanel()->getContentSize(), engine::Size(600, 100));
    EXPECT_EQ(loose->getPosition(), engine::Vec2(5, 5));
}

TEST_F(TSimpleDialogTest, CentreContentIsFittedIntoTheAvailableSpace) {
    // Shrink lets the panel close in on smaller content, and grow lets it exceed the available
    // space. Where larger content may not grow the panel, it is scaled evenly by the tighter
    // ratio: 400 × 300 into 300 × 200 gives min(300 / 400, 200 / 300) = 2 / 3.
    struct Case {
        const char* name;
        engine::Size content;
        bool shrink;
        bool grow;
        engine::Size panel;
        float scale;
    };
    // The preferred size is the available centre size while the top and bottom panels are empty.
    const std::vector<Case> cases = {
        {"smaller, shrink", {100, 100}, true, false, {100, 100}, 1.0f},
        {"smaller, no shrink", {100, 100}, false, false, {300, 200}, 1.0f},
        {"wider only", {400, 150}, true, true, {300, 200}, 0.75f},
        {"larger, grow", {400, 300}, false, true, {400, 300}, 1.0f},
        {"larger, no grow", {400, 300}, false, false, {300, 200}, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, because fitting the content can resize the panel.
        TSimpleDialog* dialog = dialogOfSize(300, 200);
        engine::Node* old = sizedNode(5, 5);
        dialog->getCenterPanel()->addChild(old);
        engine::Node* content = sizedNode(c.content.width, c.content.height);
        dialog->setCenterPanelContent(content, c.shrink, c.grow, 0);
        EXPECT_EQ(old->getParent(), nullptr) << "the content is alone in the panel";
        EXPECT_EQ(content->getParent(), dialog->getCenterPanel());
        EXPECT_EQ(dialog->getCenterPanel()->getContentSize(), c.panel);
        EXPECT_FLOAT_EQ(content->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(content->getScaleY(), c.scale);
        EXPECT_EQ(content->getPosition(), engine::Vec2(c.panel.width / 2, c.panel.height / 2));
    }
}

TEST_F(TSimpleDialogTest, NullCentreContentIsAContractViolationThatChangesNothing) {
    TSimpleDialog* dialog = dialogOfSize(300, 200);
    engine::Node* kept = sizedNode(5, 5);
    dialog->getCenterPanel()->addChild(kept);
    // Must exist before the call below, so that the assertion message lands in it.
    testing_support::LogCapture capture;
    dialog->setCenterPanelContent(nullptr, true, true, 0);
    EXPECT_EQ(capture.lines().at(0), "Assert failed: TSimpleDialog::setCenterPanelContent() - Null content.");
    // The old child still being there shows that the null check comes before the panel is emptied.
    EXPECT_EQ(kept->getParent(), dialog->getCenterPanel());
}

TEST_F(TSimpleDialogTest, TheVerticalAlignmentPutsTheContentAtTheTopCentreOrBottom) {
    struct Case {
        int alignment;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    // The anchor moves together with the position, so the content touches the panel's edge instead
    // of straddling it: at the top, anchor y 1 sits at y 200, the full height of the panel.
    const std::vector<Case> cases = {
        {3, {0.5f, 1.0f}, {150, 200}},
        {0, {0.5f, 0.5f}, {150, 100}},
        {-1, {0.5f, 0.0f}, {150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        TSimpleDialog* dialog = dialogOfSize(300, 200);
        engine::Node* content = sizedNode(100, 50);
        dialog->setCenterPanelContent(content, false, false, c.alignment);
        EXPECT_EQ(content->getAnchorPoint(), c.anchor);
        EXPECT_EQ(content->getPosition(), c.position);
    }
}

TEST_F(TSimpleDialogTest, LayoutStacksThePanelsAndTheDialogTakesTheirSize) {
    auto* dialog = TestSimpleDialog::create(engine::Size(600, 400), &_states);
    // Starts at 1 × 1, so that the size checked below can only come from the layout.
    engine::Node* bg = sizedNode(1, 1);
    dialog->setBg(bg);
    TButton* close = buttonOfSize(50, 40);
    dialog->setCloseButton(close);
    dialog->getTopPanel()->addChild(close);
    engine::Node* content = sizedNode(200, 100);
    dialog->centreContent = content;

    dialog->layout();
    // The centre gets what the top panel leaves of the preferred height: 400 − 80.
    EXPECT_EQ(dialog->getCenterPanel()->getContentSize(), engine::Size(600, 320));
    EXPECT_EQ(dialog->getContentSize(), engine::Size(600, 400));
    EXPECT_EQ(bg->getContentSize(), engine::Size(600, 400));
    // Heights add up from below: the empty bottom panel takes none, the centre covers 0 to 320
    // with its middle at 160, and the top covers 320 to 400 with its middle at 360.
    EXPECT_EQ(dialog->getTopPanel()->getPosition(), engine::Vec2(300, 360));
    EXPECT_EQ(dialog->getCenterPanel()->getPosition(), engine::Vec2(300, 160));
    EXPECT_EQ(dialog->getTopPanel()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(TSimpleDialogTest, TheCloseButtonCancelsWhateverTheCloseModeAndOtherButtonsGoToTheAction) {
    auto* dialog = TestSimpleDialog::create(engine::Size(600, 400), &_states);
    TButton* close = buttonOfSize(50, 40);
    close->setID(1);
    dialog->setCloseButton(close);
    dialog->getTopPanel()->addChild(close);
    TButton* ok = buttonOfSize(100, 40);
    ok->setID(2);
    dialog->getBottomPanel()->addChild(ok);
    // Registering is what this test does for the ordinary button and not for the close button,
    // which is handed over through setCloseButton() instead.
    dialog->registerButton(ok);
    dialog->layout();
    dialog->retain(); // the overlay lets go of it once it is hidden
    dialog->show();
    _rig.step(0.01f);

    // The overlay is 720 × 1280 and the dialog 600 × 400 in its middle.
    engine::Vec2 okAt = ok->convertToWorldSpace(engine::Vec2(50, 20));
    ViewTestRig::tap(0, okAt.x, okAt.y);
    _rig.step(0.01f);
    // States 3 and 2 come from showing the dialog, and the click follows without any further
    // state, so this button does not close it.
    EXPECT_EQ(_states, (Log{"3", "2", "click 2"}));

    engine::Vec2 closeAt = close->convertToWorldSpace(engine::Vec2(25, 20));
    // The dialog's left edge is at (720 − 600) / 2 = 60, and the button's centre lies 570 to the
    // right of it.
    EXPECT_NEAR(closeAt.x, 60 + 570, 0.01f);
    ViewTestRig::tap(0, closeAt.x, closeAt.y);
    _rig.step(0.01f);
    _rig.step(0.01f);
    EXPECT_EQ(_states, (Log{"3", "2", "click 2", "1", "0"})) << "no click for the close button";
    EXPECT_TRUE(dialog->isCancelled());
    dialog->release();
}

TEST_F(TSimpleDialogTest, ReplacedTitleAndCloseButtonLeaveTheirParents) {
    TSimpleDialog* dialog = dialogOfSize(600, 400);
    engine::Node* title = sizedNode(10, 10);
    TButton* close = buttonOfSize(10, 10);
    dialog->setTitleNode(title);
    dialog->setCloseButton(close);
    dialog->getTopPanel()->addChild(title);
    dialog->getTopPanel()->addChild(close);

    dialog->setTitleNode(title); // the same: nothing
    EXPECT_EQ(title->getParent(), dialog->getTopPanel());
    // Null counts as a replacement: the former node is taken out of the panel, and the former
    // close button also loses its delegate.
    dialog->setTitleNode(nullptr);
    dialog->setCloseButton(nullptr);
    EXPECT_EQ(title->getParent(), nullptr);
    EXPECT_EQ(close->getParent(), nullptr);
    EXPECT_EQ(close->getDelegate(), nullptr);
}

TEST_F(TSimpleDialogTest, ADestroyedDialogLetsGoOfItsCentreContent) {
    engine::Node* content = sizedNode(10, 10);
    // Without this reference the content could be gone after the step, and the check of its parent
    // would read a freed node.
    content->retain();
    TSimpleDialog* dialog = dialogOfSize(300, 200);
    dialog->setCenterPanelContent(content, false, false, 0);
    EXPECT_EQ(content->getParent(), dialog->getCenterPanel());
    _rig.step(0.0f); // drains the dialog's only reference
    EXPECT_EQ(content->getParent(), nullptr);
    content->release();
}

} // namespace
