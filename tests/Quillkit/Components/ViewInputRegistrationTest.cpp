/*
 * Enters a view that handles both touches and gestures through the registration helpers and reads
 * from the log who was asked and in which order. Touch and gesture registrations sit in separate
 * lists of the manager, so each step is done once per kind. A repeated entry has to move the view,
 * not add it again, and its removal has to leave the other handler working.
 */
#include "Quillkit/Components/ViewInputRegistration.h"

#include "Support/ViewTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TouchGestureView;
using testing_support::ViewTestRig;

using Log = std::vector<std::string>;

TEST(ViewInputRegistrationTest, AViewEnteredAgainWhileRunningIsAskedOncePerEvent) {
    ViewTestRig rig;
    Log log;
    TouchGestureView* older = TouchGestureView::create("older", &log);
    TouchGestureView* view = TouchGestureView::create("view", &log);
    rig.scene()->addChild(view);
    ASSERT_TRUE(view->isRunning());
    // Counted after the view joins the scene, so the checks below measure only what this test
    // registers.
    unsigned int touches = rig.mgr()->touchHandlerCount();
    unsigned int gestures = rig.mgr()->gestureHandlerCount();

    vexlo::registerOnEnter(view, static_cast<vexlo::TTouchHandler*>(view));
    vexlo::registerOnEnter(view, static_cast<vexlo::TGestureHandler*>(view));
    rig.mgr()->addTouchHandler(older);
    rig.mgr()->addGestureHandler(older);
    vexlo::registerOnEnter(view, static_cast<vexlo::TTouchHandler*>(view));
    vexlo::registerOnEnter(view, static_cast<vexlo::TGestureHandler*>(view));
    // Three registrations of each kind leave two entries, because the second one for view replaces
    // its first.
    EXPECT_EQ(rig.mgr()->touchHandlerCount(), touches + 2);
    EXPECT_EQ(rig.mgr()->gestureHandlerCount(), gestures + 2);

    ViewTestRig::tap(0, 10, 10);
    // Moved to the newest place: asked before the handler registered after its first entry.
    EXPECT_EQ(log, (Log{"view began", "older began", "view ended", "older ended",
                        "view tap id=0 clicks=1 at=(10,10)", "older tap id=0 clicks=1 at=(10,10)"}));

    vexlo::removeOnExit(static_cast<vexlo::TTouchHandler*>(view));
    vexlo::removeOnExit(static_cast<vexlo::TGestureHandler*>(view));
    log.clear();
    ViewTestRig::tap(0, 10, 10);
    EXPECT_EQ(log, (Log{"older began", "older ended", "older tap id=1 clicks=1 at=(10,10)"}));
}

} // namespace
