/*
 * Sends touches into a headless director and checks what a one-by-one touch listener receives. The
 * fixture starts a scene and registers a listener whose callbacks append to one vector, which the
 * tests then read in order of arrival. Two tests inject world points directly; the third hands
 * window pixels to the view's own handlers and checks the points that come out.
 */
#include "Engine/Scene/Events/InputInjector.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events/EventDispatcher.h"
#include "Engine/Scene/Events/EventListenerTouchOneByOne.h"
#include "Engine/Scene/Events/Touch.h"
#include "Engine/Scene/GLView.h"
#include "Support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputInjector;
using engine::Vec2;

struct Seen {
    char phase;
    int id;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

class InputInjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless.runScene();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto record = [this](char phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                seen.push_back({phase, touch->getID(), touch->getLocation(), touch->getPreviousLocation(),
                                touch->getStartLocation()});
            };
        };
        // Began has its own lambda because it must return a bool; true claims the touch so that
        // the later phases reach this listener.
        listener->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record('b')(touch, event);
            return true;
        };
        listener->onTouchMoved = record('m');
        listener->onTouchEnded = record('e');
        listener->onTouchCancelled = record('c');
        headless.director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Declared before headless because members are destroyed in reverse order, and the listener's
    // callbacks still write here through the captured this.
    std::vector<Seen> seen; // outlives the director's reset, which cancels open touches
    testing_support::HeadlessDirector headless{engine::Size(720.0f, 1280.0f)};
};

TEST_F(InputInjectorTest, TouchKeepsItsStartPreviousAndDelta) {
    InputInjector::touchBegan(3, Vec2(10.0f, 20.0f));
    InputInjector::touchMoved(3, Vec2(15.0f, 18.0f));
    engine::Touch* touch = InputInjector::getActiveTouch(3);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->getDelta().equals(Vec2(5.0f, -2.0f)));
    // View coordinates count y downwards from the top of the 1280-high view: 1280 - 18 = 1262.
    EXPECT_TRUE(touch->getLocationInView().equals(Vec2(15.0f, 1262.0f)));
    InputInjector::touchMoved(3, Vec2(30.0f, 30.0f));
    InputInjector::touchEnded(3, Vec2(31.0f, 30.0f));
    // One begin, two moves and one end make four entries. The end's previous point is the last
    // move, while its start is still the begin point.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].phase, 'e');
    EXPECT_EQ(seen[3].id, 3);
    EXPECT_TRUE(seen[3].location.equals(Vec2(31.0f, 30.0f)));
    EXPECT_TRUE(seen[3].previous.equals(Vec2(30.0f, 30.0f)));
    EXPECT_TRUE(seen[3].start.equals(Vec2(10.0f, 20.0f)));
    EXPECT_EQ(InputInjector::getActiveTouchCount(), 0u);
}

TEST_F(InputInjectorTest, UnknownIdsAreIgnoredAndARepeatedBeginCancelsTheOldTouch) {
    InputInjector::touchMoved(9, Vec2(1.0f, 1.0f));
    InputInjector::touchEnded(9, Vec2(1.0f, 1.0f));
    EXPECT_TRUE(seen.empty());
    InputInjector::touchBegan(0, Vec2(1.0f, 1.0f));
    InputInjector::touchBegan(0, Vec2(5.0f, 5.0f));
    // Nothing was recorded for id 9, so the three entries are the first begin, its cancel and the
    // second begin.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].phase, 'c');
    EXPECT_EQ(seen[2].phase, 'b');
    InputInjector::cancelAllTouches();
    EXPECT_EQ(seen.back().phase, 'c');
    EXPECT_EQ(InputInjector::getActiveTouchCount(), 0u);
}

TEST_F(InputInjectorTest, WindowPixelsBecomeWorldPointsThroughTheView) {
    // A 1440 x 2560 window showing a 720 x 1280 design: 2 pixels per point, y flipped.
    engine::GLView* view = headless.director()->getOpenGLView();
    view->setFrameSize(1440.0f, 2560.0f);
    view->setDesignResolutionSize(720.0f, 1280.0f, engine::ResolutionPolicy::SHOW_ALL);
    int ids[] = {0};
    float xs[] = {200.0f};
    float ys[] = {500.0f};
    view->handleTouchesBegin(1, ids, xs, ys);
    xs[0] = 220.0f;
    view->handleTouchesMove(1, ids, xs, ys);
    view->handleTouchesEnd(1, ids, xs, ys);
    ASSERT_EQ(seen.size(), 3u);
    // x is 200 / 2 = 100 and y is 1280 - 500 / 2 = 1030. The move to pixel 220 gives x = 110 in
    // the last entry.
    EXPECT_TRUE(seen[0].location.fuzzyEquals(Vec2(100.0f, 1030.0f), 1e-3f));
    EXPECT_TRUE(seen[2].location.fuzzyEquals(Vec2(110.0f, 1030.0f), 1e-3f));
}

} // namespace
