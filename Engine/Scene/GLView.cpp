/*
 * Fits a design resolution in points into a frame in pixels and turns window touches into design
 * points. A change of frame, design size or policy ends in updateDesignResolution, which derives
 * the scales and the viewport rectangle from the requested size; the visible-area getters and the
 * touch conversion only read those results. Touches pass through one shared routine that converts
 * a point, flips its y and hands it to InputInjector. Until a policy is set, the design resolution
 * simply follows the frame, one point to a pixel.
 */
#include "Engine/Scene/GLView.h"

#include "Engine/Base/Log.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Scene/Events/InputInjector.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation elsewhere.
GLView::Factory& installedFactory() {
    static GLView::Factory factory;
    return factory;
}

GLContextAttributes& requestedAttributes() {
    static GLContextAttributes attributes;
    return attributes;
}

} // namespace

const Size GLView::DEFAULT_FRAME_SIZE{720.0f, 1280.0f};

GLView::GLView(const std::string& viewName, const Size& frameSize)
    : _viewName(viewName), _frameSize(frameSize) {
    _designResolutionSize = frameSize;
    _viewPortRect = Rect(Vec2::ZERO, frameSize);
}

GLView* GLView::createHeadless(const std::string& viewName, const Size& frameSize) {
    auto* view = new GLView(viewName, frameSize);
    view->autorelease();
    return view;
}

GLView* GLView::createWithTitle(const std::string& viewName) {
    // An empty std::function tests false, so the log line below appears only when an installed
    // factory returned null.
    if (const Factory& factory = installedFactory()) {
        if (GLView* view = factory(viewName)) {
            return view;
        }
        log("GLView: the window \"%s\" could not be created; using a headless view", viewName.c_str());
    }
    return createHeadless(viewName, DEFAULT_FRAME_SIZE);
}

void GLView::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void GLView::setGLContextAttrs(const GLContextAttributes& attributes) {
    requestedAttributes() = attributes;
}

GLContextAttributes GLView::getGLContextAttrs() {
    return requestedAttributes();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(std::max(0.0f, width), std::max(0.0f, height));
    // With no policy yet there is nothing to fit: the scales keep their initial 1 and the viewport
    // is the whole frame.
    if (_resolutionPolicy == ResolutionPolicy::UNKNOWN) {
        _designResolutionSize = _frameSize;
        _viewPortRect = Rect(Vec2::ZERO, _frameSize);
        return;
    }
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    ENGINE_ASSERT(width > 0.0f && height > 0.0f, "the design resolution must not be empty");
    ENGINE_ASSERT(policy != ResolutionPolicy::UNKNOWN, "should set a resolution policy");
    if (width <= 0.0f || height <= 0.0f || policy == ResolutionPolicy::UNKNOWN) {
        return;
    }
    _designResolutionSize = Size(width, height);
    _requestedDesignSize = _designResolutionSize;
    _resolutionPolicy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts from the requested size, not from _designResolutionSize, which the FIXED_* cases
    // overwrite; otherwise each resize would build on the last adjusted size. An empty frame
    // returns early with the previous scales kept, so the divisions here and in the getters never
    // see a zero frame scale.
    Size design = _requestedDesignSize;
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || design.width <= 0.0f ||
        design.height <= 0.0f) {
        return;
    }
    _scaleX = _frameSize.width / design.width;
    _scaleY = _frameSize.height / design.height;
    switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER:
        // A 640x960 design in a 720x1280 frame has scales 1.125 and 1.333. Taking 1.333 makes the
        // viewport about 853 pixels wide with its x origin near -67, so both sides are cropped.
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
        break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        // Rounded up so that the design covers the frame to its edge: 1280x720 pixels with a
        // design height of 320 give a scale of 2.25 and a width of 568.9, hence 569.
        design.width = std::ceil(_frameSize.width / _scaleX);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        design.height = std::ceil(_frameSize.height / _scaleY);
        break;
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::UNKNOWN:
        break;
    }
    _designResolutionSize = design;
    float viewWidth = design.width * _scaleX;
    float viewHeight = design.height * _scaleY;
    _viewPortRect = Rect((_frameSize.width - viewWidth) / 2.0f, (_frameSize.height - viewHeight) / 2.0f,
                         viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        // Half of what is cropped on each axis. In a 720x1280 frame with a 640x960 design, 540
        // points of the width are visible, so the origin is (50, 0).
        return Vec2((_designResolutionSize.width - _frameSize.width / _scaleX) / 2.0f,
                    (_designResolutionSize.height - _frameSize.height / _scaleY) / 2.0f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setContentScaleFactor(float factor) {
    ENGINE_ASSERT(factor > 0.0f, "the content scale factor must be positive");
    if (factor > 0.0f) {
        _contentScaleFactor = factor;
    }
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    _scissorRect = Rect(x, y, width, height);
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

void GLView::handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) {
        return;
    }
    // Held: a touch callback may replace the director's view.
    RetainedPtr<GLView> protector(this);
    for (int i = 0; i < count; ++i) {
        Vec2 viewPoint = convertFramePixelToPoint(xs[i], ys[i]);
        // Turns y down into y up: with a design height of 960, a point 100 below the top becomes y
        // 860.
        Vec2 location(viewPoint.x, _designResolutionSize.height - viewPoint.y);
        switch (phase) {
        case TouchPhase::Began:
            InputInjector::touchBegan(ids[i], location);
            break;
        case TouchPhase::Moved:
            InputInjector::touchMoved(ids[i], location);
            break;
        case TouchPhase::Ended:
            InputInjector::touchEnded(ids[i], location);
            break;
        case TouchPhase::Cancelled:
            InputInjector::touchCancelled(ids[i], location);
            break;
        }
    }
}

Vec2 GLView::convertFramePixelToPoint(float x, float y) const {
    // Undoes the fit. The viewport is centred, so its y origin serves equally from the top or the
    // bottom; a pixel in a letterbox bar gives a point outside the design area.
    return Vec2((x - _viewPortRect.origin.x) / _scaleX, (y - _viewPortRect.origin.y) / _scaleY);
}

} // namespace engine
