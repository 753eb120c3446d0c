/*
 * Checks that the alert object exists once, starts with fixed defaults and puts a node it is given
 * on the overlay a single time. The first test begins with a fresh singleton, so the defaults it
 * reads are not those an earlier test left behind.
 */
#include "Quillkit/Components/TQuickAlert.h"

#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Support/AlertTestRig.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TQuickAlert;

TEST(TQuickAlertTest, TheFirstUseMakesTheOneInstance) {
    TQuickAlert* alert = testing_support::freshSingleton<TQuickAlert>();
    EXPECT_EQ(TQuickAlert::getInstance(), alert);
    EXPECT_EQ(alert->getAlertUI(), nullptr);
    EXPECT_EQ(alert->getCurrentAlert(), nullptr);
    EXPECT_EQ(alert->getState(), vexlo::TAlertStateHidden);
    EXPECT_EQ(alert->getAnimationIn(), vexlo::TAlertAnimationVerticalStretch);
    EXPECT_EQ(alert->getAnimationOut(), vexlo::TAlertAnimationVerticalStretch);
    EXPECT_FLOAT_EQ(alert->getAnimationInDuration(), 0.4f);
    EXPECT_FLOAT_EQ(alert->getAnimationOutDuration(), 0.4f);
    ASSERT_NE(alert->getDefaultSettings(), nullptr);
    EXPECT_EQ(alert->getDefaultSettings()->getPriority(), 5);

    // The constructor itself guards the single instance. It throws the exception as a pointer, so
    // the handler must catch a pointer type, and getInstance still returns the first object
    // afterwards.
    try {
        new TQuickAlert();
        // Reached only if the constructor did not throw.
        FAIL() << "a second alert was made";
    } catch (vexlo::TException* error) {
        EXPECT_TRUE(error->getMessage()->isEqualToString("TQuickAlert instance already exists"));
    }
    EXPECT_EQ(TQuickAlert::getInstance(), alert);
}

TEST(TQuickAlertTest, ItsViewLiesOnTheOverlayAtItsOwnPlace) {
    testing_support::AlertTestRig rig; // the overlay, empty
    engine::Node* node = testing_support::sizedNode(10, 10);
    TQuickAlert::getInstance()->addNotificationNode(node);
    TQuickAlert::getInstance()->addNotificationNode(node); // once only
    EXPECT_EQ(node->getParent(), testing_support::ViewTestRig::overlay());
    EXPECT_EQ(node->getLocalZOrder(), 100);
    EXPECT_EQ(node->getTag(), 100);
    EXPECT_EQ(testing_support::ViewTestRig::overlay()->getChildrenCount(), 1u);
}

} // namespace
