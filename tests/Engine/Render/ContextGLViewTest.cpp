/*
 * Tests a GL view whose 32 × 32 design points lie on a 64 × 64 pixel window, so one point is two
 * pixels. The fixture hands the view to a headless director and runs a scene; the drawing tests
 * then go through beginFrame, visit, execute, readFramePixels and endFrame in that order. Visiting
 * records commands and executing draws them, which is why a scissor set through the view during
 * the visit and one set by a running command are tested apart.
 */
#include "Engine/Render/ContextGLView.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/UI/ScissorClip.h"
#include "Support/GLTestContext.h"
#include "Support/HeadlessDirector.h"
#include "Support/PixelMatchers.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::ContextGLView;
using engine::Rect;
using testing_support::NearColor;

// Draws a frame of the director on the test context's window (64 × 64 pixels).
class ContextGLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        _view = ContextGLView::create("test", engine::Size(64, 64));
        // Both sides scale by 64 / 32 = 2, so SHOW_ALL leaves no borders and the view port fills
        // the window.
        _view->setDesignResolutionSize(32, 32, engine::ResolutionPolicy::SHOW_ALL);
        _director.director()->setOpenGLView(_view);
        _scene = _director.runScene();
    }

    testing_support::HeadlessDirector _director{engine::Size(64, 64)};
    ContextGLView* _view = nullptr;
    engine::Scene* _scene = nullptr;
};

TEST_F(ContextGLViewTest, ScissorPointsMapOntoTheViewPort) {
    EXPECT_EQ(_view->pointsToPixels(Rect(1, 2, 3, 4)), Rect(2, 4, 6, 8));
    EXPECT_EQ(_view->pixelsToPoints(Rect(2, 4, 6, 8)), Rect(1, 2, 3, 4));
    _view->setScissorEnabled(true);
    _view->setScissorInPoints(1, 2, 3, 4);
    EXPECT_TRUE(_view->isScissorEnabled());
    // The view answers in points, while the renderer's box is in pixels: twice the values, (2, 4,
    // 6, 8).
    EXPECT_EQ(_view->getScissorRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(engine::Renderer::getInstance()->getScissorBox(), Rect(2, 4, 6, 8));
    // The renderer is shared through getInstance, so the scissor must not stay on for later tests.
    _view->setScissorEnabled(false);
}

TEST_F(ContextGLViewTest, TheDirectorsFrameIsDrawnInDesignPoints) {
    REQUIRE_GL_CONTEXT();
    // 16 points are 32 pixels: column 10 falls on the layer, column 50 on the opaque black
    // background.
    engine::LayerColor* layer = engine::LayerColor::create(Color4B(0, 255, 0, 255), 16, 32);
    _scene->addChild(layer);
    engine::Renderer::getInstance()->setScissorEnabled(true); // the frame starts from a clean state
    _view->beginFrame();
    _director.director()->getRenderQueue().clear();
    _scene->visit(_director.director()->getRenderQueue(), engine::AffineTransform::IDENTITY, 0);
    _director.director()->getRenderQueue().execute();
    engine::Image image;
    ASSERT_TRUE(_view->readFramePixels(image));
    _view->endFrame();
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_THAT(image.getPixel(10, 40), NearColor(Color4B(0, 255, 0, 255), 1));
    EXPECT_THAT(image.getPixel(50, 40), NearColor(Color4B(0, 0, 0, 255), 1));
}

TEST_F(ContextGLViewTest, AScissorSetDuringTheVisitTakesEffectInOrder) {
    REQUIRE_GL_CONTEXT();
    // A node that switches the scissor on around its children during the visit, through the view.
    class Clipped : public engine::Node {
    public:
        void visit(engine::RenderQueue& queue, const engine::AffineTransform& transform,
                   std::uint32_t flags) override {
            engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
            // Nothing is drawn yet at this point. The switch has to enter the queue between the
            // drawing commands; applied at once, it would be off again before execute and the red
            // layer would fill the window.
            view->setScissorEnabled(true);
            // 8 points wide, so pixels 0 to 15 stay red and column 40 is cut.
            view->setScissorInPoints(0, 0, 8, 32);
            Node::visit(queue, transform, flags);
            view->setScissorEnabled(false);
        }
    };
    auto* clipped = new Clipped();
    clipped->init();
    clipped->autorelease();
    _scene->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255), 32, 4));
    clipped->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 32, 32));
    _scene->addChild(clipped);
    // Covers the bottom 4 points, which are image rows 56 to 63 as rows count from the top; row 62
    // is read below.
    _scene->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255), 32, 4));

    _director.director()->mainLoop(0.0f);
    // The frame was presented; draw it again and read it before the end.
    _view->beginFrame();
    engine::RenderQueue& queue = _director.director()->getRenderQueue();
    queue.clear();
    _scene->visit(queue, engine::AffineTransform::IDENTITY, 0);
    queue.execute();
    engine::Image image;
    ASSERT_TRUE(_view->readFramePixels(image));
    _view->endFrame();
    EXPECT_THAT(image.getPixel(4, 32), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(image.getPixel(40, 32), NearColor(Color4B(0, 0, 0, 255), 1));
    // Drawn after the clipped node: not clipped.
    EXPECT_THAT(image.getPixel(40, 62), NearColor(Color4B(0, 255, 0, 255), 1));
}

TEST_F(ContextGLViewTest, ScissorCommandsThatRunWithTheFrameTakeEffectAtOnce) {
    REQUIRE_GL_CONTEXT();
    // The engine's scroll views clip with commands that call the view when they run.
    class Clipped : public engine::Node {
    public:
        void visit(engine::RenderQueue& queue, const engine::AffineTransform& transform,
                   std::uint32_t flags) override {
            engine::ScissorClip::visitClipped(*this, queue, transform, flags);
        }
    };
    auto* clipped = new Clipped();
    clipped->init();
    clipped->autorelease();
    // The content size sets the clip: 8 points, or 16 pixels, of the 32-point red layer remain.
    clipped->setContentSize(engine::Size(8, 32));
    clipped->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 32, 32));
    _scene->addChild(clipped);

    _view->beginFrame();
    engine::RenderQueue& queue = _director.director()->getRenderQueue();
    queue.clear();
    _scene->visit(queue, engine::AffineTransform::IDENTITY, 0);
    queue.execute();
    engine::Image image;
    ASSERT_TRUE(_view->readFramePixels(image));
    _view->endFrame();
    EXPECT_THAT(image.getPixel(4, 32), NearColor(Color4B(255, 0, 0, 255), 1));
    EXPECT_THAT(image.getPixel(40, 32), NearColor(Color4B(0, 0, 0, 255), 1));
    // The clip has to switch itself off again once its children are drawn.
    EXPECT_FALSE(engine::Renderer::getInstance()->isScissorEnabled());
}

} // namespace
