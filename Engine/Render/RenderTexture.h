#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/RenderQueue.h"

#include <memory>
#include <string>

namespace engine {

class Image;
class Sprite;
class Texture2D;

// An offscreen target of w × h pixels (points), with a stencil buffer. Between begin() and end() nodes are
// drawn into it: visitNode() for any node, also one in no scene, or a node's own visit() into
// getRenderQueue(). A pass begun outside a frame is drawn when it ends, so its pixels can be read at once;
// a pass begun while a frame is visited is drawn in that frame, in its place. Passes nest.
//
// Like every GL framebuffer the texture holds its rows bottom up: a plain sprite on it shows the picture
// upside down. The render texture's own sprite is flipped so that, drawn as a node, it shows it upright.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    virtual bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    void begin();
    void beginWithClear(float red, float green, float blue, float alpha);
    void beginWithClear(float red, float green, float blue, float alpha, float depth);
    void beginWithClear(float red, float green, float blue, float alpha, float depth, int stencil);
    void end();
    // Clears the whole texture at once (a pass of its own).
    void clear(float red, float green, float blue, float alpha);

    // Draws the node into the current pass, placed by its own position, anchor and scale as if it had no
    // parent. Only between begin() and end().
    void visitNode(Node* node);
    // The queue of the current pass, for a node's own visit(); only between begin() and end().
    RenderQueue& getRenderQueue() { return _queue; }
    bool isBegun() const { return _begun; }

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    // The drawn pixels as a new image (one reference for the caller), upright when flipped (rows top first)
    // or as GL holds them. Headless the pixels are transparent black.
    Image* newImage(bool flipImage = true) const;
    // Saves the pixels, upright, as PNG.
    bool saveToFile(const std::string& path) const;

    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void beginPass(unsigned clearFlags, const Color4F& color, float depth, int stencil);
    void drawPass(const std::shared_ptr<RenderQueue>& commands, unsigned clearFlags, const Color4F& color,
                  float depth, int stencil);

    Sprite* _sprite = nullptr; // retained, drawn as this node's content
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    unsigned _framebuffer = 0;
    unsigned _depthStencilBuffer = 0;
    unsigned _contextGeneration = 0;
    RenderQueue _queue;
    bool _begun = false;
    unsigned _clearFlags = 0;
    Color4F _clearColor;
    float _clearDepth = 1.0f;
    int _clearStencil = 0;
};

} // namespace engine
