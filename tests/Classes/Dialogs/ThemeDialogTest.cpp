/*
 * Drives the theme dialog through a test rig and checks where its two markers sit, when a touched
 * style reaches the theme manager, which touches close the dialog, how far apart its panels stand
 * and what it draws. The fixture starts a new theme manager for each test and holds a listener
 * that logs style changes as text. A test that watches for changes registers the listener itself,
 * after its own preparations have been stepped through, so the log holds just what comes later.
 * Touches are sent as points worked out from the nodes' world positions, and a style picked by
 * touch reaches the manager with the next step of the rig.
 */
#include "Classes/Dialogs/ThemeDialog.h"

#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

// Turns each notification into one line of text, so one comparison covers the number, the order
// and the arguments of the changes. Styles are written as their integer values: a change from
// CardBackStyle4 to CardBackStyle2 reads "back 3 1".
class RecordingStyles : public StyleChangeListener {
public:
    void onFaceStyleChange(_card_image_style from, _card_image_style to) override {
        log.push_back("face " + std::to_string(from) + " " + std::to_string(to));
    }
    void onBackStyleChange(_card_back_style from, _card_back_style to) override {
        log.push_back("back " + std::to_string(from) + " " + std::to_string(to));
    }
    void onBackDropStyleChange(_back_drop_style from, _back_drop_style to) override {
        log.push_back("backdrop " + std::to_string(from) + " " + std::to_string(to));
    }
    std::vector<std::string> log;
};

// The point is given as fractions of the node's content size, with the origin at the lower left.
// On a node of 100 by 200, (1, 0.5) becomes the local point (100, 100), the middle of the right
// edge, before it is converted to world space.
Vec2 worldAt(const engine::Node* node, float fx, float fy) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(fx * size.width, fy * size.height));
}

class ThemeDialogTest : public ::testing::Test {
protected:
    ThemeDialogTest() {
        testing_support::dropThemeSingleton();
        testing_support::LogCapture quiet;
        ThemeMgr::initSharedInstance();
        ThemeMgr::getInstance()->postInit();
    }
    ~ThemeDialogTest() override {
        // The order matters: the listener leaves while the manager still exists, then the dialog
        // is taken off the overlay and the pool drained, and the manager is dropped last. The call
        // is made for tests that registered no listener as well.
        ThemeMgr::getInstance()->removeStyleChangeListener(&styles);
        DialogTestRig::overlay()->removeAllChildrenWithCleanup(true);
        engine::AutoreleasePool::getCurrent().drain();
        testing_support::dropThemeSingleton();
    }
    // Answers a dialog that is laid out and shown, after one step of zero seconds. The pointer
    // carries no reference of the test's own, so a test that reads the dialog after it has closed
    // must retain it first.
    ThemeDialog* open() {
        ThemeDialog* dialog = ThemeDialog::create();
        dialog->layout();
        dialog->show();
        rig.step(0.0f);
        return dialog;
    }

    // Constructed before the fixture's constructor body runs, so the rig already stands when the
    // theme manager is initialised, and it is destroyed after the listener.
    DialogTestRig rig;
    RecordingStyles styles;
};

TEST_F(ThemeDialogTest, TheMarkersStartOnTheStoredStylesAndNothingIsRedrawn) {
    ThemeMgr::getInstance()->setCardFaceStyle(CardImageStyle4);
    rig.step(0.0f);
    ThemeMgr::getInstance()->addStyleChangeListener(&styles);
    ThemeDialog* dialog = open();
    rig.step(0.016f);
    engine::Node* fourth = dialog->getThumbnail(ThemeStyleTypeCardFace, 4);
    auto* sprite = dynamic_cast<engine::Sprite*>(fourth);
    // Fatal, because the next check dereferences the cast.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSizeInPixels(),
              TRcMgr::getSpriteFrame("style_card_king_4.png")->getOriginalSizeInPixels());
    EXPECT_EQ(dialog->getSelectedMarker(ThemeStyleTypeCardFace)->getParent(), fourth);
    engine::Node* highlight = dialog->getHighlightMarker(ThemeStyleTypeCardFace);
    EXPECT_EQ(highlight->getParent(), fourth);
    // The text after << is evaluated on failure alone, so front() is not called on an empty log.
    EXPECT_TRUE(styles.log.empty()) << styles.log.front();

    // The highlight at the thumbnail's centre, 1.02 × its height; the check mark near its lower right.
    const Size size = fourth->getContentSize();
    EXPECT_EQ(highlight->getPosition(), Vec2(size.width / 2.0f, size.height / 2.0f));
    EXPECT_NEAR(highlight->getBoundingBox().size.height, 1.02f * size.height, 0.01f);
    engine::Node* selected = dialog->getSelectedMarker(ThemeStyleTypeCardFace);
    const float m = selected->getContentSize().width;
    // The marker is a child of the thumbnail, so this is in the thumbnail's own coordinates. A
    // marker 40 wide on a thumbnail 100 wide sits at (88, 12).
    EXPECT_EQ(selected->getPosition(), Vec2(size.width - 0.3f * m, 0.3f * m));
}

TEST_F(ThemeDialogTest, ATouchOnAThumbnailMovesTheMarkersAndAppliesTheStyleNextTick) {
    ThemeMgr::getInstance()->setCardBackStyle(CardBackStyle4);
    rig.step(0.0f);
    ThemeMgr::getInstance()->addStyleChangeListener(&styles);
    ThemeDialog* dialog = open();
    engine::Node* second = dialog->getThumbnail(ThemeStyleTypeCardBack, 2);
    const Vec2 at = worldAt(second, 0.5f, 0.5f);
    DialogTestRig::down(0, at.x, at.y);
    // These checks stand between the touch going down and the next step: the event is reported and
    // both markers have moved, while the manager still has the old style and the listener has
    // heard nothing.
    EXPECT_EQ(rig.events(), std::vector<std::string>{"Feature Theme Menu|button|Back Style 2|1"});
    EXPECT_EQ(dialog->getSelectedMarker(ThemeStyleTypeCardBack)->getParent(), second);
    EXPECT_EQ(dialog->getHighlightMarker(ThemeStyleTypeCardBack)->getParent(), second);
    EXPECT_EQ(ThemeMgr::getInstance()->getCardBackStyle(), CardBackStyle4);
    EXPECT_TRUE(styles.log.empty());
    DialogTestRig::up(0, at.x, at.y);
    rig.step(0.016f);
    EXPECT_EQ(ThemeMgr::getInstance()->getCardBackStyle(), CardBackStyle2);
    EXPECT_EQ(styles.log, std::vector<std::string>{"back 3 1"});

    // The style outlives the dialog.
    dialog->hide();
    rig.step(0.0f);
    engine::AutoreleasePool::getCurrent().drain();
    EXPECT_EQ(ThemeMgr::getInstance()->getCardBackStyle(), CardBackStyle2);
    EXPECT_EQ(Settings::getInstance()->getCardBackStyle(), CardBackStyle2);
}

TEST_F(ThemeDialogTest, TouchesBesideTheThumbnailsAreClaimedOrGoToTheDialog) {
    ThemeDialog* dialog = open();
    ThemeMgr::getInstance()->addStyleChangeListener(&styles);
    // The caption of the first panel, and between its first two thumbnails.
    engine::Node* panel = dialog->getPanel(ThemeStyleTypeCardFace);
    const Vec2 caption = worldAt(panel, 0.02f, 0.95f);
    const Vec2 first = worldAt(dialog->getThumbnail(ThemeStyleTypeCardFace, 1), 1.0f, 0.5f);
    const Vec2 secondStart = worldAt(dialog->getThumbnail(ThemeStyleTypeCardFace, 2), 0.0f, 0.5f);
    // Halfway between the first thumbnail's right edge and the second one's left edge: with edges
    // at 50 and 60 the touch lands at 55.
    const Vec2 between((first.x + secondStart.x) / 2.0f, first.y);
    for (const Vec2& at : {caption, between}) {
        DialogTestRig::tap(0, at.x, at.y);
        rig.step(0.016f);
        EXPECT_TRUE(rig.events().empty());
        EXPECT_EQ(dialog->getState(), TDialogStateShown);
    }
    // Inside the dialog, outside the panels: stays open. Outside the dialog: closes.
    const Vec2 inside = worldAt(dialog, 0.5f, 0.995f);
    DialogTestRig::tap(0, inside.x, inside.y);
    rig.step(0.016f);
    EXPECT_EQ(dialog->getState(), TDialogStateShown);
    // Keeps the dialog readable once it has closed; the release at the end of the test balances
    // it.
    dialog->retain();
    DialogTestRig::tap(0, 2.0f, 2.0f);
    rig.step(0.016f);
    EXPECT_EQ(dialog->getState(), TDialogStateHidden);
    EXPECT_TRUE(dialog->isCancelled());
    EXPECT_TRUE(styles.log.empty());
    dialog->release();
}

TEST_F(ThemeDialogTest, LandscapePanelsStandCloser) {
    // Window, rendering config and screen are set before the dialog is created, because open()
    // lays it out at once.
    DialogTestRig::setWindow(Size(1920, 1080));
    rig.delegate()->initRenderingConfig();
    rig.setScreen(Size(1920, 1080), 5.5);
    ThemeDialog* dialog = open();
    const float H = dialog->getPreferredSize().height;
    const engine::Node* faces = dialog->getPanel(ThemeStyleTypeCardFace);
    const engine::Node* backs = dialog->getPanel(ThemeStyleTypeCardBack);
    // From the lower edge of the upper panel to the top edge of the lower one. Dividing by the
    // scale of the panels' grandparent brings the distance back to dialog units: a gap of 6 at
    // scale 0.6 is 10, which is what a dialog 2000 high must have.
    const float gapWorld = faces->convertToWorldSpace(Vec2::ZERO).y -
                           backs->convertToWorldSpace(Vec2(0.0f, backs->getContentSize().height)).y;
    const float scale = faces->getParent()->getParent()->getScaleY();
    EXPECT_NEAR(gapWorld / scale, 0.005f * H, 0.05f);
}

TEST_F(ThemeDialogTest, DrawsOverThePlayScreen) {
    REQUIRE_GL_CONTEXT();
    ThemeDialog* dialog = ThemeDialog::create();
    dialog->layout();
    // The same screen with and without the dialog, compared point by point: the corner must be
    // darkened, the middle, which the dialog covers, must not.
    auto plain = DialogTestRig::picture(nullptr, "");
    auto drawn = DialogTestRig::picture(dialog, "dialog-themes.png");
    EXPECT_TRUE(DialogTestRig::isDimmedAt(*drawn, *plain, 5, 5));
    const Size size = getRenderingSize();
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*drawn, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
