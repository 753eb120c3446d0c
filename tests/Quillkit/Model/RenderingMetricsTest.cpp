/*
 * Checks that the rendering size and target rectangle come from the half of the delegate's
 * configuration that fits the window. No delegate is passed to the two functions, so they depend
 * on one existing application-wide, and they fall back to zero without it.
 */
#include "Quillkit/Model/RenderingMetrics.h"

#include "Support/HeadlessDirector.h"
#include "Support/InputTestRig.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::HeadlessDirector;
using testing_support::LogCapture;

// A delegate whose rendering configuration the test chooses.
class MetricsDelegate : public testing_support::InputTestDelegate {
public:
    MetricsDelegate() {
        _renderingConfig.landscapeSize = engine::Size(1280, 720);
        _renderingConfig.portraitSize = engine::Size(720, 1280);
        _renderingConfig.landscapeTargetRect = engine::Rect(0, 10, 1280, 700);
        _renderingConfig.portraitTargetRect = engine::Rect(10, 0, 700, 1280);
    }
};

// Portrait needs a width strictly below the height: 899 by 900 is portrait, while 900 by 900
// counts as landscape.
TEST(RenderingMetricsTest, TheWindowShapeChoosesTheHalfOfTheConfiguration) {
    auto* delegate = new MetricsDelegate();
    struct Case {
        const char* name;
        engine::Size window;
        bool portrait;
    } cases[] = {
        {"portrait", {720, 1280}, true},
        {"landscape", {1280, 720}, false},
        {"square", {900, 900}, false},
        {"slightly portrait", {899, 900}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The director lives for one case, so its window size does not carry over to the next.
        HeadlessDirector director(c.window);
        EXPECT_EQ(vexlo::getRenderingSize(), c.portrait ? engine::Size(720, 1280) : engine::Size(1280, 720));
        EXPECT_EQ(vexlo::getRenderingTargetRect(),
                  c.portrait ? engine::Rect(10, 0, 700, 1280) : engine::Rect(0, 10, 1280, 700));
    }
    LogCapture farewell;
    delegate->release();
}

TEST(RenderingMetricsTest, WithoutADelegateTheMetricsAreZero) {
    HeadlessDirector director;
    LogCapture capture;
    EXPECT_EQ(vexlo::getRenderingSize(), engine::Size::ZERO);
    EXPECT_EQ(vexlo::getRenderingTargetRect(), engine::Rect::ZERO);
    // Both getters log the message on their own call, hence two.
    EXPECT_EQ(capture.count("The rendering metrics need the application delegate."), 2);
}

} // namespace
