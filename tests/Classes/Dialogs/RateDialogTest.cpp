/*
 * Checks the rating dialog's texts, icon and button places, and what each way of closing it does
 * to the rated flag, the utility calls and the manager's journal. openRating leaves the dialog
 * owned by the overlay alone, so a test that reads it after closing must retain it first, and the
 * test for OK does without that on purpose. Taps are aimed at a node's centre in world
 * coordinates, and a short rig.step lets their effects run. One test stacks this dialog on the
 * game complete dialog to see which of the two an outside tap closes.
 */
#include "Classes/Dialogs/RateDialog.h"

#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

// Half the content size is the centre in the node's own space. The conversion then applies the
// position and scale of the node and its parents, which gives the point a touch must hit.
Vec2 centreOf(const engine::Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

// Every label text under the node, depth first.
void collectTexts(const engine::Node* node, std::vector<std::string>& texts) {
    // A node's own text goes in before those of its children, so the list follows the order of the
    // tree and a changed child order changes the result.
    if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        texts.push_back(label->getString());
    }
    for (engine::Node* child : node->getChildren()) {
        collectTexts(child, texts);
    }
}

class RateDialogTest : public ::testing::Test {
protected:
    // Shown and held by the overlay alone, as the manager leaves it.
    RateDialog* openRating() {
        // create leaves one reference with the autorelease pool. Draining the pool after show
        // drops it, so from here on the pointer is good only while the dialog stays on the overlay
        // or the caller retains it.
        RateDialog* dialog = RateDialog::create();
        dialog->layout();
        dialog->show();
        rig.step(0.0f);
        engine::AutoreleasePool::getCurrent().drain();
        return dialog;
    }
    static void tapOn(const engine::Node* node) {
        const Vec2 at = centreOf(node);
        DialogTestRig::tap(0, at.x, at.y);
    }
    // Compares addresses among the overlay's direct children and does not look deeper.
    bool onOverlay(const engine::Node* dialog) const {
        for (engine::Node* child : DialogTestRig::overlay()->getChildren()) {
            if (child == dialog) {
                return true;
            }
        }
        return false;
    }

    DialogTestRig rig;
};

TEST_F(RateDialogTest, TheDialogShowsItsTextsAndTheExitIcon) {
    RateDialog* dialog = openRating();
    std::vector<std::string> texts;
    collectTexts(dialog->getCenterPanel(), texts);
    // Each button's text turns up twice, so two buttons give four entries. The comparison is
    // exact, so any further label in the centre panel would fail it, and the title is not part of
    // that panel.
    EXPECT_EQ(texts, (std::vector<std::string>{"Please give us 5 stars", "rating as a gift!", "Later",
                                               "Later", "OK", "OK"}));
    EXPECT_EQ(static_cast<engine::Label*>(dialog->getTitleNode())->getString(), "  ");
    engine::Node* icon = dialog->getCloseButton()->getIcon();
    // The asserts stop the test here, before a missing icon or sprite would be dereferenced below.
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    auto* exit = dynamic_cast<engine::Sprite*>(icon->getChildren().at(0));
    ASSERT_NE(exit, nullptr);
    // The frames are compared by their original pixel size, not by identity.
    EXPECT_EQ(exit->getSpriteFrame()->getOriginalSizeInPixels(),
              TRcMgr::getSpriteFrame("popup-icon-exit2.png")->getOriginalSizeInPixels());
    // 0.8 × the frame's close button, itself 0.8 × the title's height.
    EXPECT_NEAR(icon->getContentSize().height, 0.64f * dialog->getTitleNode()->getContentSize().height,
                0.01f);
    // The two buttons are placed at a quarter and three quarters of the preferred width, so a
    // width of 800 puts them at 200 and 600.
    EXPECT_EQ(dialog->getLaterButton()->getPosition().x, 0.25f * dialog->getPreferredSize().width);
    EXPECT_EQ(dialog->getOkButton()->getPosition().x, 0.75f * dialog->getPreferredSize().width);
    dialog->hide();
    rig.step(0.0f);
}

TEST_F(RateDialogTest, TheButtonsHideAndOnlyOkRates) {
    struct Case {
        std::function<TButton*(RateDialog*)> button;
        const char* name;
        bool rated;
        bool cancelled;
    };
    // Later and OK both count as an answer, so neither marks the dialog as cancelled; only the
    // close button does. OK alone sets the rated flag.
    const std::vector<Case> cases = {
        {&RateDialog::getLaterButton, "Later", false, false},
        {&RateDialog::getOkButton, "OK", true, false},
        {[](RateDialog* dialog) { return dialog->getCloseButton(); }, "close", false, true},
    };
    for (const Case& c : cases) {
        // The OK round sets the flag, so without this the close round after it would start out as
        // rated.
        Settings::getInstance()->setRated(false);
        rig.utility.calls.clear();
        rig.manager()->journal.clear();
        RateDialog* dialog = openRating();
        dialog->retain(); // to look at it afterwards; the handler must not need this
        tapOn(c.button(dialog));
        rig.step(0.01f);
        EXPECT_EQ(dialog->getState(), TDialogStateHidden) << c.name;
        EXPECT_EQ(dialog->isCancelled(), c.cancelled) << c.name;
        EXPECT_FALSE(onOverlay(dialog)) << c.name;
        EXPECT_EQ(Settings::getInstance()->isRated(), c.rated) << c.name;
        EXPECT_EQ(rig.utilityCalls(),
                  c.rated ? std::vector<std::string>{"sRateUs"} : std::vector<std::string>{})
            << c.name;
        // Half a second leaves time for a delayed action to show up in the journal, where the
        // check right after the tap could miss it.
        rig.step(0.5f);
        // Neither resumes nor starts a match.
        EXPECT_TRUE(rig.manager()->journal.empty()) << c.name;
        dialog->release();
    }
}

TEST_F(RateDialogTest, OkWorksOnADialogThatOnlyTheOverlayHolds) {
    RateDialog* dialog = openRating();
    // Nothing below touches the pointer again, as closing may have destroyed the dialog by then.
    // The results are read from the settings, the recorder and the overlay.
    tapOn(dialog->getOkButton());
    rig.step(0.01f);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_TRUE(Settings::getInstance()->isRated());
    EXPECT_EQ(rig.utilityCalls(), std::vector<std::string>{"sRateUs"});
    EXPECT_EQ(DialogTestRig::overlay()->getChildrenCount(), 0u);
}

TEST_F(RateDialogTest, ATapOutsideBothClosesOnlyTheRatingDialog) {
    GameCompleteDialog* complete = GameCompleteDialog::create();
    complete->layout();
    complete->setData(620, 300.0f);
    // Shown first, so the rating dialog opened afterwards lies on top of it.
    complete->show();
    complete->retain();
    RateDialog* rating = openRating();
    rating->retain();
    // The point lies outside both panels. Just the upper dialog may take the tap as a cancel; if
    // it were passed on, the lower one would close as well.
    DialogTestRig::tap(0, 5.0f, 5.0f);
    rig.step(0.01f);
    EXPECT_EQ(rating->getState(), TDialogStateHidden);
    EXPECT_TRUE(rating->isCancelled());
    EXPECT_EQ(complete->getState(), TDialogStateShown);
    EXPECT_FALSE(complete->isCancelled());
    rating->release();
    complete->release();
}

TEST_F(RateDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    RateDialog* dialog = RateDialog::create();
    dialog->layout();
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-rate.png");
    // The corner point must be darker than in the picture without the dialog, while the middle
    // lies on the panel and must not be dimmed.
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
