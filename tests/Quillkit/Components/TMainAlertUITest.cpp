/*
 * Checks how the main alert view shows its message: as a plain centred node if it fits the
 * available display size, and inside a scroll view if it is too wide or too tall. In both cases
 * the view itself keeps the full rendering size.
 */
#include "Quillkit/Components/TMainAlertUI.h"

#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TScrollView.h"
#include "Support/AlertTestRig.h"

#include <gtest/gtest.h>

namespace {

using testing_support::AlertTestRig;
using testing_support::sizedNode;
using vexlo::TAlertData;

// The limit of 800 x 600 lives in the settings, so these have to be attached before it can be set.
// It is independent of the rendering size of 720 x 1280 used by the tests.
TAlertData* messageOfSize(float width, float height) {
    TAlertData* data = TAlertData::create(sizedNode(width, height), 1);
    data->setSettings(vexlo::TAlertSettings::create());
    data->getSettings()->setAvailableDisplaySize(engine::Size(800, 600));
    return data;
}

TEST(TMainAlertUITest, TheContentSitsInTheMiddleOfALayerOfTheRenderingSize) {
    AlertTestRig rig;
    vexlo::TMainAlertUI* view = vexlo::TMainAlertUI::create(rig.mainAlert());
    view->setAlertData(messageOfSize(300, 200));
    engine::Node* content = view->getContentNode();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(dynamic_cast<vexlo::TScrollView*>(content), nullptr);
    EXPECT_EQ(content->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(content->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The anchor is in the middle, so half of 720 x 1280 centres the content.
    EXPECT_EQ(content->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(view->getContentSize(), engine::Size(720, 1280));
    // Null data removes the content shown before.
    view->setAlertData(nullptr);
    EXPECT_EQ(view->getContentNode(), nullptr);
}

TEST(TMainAlertUITest, OversizedContentIsShownInAScrollView) {
    AlertTestRig rig;
    vexlo::TMainAlertUI* view = vexlo::TMainAlertUI::create(rig.mainAlert());
    view->setAlertData(messageOfSize(900, 300));
    auto* scroll = dynamic_cast<vexlo::TScrollView*>(view->getContentNode());
    ASSERT_NE(scroll, nullptr);
    // Each side is cut to the limit on its own: 900 becomes 800, while 300 already fits. The inner
    // node keeps the full 900 so that there is something to scroll.
    EXPECT_EQ(scroll->getContentSize(), engine::Size(800, 300));
    EXPECT_EQ(scroll->getInnerContentNode()->getContentSize(), engine::Size(900, 300));
    ASSERT_EQ(scroll->getInnerContentNode()->getChildrenCount(), 1u);
    engine::Node* pane = scroll->getInnerContentNode()->getChildren().front();
    EXPECT_EQ(pane->getContentSize(), engine::Size(900, 300));
    // With its anchor and position at zero the pane covers the inner node exactly; any other
    // anchor would shift it partly out of the scrolled area.
    EXPECT_EQ(pane->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(pane->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(scroll->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(scroll->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(view->getContentSize(), engine::Size(720, 1280));

    view->setAlertData(messageOfSize(500, 700));
    // The content has to be fetched again, since new data replaces what the view showed.
    scroll = dynamic_cast<vexlo::TScrollView*>(view->getContentNode());
    ASSERT_NE(scroll, nullptr) << "too tall";
    // This time only the height is over the limit, and 700 is cut to 600.
    EXPECT_EQ(scroll->getContentSize(), engine::Size(500, 600));
}

} // namespace
