#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/Layer.h"

#include <functional>

namespace engine {

// A solid rectangle of the node's content size in its colour and opacity (the displayed ones, so a
// parent that cascades tints and fades it).
//
// The pixels come from the renderer: it installs a draw hook once (setDrawHook) that queues the
// rectangle's commands. Without a hook the layer draws nothing, which is what headless runs need.
class LayerColor : public Layer {
public:
    using DrawHook = std::function<void(LayerColor& layer, RenderQueue& queue,
                                        const AffineTransform& transform, std::uint32_t flags)>;

    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    // The colour, its alpha as the opacity, and the given size.
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // The same with the window size.
    virtual bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The colour as drawn: displayed colour and displayed opacity.
    Color4B getDisplayedColor4B() const;

    void draw(RenderQueue& queue, const AffineTransform& transform, std::uint32_t flags) override;
    // Installs the renderer's drawing (an empty function removes it) and returns the previous hook.
    static DrawHook setDrawHook(DrawHook hook);

protected:
    LayerColor() = default;
};

} // namespace engine
