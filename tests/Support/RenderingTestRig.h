#pragma once

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Rect.h"
#include "Engine/Base/Size.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/TestAppDelegate.h"

namespace testing_support {

// An application delegate whose rendering configuration a test sets.
class RenderingTestDelegate : public TestAppDelegate {
public:
    vexlo::_rendering_config& renderingConfig() { return _renderingConfig; }
};

// A headless director with a portrait window of `frameSize` and a delegate whose rendering size is
// `renderingSize` in portrait (landscape: the sides swapped) on the target rectangle in both.
class RenderingTestRig {
public:
    explicit RenderingTestRig(const engine::Size& renderingSize = engine::Size(600.0f, 800.0f),
                              const engine::Rect& target = engine::Rect::ZERO,
                              const engine::Size& frameSize = engine::Size(720.0f, 1280.0f))
        : _director(frameSize), _delegate(new RenderingTestDelegate()) {
        setRendering(renderingSize, target);
    }
    ~RenderingTestRig() {
        engine::AutoreleasePool::getCurrent().drain();
        LogCapture farewell; // the delegate's deallocation line
        _delegate->release();
    }
    RenderingTestRig(const RenderingTestRig&) = delete;
    RenderingTestRig& operator=(const RenderingTestRig&) = delete;

    void setRendering(const engine::Size& portraitSize, const engine::Rect& target) {
        vexlo::_rendering_config& config = _delegate->renderingConfig();
        config.portraitSize = portraitSize;
        config.landscapeSize = engine::Size(portraitSize.height, portraitSize.width);
        config.portraitTargetRect = target;
        config.landscapeTargetRect = target;
    }
    // A new window of the size, which decides between the portrait and the landscape rendering size.
    static void setWindow(const engine::Size& frameSize) {
        engine::Director::getInstance()->setOpenGLView(engine::GLView::createHeadless("test", frameSize));
    }

    HeadlessDirector& director() { return _director; }
    RenderingTestDelegate* delegate() const { return _delegate; }

private:
    HeadlessDirector _director;
    RenderingTestDelegate* _delegate;
};

} // namespace testing_support
