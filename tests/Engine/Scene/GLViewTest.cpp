/*
 * Checks how a GLView fits a design resolution into a window frame, and how createWithTitle
 * chooses between an installed factory and a headless view. The factory and the context attributes
 * are static, so they would carry over from one test to the next: the fixture clears the factory,
 * and the attributes test puts the defaults back itself. Tests that create views drain the
 * autorelease pool at their end.
 */
#include "Engine/Scene/GLView.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::GLView;
using engine::ResolutionPolicy;
using engine::Size;

class GLViewTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early. One factory below captures a local string by
    // reference and must not be called once that test has returned.
    void TearDown() override { GLView::setFactory(nullptr); }
};

TEST_F(GLViewTest, DesignResolutionPolicies) {
    // The scales are frame pixels per design unit. The viewport is in frame pixels, the visible
    // size in design units.
    struct Case {
        ResolutionPolicy policy;
        Size frame;
        Size design;
        float scaleX;
        float scaleY;
        engine::Rect viewPort;
        Size visible;
    };
    // The starting point is frame / design for each axis. For the no-border row that is 1440 / 720
    // = 2 and 1280 / 1280 = 1; the larger wins, the content becomes 1440 x 2560, is centred at y =
    // (1280 - 2560) / 2 = -640, and only 1280 / 2 = 640 units of height stay visible. Show-all
    // takes the smaller scale instead.
    const Case cases[] = {
        // Show-all letterboxes: a wider window gets bars left and right.
        {ResolutionPolicy::SHOW_ALL, Size(1600, 1280), Size(720, 1280), 1.0f, 1.0f,
         engine::Rect(440, 0, 720, 1280), Size(720, 1280)},
        {ResolutionPolicy::SHOW_ALL, Size(360, 1280), Size(720, 1280), 0.5f, 0.5f,
         engine::Rect(0, 320, 360, 640), Size(720, 1280)},
        {ResolutionPolicy::EXACT_FIT, Size(1440, 1280), Size(720, 1280), 2.0f, 1.0f,
         engine::Rect(0, 0, 1440, 1280), Size(720, 1280)},
        {ResolutionPolicy::NO_BORDER, Size(1440, 1280), Size(720, 1280), 2.0f, 2.0f,
         engine::Rect(0, -640, 1440, 2560), Size(720, 640)},
        {ResolutionPolicy::FIXED_HEIGHT, Size(1440, 1280), Size(720, 1280), 1.0f, 1.0f,
         engine::Rect(0, 0, 1440, 1280), Size(1440, 1280)},
    };
    for (const Case& c : cases) {
        GLView* view = GLView::createHeadless("test", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_TRUE(view->getViewPortRect().equals(c.viewPort)) << static_cast<int>(c.policy);
        EXPECT_TRUE(view->getVisibleSize().equals(c.visible)) << static_cast<int>(c.policy);
    }
    engine::AutoreleasePool::getCurrent().drain();
}

TEST_F(GLViewTest, FrameChangeKeepsThePolicy) {
    GLView* view = GLView::createHeadless("test", Size(720, 1280));
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(1440, 2560);
    // The new frame alone recomputes the scale, 1440 / 720 = 2, with no second call to set the
    // design size.
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_TRUE(view->getDesignResolutionSize().equals(Size(720, 1280)));
    // This conversion divides by the scale and does not flip y: pixel 0 stays at 0.
    EXPECT_TRUE(view->convertFramePixelToPoint(1440, 0).equals(engine::Vec2(720, 0)));
    engine::AutoreleasePool::getCurrent().drain();
}

TEST_F(GLViewTest, CreateWithTitleUsesTheInstalledFactory) {
    // With no factory installed the result is a headless view of the default frame size.
    GLView* headless = GLView::createWithTitle("Tresko");
    EXPECT_FALSE(headless->isOpenGLReady());
    EXPECT_TRUE(headless->getFrameSize().equals(GLView::DEFAULT_FRAME_SIZE));

    // Reports itself ready, which a headless view does not, so isOpenGLReady tells which path made
    // the view.
    class WindowedView : public GLView {
    public:
        explicit WindowedView(const std::string& name) : GLView(name, Size(100, 200)) {}
        bool isOpenGLReady() const override { return true; }
    };
    std::string askedFor;
    GLView::setFactory([&askedFor](const std::string& name) -> GLView* {
        askedFor = name;
        auto* view = new WindowedView(name);
        // The view is handed over autoreleased, so the test never releases it and the final drain
        // drops this reference.
        view->autorelease();
        return view;
    });
    GLView* windowed = GLView::createWithTitle("Tresko");
    EXPECT_EQ(askedFor, "Tresko");
    EXPECT_TRUE(windowed->isOpenGLReady());

    // A factory that cannot make a window falls back to a headless view, and says so.
    GLView::setFactory([](const std::string&) -> GLView* { return nullptr; });
    // Created before the call so that the message falls within its lifetime.
    testing_support::LogCapture capture;
    GLView* fallback = GLView::createWithTitle("Tresko");
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->isOpenGLReady());
    EXPECT_TRUE(
        capture.contains("GLView: the window \"Tresko\" could not be created; using a headless view"));
    engine::AutoreleasePool::getCurrent().drain();
}

TEST_F(GLViewTest, ContextAttributesAreKeptForTheWindow) {
    engine::GLContextAttributes attributes;
    attributes.depthBits = 16;
    attributes.stencilBits = 0;
    GLView::setGLContextAttrs(attributes);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 16);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 0);
    GLView::setGLContextAttrs(engine::GLContextAttributes());
}

} // namespace
