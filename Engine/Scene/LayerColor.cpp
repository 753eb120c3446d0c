/*
 * Keeps a coloured rectangle's state in the ordinary node properties and leaves the drawing to a
 * hook shared by all layers of this type. The create and init variants end in the three-argument
 * initWithColor, which splits the colour into node colour and opacity. At draw time the hook
 * receives the layer and can read the cascaded result through getDisplayedColor4B.
 */
#include "Engine/Scene/LayerColor.h"

#include "Engine/Scene/Director.h"

namespace engine {

namespace {

LayerColor::DrawHook& drawHook() {
    static LayerColor::DrawHook hook;
    return hook;
}

} // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    // Alpha 0 makes a layer created without a colour fully transparent until setOpacity raises it.
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size and would overwrite the requested one.
    setContentSize(Size(width, height));
    return true;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

Color4B LayerColor::getDisplayedColor4B() const {
    return Color4B(getDisplayedColor(), getDisplayedOpacity());
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) {
    if (const DrawHook& hook = drawHook()) {
        hook(*this, queue, transform, flags);
    }
}

LayerColor::DrawHook LayerColor::setDrawHook(DrawHook hook) {
    // A moved-from std::function has an unspecified value, so the slot is not usable again until
    // the next line assigns it.
    DrawHook previous = std::move(drawHook());
    drawHook() = std::move(hook);
    return previous;
}

} // namespace engine
