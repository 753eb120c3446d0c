/*
 * Finishes each frame of the desktop window: endFrame completes the drawing, counts the frame,
 * saves it when a screenshot was requested for that number, and then swaps the buffers.
 * requestScreenshot only stores the request, and a later one replaces it.
 */
#include "Host/WindowGLView.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/Image.h"

#include <SDL.h>

namespace host {

WindowGLView::WindowGLView(const std::string& viewName, engine::GLContext& context)
    : ContextGLView(viewName, context.getDrawableSize()), _context(context) {
    SDL_SetWindowTitle(context.getWindow(), viewName.c_str());
}

WindowGLView* WindowGLView::create(const std::string& viewName, engine::GLContext& context) {
    auto* view = new WindowGLView(viewName, context);
    view->autorelease();
    return view;
}

void WindowGLView::requestScreenshot(const std::string& path, unsigned frameNumber,
                                     std::function<void(bool saved)> done) {
    _screenshotPath = path;
    _screenshotFrame = frameNumber;
    _screenshotDone = std::move(done);
}

void WindowGLView::endFrame() {
    // The swap presents the frame and, offscreen, waits for it.
    endDrawing();
    ++_framesPresented;
    // The count has already been raised, so the first frame is number 1. An empty path means that
    // no request is pending, and a number already passed is not matched.
    if (!_screenshotPath.empty() && _framesPresented == _screenshotFrame) {
        // Read before presenting: after the swap the back buffer's contents are undefined.
        engine::Image image;
        bool saved = readFramePixels(image) && image.saveToFile(_screenshotPath);
        if (!saved) {
            engine::log("WindowGLView: the screenshot %s could not be saved", _screenshotPath.c_str());
        }
        // The request is cleared before the callback runs, so the callback can make a new request
        // without losing it.
        _screenshotPath.clear();
        if (auto done = std::move(_screenshotDone)) {
            done(saved);
        }
    }
    _context.swapBuffers();
}

} // namespace host
