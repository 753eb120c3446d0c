#include "Classes/GameLayer/CardAreaView.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TArray.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TableTestRig.h"

#include <gtest/gtest.h>

namespace {

TEST(CardAreaViewTest, AnAreaOwnsItsPilesAndSaysGoodbye) {
    testing_support::HeadlessDirector director;
    testing_support::LogCapture log;
    testing_support::TestAreaView* area =
        testing_support::TestAreaView::create(vexlo::AreaTypeFoundation, engine::Size(100.0f, 50.0f));
    area->retain();
    EXPECT_EQ(area->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(area->getUIPiles(), nullptr);
    EXPECT_EQ(area->getUIPiles()->count(), 0);
    EXPECT_EQ(area->getAreaType(), vexlo::AreaTypeFoundation);
    vexlo::UIPile* pile =
        area->addPile(vexlo::PileLayoutDirectionHorizontal, vexlo::PileLayoutAlignmentDefault);
    EXPECT_EQ(area->getUIPiles()->getObjectAtIndex(0), pile);
    EXPECT_EQ(pile->getAreaView(), area);
    engine::AutoreleasePool::getCurrent().drain();
    area->release();
    EXPECT_TRUE(log.contains("CardAreaView are being deallocated..."));
    EXPECT_TRUE(log.contains("UIPile is being deallocated..."));
}

} // namespace
