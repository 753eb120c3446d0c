/*
 * Checks the settings record of an alert: its defaults, its reset through init() and its
 * duplication through copy(). The record holds plain values and one reference-counted font name,
 * and the last two tests follow that name. init() must release the name it replaces, while copy()
 * must pass on the same string object and leave the two records otherwise independent.
 */
#include "Quillkit/Components/TAlertSettings.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TString.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TAlertSettings;
using vexlo::TString;

using TAlertSettingsTest = testing_support::PoolDrainingTest;

TEST_F(TAlertSettingsTest, AFreshRecordHoldsTheDefaults) {
    TAlertSettings* settings = TAlertSettings::create();
    EXPECT_TRUE(settings->isInAnimated());
    EXPECT_TRUE(settings->isOutAnimated());
    EXPECT_FLOAT_EQ(settings->getShowingDuration(), 4.0f);
    EXPECT_EQ(settings->getAnchorPosition(), vexlo::TAlertPositionCenter);
    EXPECT_EQ(settings->getCloseMode(), vexlo::TAlertCloseModeTimeoutOrTapOutside);
    EXPECT_EQ(settings->getPriority(), 5);
    EXPECT_TRUE(settings->isDiscardSameTagAlerts());
    EXPECT_FALSE(settings->isDispatchOutsideTouches());
    EXPECT_EQ(settings->getCustomPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(settings->getCustomAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(settings->getAvailableDisplaySize(), engine::Size::ZERO);
    EXPECT_EQ(settings->getNumButtonsInRow(), -1);
    ASSERT_NE(settings->getFontName(), nullptr);
    EXPECT_TRUE(settings->getFontName()->isEqualToString("SegoeUI"));
    EXPECT_FLOAT_EQ(settings->getFontSize(), 40.0f); // the scale factor of the default image set is 1
    EXPECT_EQ(settings->getFontColor(), engine::Color4B(255, 255, 255, 255));
}

TEST_F(TAlertSettingsTest, InitRestoresTheDefaultsWithANewFontName) {
    TAlertSettings* settings = TAlertSettings::create();
    TString* name = TString::create("CardCharacters");
    // Without this reference the name would be gone after the drain and its count could not be
    // read.
    name->retain();
    settings->setFontName(name);
    settings->setPriority(9);
    settings->setNumButtonsInRow(2);
    // init() runs on a changed record: the priority goes from 9 back to 5, the button count from 2
    // to -1, and the font name is replaced, which drops the record's reference to the old string.
    EXPECT_TRUE(settings->init());
    EXPECT_EQ(settings->getPriority(), 5);
    EXPECT_EQ(settings->getNumButtonsInRow(), -1);
    EXPECT_TRUE(settings->getFontName()->isEqualToString("SegoeUI"));
    engine::AutoreleasePool::getCurrent().drain();
    // The creation reference went with the drain and the record's with init(), which leaves the
    // test's own.
    EXPECT_EQ(name->getReferenceCount(), 1u) << "the replaced name was released";
    name->release();
}

TEST_F(TAlertSettingsTest, ACopySharesTheFontNameAndIsIndependentOtherwise) {
    TAlertSettings* settings = TAlertSettings::create();
    TString* name = TString::create("SegoeUI-Semibold");
    settings->setFontName(name);
    // Each value set here differs from its default, so a field that copy() left out would show:
    // the duration would read 4 instead of 2.5, the priority 5 instead of 8.
    settings->setInAnimated(false);
    settings->setOutAnimated(false);
    settings->setShowingDuration(2.5f);
    settings->setAnchorPosition(vexlo::TAlertPositionCustom);
    settings->setCloseMode(vexlo::TAlertCloseModeButtonsOnly);
    settings->setPriority(8);
    settings->setDiscardSameTagAlerts(false);
    settings->setDispatchOutsideTouches(true);
    settings->setCustomPosition(engine::Vec2(10, 20));
    settings->setCustomAnchorPoint(engine::Vec2(0, 1));
    settings->setAvailableDisplaySize(engine::Size(800, 600));
    settings->setNumButtonsInRow(3);
    settings->setFontSize(31.5f);
    settings->setFontColor(engine::Color4B(1, 2, 3, 4));

    TAlertSettings* copy = settings->copy();
    ASSERT_NE(copy, settings);
    // Compared by address: both records point at one string.
    EXPECT_EQ(copy->getFontName(), name);
    EXPECT_FALSE(copy->isInAnimated());
    EXPECT_FALSE(copy->isOutAnimated());
    EXPECT_FLOAT_EQ(copy->getShowingDuration(), 2.5f);
    EXPECT_EQ(copy->getAnchorPosition(), vexlo::TAlertPositionCustom);
    EXPECT_EQ(copy->getCloseMode(), vexlo::TAlertCloseModeButtonsOnly);
    EXPECT_EQ(copy->getPriority(), 8);
    EXPECT_FALSE(copy->isDiscardSameTagAlerts());
    EXPECT_TRUE(copy->isDispatchOutsideTouches());
    EXPECT_EQ(copy->getCustomPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(copy->getCustomAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(copy->getAvailableDisplaySize(), engine::Size(800, 600));
    EXPECT_EQ(copy->getNumButtonsInRow(), 3);
    EXPECT_FLOAT_EQ(copy->getFontSize(), 31.5f);
    EXPECT_EQ(copy->getFontColor(), engine::Color4B(1, 2, 3, 4));

    copy->setPriority(1);
    // This gives the copy another string instead of changing the shared one, so the source still
    // answers the old name.
    copy->setFontName(TString::create("SegoeUI"));
    copy->setCustomPosition(engine::Vec2(0, 0));
    EXPECT_EQ(settings->getPriority(), 8);
    EXPECT_EQ(settings->getFontName(), name);
    EXPECT_EQ(settings->getCustomPosition(), engine::Vec2(10, 20));
}

} // namespace
