#include "Classes/Dialogs/BaseGameDialog.h"

#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"
#include "Support/DialogTestRig.h"
#include "Support/GLTestContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace vexlo;
using engine::Size;
using engine::Vec2;
using testing_support::DialogTestRig;

class TitledDialog : public BaseGameDialog {
public:
    static TitledDialog* create(const char* title, bool win) {
        auto* dialog = new TitledDialog(title);
        dialog->init(win);
        dialog->autorelease();
        return dialog;
    }
    // Not initialised.
    static TitledDialog* createBare(const char* title) {
        auto* dialog = new TitledDialog(title);
        dialog->autorelease();
        return dialog;
    }
    TString* getTitle() override { return TString::create(_title); }

private:
    explicit TitledDialog(std::string title) : _title(std::move(title)) {}
    std::string _title;
};

// The resource manager at half scale, for the scaled background.
class HalfScaleRcMgr : public TRcMgr {
public:
    float getRcScale() const override { return 0.5f; }
};

TEST(BaseGameDialogTest, PreferredSizeFollowsTheDiagonalAndTheAspect) {
    DialogTestRig rig;
    struct Case {
        Size available;
        double inches;
        Size expected;
    };
    const Case cases[] = {
        {Size(720, 1280), 5.0, Size(593, 844)},
        {Size(1080, 1920), 5.5, Size(890, 1267)},
        {Size(1200, 1920), 5.0, Size(989, 1497)}, // 1.6 exactly: not above
        {Size(1536, 2048), 9.7, Size(1075, 1433)},
        {Size(2048, 1536), 9.7, Size(1024, 1305)},
        {Size(1080, 1920), 6.5, Size(890, 1267)}, // 6.5 takes the small rows
        {Size(1080, 1920), 6.6, Size(810, 1152)},
        {Size(1000, 1000), 5.0, Size(650, 850)}, // square: landscape
    };
    for (const Case& c : cases) {
        rig.setScreen(c.available, c.inches);
        Size size = BaseGameDialog::preferredSizeFor(c.available);
        EXPECT_EQ(size.width, c.expected.width) << c.available.width << "x" << c.available.height;
        EXPECT_EQ(size.height, c.expected.height) << c.available.width << "x" << c.available.height;
    }
}

TEST(BaseGameDialogTest, TheFrameBuildsBackgroundTitleCloseButtonLineAndDimLayer) {
    DialogTestRig rig;
    TitledDialog* dialog = TitledDialog::create("GAME", false);
    dialog->layout();

    EXPECT_EQ(dialog->getCloseMode(), TDialogCloseModeTapOutside);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(dialog->getBg());
    ASSERT_NE(bg, nullptr);
    Size pixels = bg->getSpriteFrame()->getOriginalSizeInPixels();
    EXPECT_FLOAT_EQ(bg->getCapInsets().origin.x, 0.2f * pixels.width);
    EXPECT_FLOAT_EQ(bg->getCapInsets().size.height, 0.6f * pixels.height);

    auto* title = dynamic_cast<engine::Label*>(dialog->getTitleNode());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "GAME");
    EXPECT_EQ(title->getFontSize(), 45.0f);
    EXPECT_EQ(title->getFontName(), "SegoeUI-Semibold.ttf");
    EXPECT_EQ(title->getTextColor(), engine::Color4B(20, 20, 20, 255));
    EXPECT_EQ(title->getParent(), dialog->getTopPanel());

    TButton* close = dialog->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getDelegate(), dialog);
    EXPECT_NEAR(close->getContentSize().height, 0.8f * title->getContentSize().height, 0.01f);
    EXPECT_EQ(close->getPosition().y, title->getPosition().y);

    // The line, then 0.02 H, then the title; 0.02 H above it.
    const Size preferred = dialog->getPreferredSize();
    engine::Node* line = dialog->getDecoration();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->getBoundingBox().size.width, 0.9f * preferred.width, 0.01f);
    const float lineHeight = line->getBoundingBox().size.height;
    EXPECT_NEAR(title->getPosition().y - title->getContentSize().height / 2.0f,
                lineHeight + 0.02f * preferred.height, 0.01f);
    EXPECT_NEAR(dialog->getTopPanel()->getContentSize().height,
                std::max(close->getContentSize().height, title->getContentSize().height) +
                    0.04f * preferred.height + lineHeight,
                0.01f);

    engine::Node* dim = dialog->getDimmedLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getParent(), dialog);
    EXPECT_EQ(dim->getOpacity(), 100);
    EXPECT_EQ(dim->getLocalZOrder(), INT_MIN);
    EXPECT_EQ(dim->getContentSize(), getRenderingSize());
    EXPECT_EQ(dim->getAnchorPoint(), Vec2::ZERO);

    // Running again replaces every node of the frame.
    engine::Node* oldDim = dim;
    engine::Node* oldTitle = title;
    oldDim->retain();
    oldTitle->retain();
    dialog->init(false);
    EXPECT_NE(dialog->getDimmedLayer(), oldDim);
    EXPECT_EQ(oldDim->getParent(), nullptr);
    EXPECT_EQ(oldTitle->getParent(), nullptr);
    oldDim->release();
    oldTitle->release();
    EXPECT_EQ(rig.log().count("Assert failed"), 0) << rig.log().joined();
}

TEST(BaseGameDialogTest, TheWinStyleHasItsBackgroundNoLineAndRoomAboveTheTitle) {
    DialogTestRig rig;
    for (const char* text : {"", "  "}) {
        TitledDialog* dialog = TitledDialog::create(text, true);
        dialog->layout();
        EXPECT_EQ(dialog->getDecoration(), nullptr);
        auto* bg = dynamic_cast<engine::Scale9Sprite*>(dialog->getBg());
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getSpriteFrame()->getOriginalSizeInPixels(),
                  TRcMgr::getSpriteFrame("popup-win.png")->getOriginalSizeInPixels());
        engine::Node* title = dialog->getTitleNode();
        ASSERT_NE(title, nullptr);
        // An empty label is one line high, so the close button has a size.
        EXPECT_GT(title->getContentSize().height, 0.0f);
        EXPECT_GT(dialog->getCloseButton()->getContentSize().height, 0.0f);
        const float top = title->getPosition().y + title->getContentSize().height / 2.0f;
        EXPECT_NEAR(dialog->getTopPanel()->getContentSize().height - top,
                    0.04f * dialog->getPreferredSize().height, 0.01f);
    }
}

TEST(BaseGameDialogTest, TheBackgroundFollowsTheResourceScale) {
    DialogTestRig rig;
    engine::SpriteFrame* full = TRcMgr::getSpriteFrame("popup-portrait-bg.png");
    ASSERT_NE(full, nullptr);
    TitledDialog* unscaled = TitledDialog::create("A", false);
    engine::SpriteFrame* same = unscaled->getRoundedCornerBg("popup-portrait-bg.png");
    EXPECT_EQ(same->getTexture(), full->getTexture());
    EXPECT_EQ(same->getOriginalSizeInPixels(), full->getOriginalSizeInPixels());

    TRcMgr::getInstance()->release();
    TRcMgr* half = new HalfScaleRcMgr();
    half->init();
    TitledDialog* dialog = TitledDialog::create("A", false);
    auto* bg = dynamic_cast<engine::Scale9Sprite*>(dialog->getBg());
    ASSERT_NE(bg, nullptr);
    const Size pixels = bg->getSpriteFrame()->getOriginalSizeInPixels();
    EXPECT_FLOAT_EQ(pixels.width, 0.5f * full->getOriginalSizeInPixels().width);
    EXPECT_FLOAT_EQ(bg->getCapInsets().size.width, 0.6f * pixels.width);
    // Title size int(45 × 0.5).
    auto* title = dynamic_cast<engine::Label*>(dialog->getTitleNode());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontSize(), 22.0f);
    half->release();
}

TEST(BaseGameDialogTest, TheDimLayerCoversTheGivenNode) {
    DialogTestRig rig;
    TitledDialog* bare = TitledDialog::createBare("GAME");
    bare->updateDimLayer(rig.scene());
    EXPECT_EQ(bare->getDimmedLayer(), nullptr);
    TitledDialog* dialog = TitledDialog::create("GAME", false);
    dialog->layout();
    dialog->show();
    rig.step(0.0f);
    engine::Node* root = engine::Node::create();
    root->setPosition(Vec2(30.0f, 40.0f));
    rig.scene()->addChild(root);
    dialog->updateDimLayer(root);
    const Vec2 world = dialog->getDimmedLayer()->convertToWorldSpace(Vec2::ZERO);
    const Vec2 rootWorld = root->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, rootWorld.x, 0.01f);
    EXPECT_NEAR(world.y, rootWorld.y, 0.01f);
}

TEST(BaseGameDialogTest, OutsideTheDialogTheTableIsDarkened) {
    REQUIRE_GL_CONTEXT();
    DialogTestRig rig;
    TitledDialog* dialog = TitledDialog::create("GAME", false);
    dialog->layout();
    auto plain = DialogTestRig::picture(nullptr, "");
    auto dimmed = DialogTestRig::picture(dialog, "dialog-frame.png");
    const Size size = getRenderingSize();
    for (const Vec2& at : {Vec2(5, 5), Vec2(size.width - 5, size.height - 5), Vec2(size.width / 2, 10)}) {
        EXPECT_TRUE(DialogTestRig::isDimmedAt(*dimmed, *plain, int(at.x), int(at.y))) << at.x << "," << at.y;
    }
    // The popup's own background covers the centre.
    EXPECT_FALSE(DialogTestRig::isDimmedAt(*dimmed, *plain, int(size.width / 2), int(size.height / 2)));
}

} // namespace
