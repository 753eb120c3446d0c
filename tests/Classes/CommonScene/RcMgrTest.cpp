/*
 * Checks how a screen's short side picks an image pattern, a base size and scales, and that one
 * resource manager can exist at a time. The first three checks call static functions on plain
 * numbers; the last creates the shared manager and releases it.
 */
#include "Classes/CommonScene/RcMgr.h"

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vexlo::RcMgr;

TEST(RcMgrTest, TheSizeClassOfEachShortSide) {
    struct Case {
        float shortSide;
        const char* pattern;
        float baseSize;
    };
    // The sides sit on or just beside the thresholds, so a bound that moves by one point shows up:
    // 259 still gets base size 240, while 260 already gets 320.
    const Case cases[] = {
        {259.0f, "images-%dls.%s", 240.0f},  {260.0f, "images-%dl.%s", 320.0f},
        {399.0f, "images-%dl.%s", 320.0f},   {400.0f, "images-%dms.%s", 480.0f},
        {500.0f, "images-%dmm.%s", 600.0f},  {650.0f, "images-%dm.%s", 768.0f},
        {850.0f, "images-%dhs.%s", 1080.0f}, {1199.0f, "images-%dhs.%s", 1080.0f},
        {1200.0f, "images-%dh.%s", 1536.0f},
    };
    for (const Case& c : cases) {
        const RcMgr::ImageClass chosen = RcMgr::imageClassFor(c.shortSide);
        EXPECT_EQ(chosen.pattern, c.pattern) << c.shortSide;
        EXPECT_FLOAT_EQ(chosen.baseSize, c.baseSize) << c.shortSide;
    }
}

TEST(RcMgrTest, TheRatioSnapsToOneOnlyInsideTheBandAndTheScaleFollowsTheShortSide) {
    struct Case {
        float shortSide;
        float ratio;
        float rcScale;
    };
    // The ratio is the short side over the base size of its class, and rcScale is the short side
    // over 768. For 540 the base size is 600, giving 540 / 600 = 0.9 and 540 / 768 = 0.703125.
    const Case cases[] = {
        {540.0f, 0.9f, 0.703125f}, // exactly 0.9 is not above it: not snapped
        {720.0f, 1.0f, 0.9375f},   // 0.9375 snapped
        {1080.0f, 1.0f, 1.40625f}, // exactly 1
    };
    for (const Case& c : cases) {
        const RcMgr::ImageClass chosen = RcMgr::imageClassFor(c.shortSide);
        EXPECT_FLOAT_EQ(chosen.ratio, c.ratio) << c.shortSide;
        EXPECT_FLOAT_EQ(chosen.rcScale, c.rcScale) << c.shortSide;
    }
}

TEST(RcMgrTest, LowPriorityResourcesFromAShortSideOf400AndASecondManagerIsRefused) {
    EXPECT_FALSE(RcMgr::loadsLowPriorityFor(399.0f));
    EXPECT_TRUE(RcMgr::loadsLowPriorityFor(400.0f));

    testing_support::HeadlessDirector director;
    if (vexlo::TRcMgr* existing = vexlo::TRcMgr::getExistingInstance()) {
        existing->release();
    }
    ASSERT_TRUE(RcMgr::initSharedInstance());
    auto* manager = dynamic_cast<RcMgr*>(vexlo::TRcMgr::getInstance());
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->getRcScale(), 1.0f) << "until the preload";
    std::string refusal;
    RcMgr* second = nullptr;
    try {
        // The constructor throws before the assignment happens, so the pointer stays null and
        // there is nothing to delete.
        second = new RcMgr();
    } catch (vexlo::TException* error) {
        refusal = error->getMessage()->getCString();
    }
    EXPECT_EQ(refusal, "TRcMgr instance already exists");
    EXPECT_EQ(second, nullptr);
    manager->release();
}

} // namespace
