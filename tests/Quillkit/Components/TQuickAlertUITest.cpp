/*
 * Gives an alert view its content and checks the size the view takes around it, with a border of 5
 * points on each side, and that content too large for the display is put into a scroll view.
 */
#include "Quillkit/Components/TQuickAlertUI.h"

#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TScrollView.h"
#include "Support/AlertTestRig.h"

#include <gtest/gtest.h>

namespace {

using testing_support::AlertTestRig;
using testing_support::sizedNode;
using vexlo::TAlertData;

TEST(TQuickAlertUITest, TheLayerShrinksToItsContentWithABorder) {
    AlertTestRig rig;
    vexlo::TQuickAlertUI* view = vexlo::TQuickAlertUI::create(rig.quickAlert());
    view->setBgNodeWithColor(engine::Color4B(50, 50, 50, 50));
    view->setAlertData(TAlertData::create(sizedNode(200, 50), 1));
    // 200 + 2 × 5 by 50 + 2 × 5. The content is centred at half of that, (105, 30), which puts its
    // lower-left corner at (105 − 100, 30 − 25) = (5, 5).
    EXPECT_EQ(view->getContentSize(), engine::Size(210, 60));
    EXPECT_EQ(view->getBgNode()->getContentSize(), engine::Size(210, 60));
    engine::Node* content = view->getContentNode();
    EXPECT_EQ(content->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(content->getPosition(), engine::Vec2(105, 30));
    EXPECT_EQ(content->getBoundingBox().origin, engine::Vec2(5, 5));
}

TEST(TQuickAlertUITest, OversizedContentScrollsInsideTheBorder) {
    AlertTestRig rig;
    vexlo::TQuickAlertUI* view = vexlo::TQuickAlertUI::create(rig.quickAlert());
    TAlertData* data = TAlertData::create(sizedNode(900, 300), 1);
    data->setSettings(vexlo::TAlertSettings::create());
    data->getSettings()->setAvailableDisplaySize(engine::Size(800, 600));
    view->setAlertData(data);
    ASSERT_NE(dynamic_cast<vexlo::TScrollView*>(view->getContentNode()), nullptr);
    // Only the width is over the available 800 × 600: it is cut from 900 to 800, the height stays
    // 300, and the border adds 10 to both.
    EXPECT_EQ(view->getContentSize(), engine::Size(810, 310));
}

} // namespace
