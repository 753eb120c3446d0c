#pragma once

#include "Engine/Render/RenderTypes.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace engine {

class Sprite;
class Texture2D;

// Draws its sprites, which all show parts of its one texture, as a single command. Only sprites are
// accepted as children; a sprite's own children are not drawn while it is in a batch.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& fileName, std::size_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = DEFAULT_CAPACITY);
    virtual bool initWithTexture(Texture2D* texture, std::size_t capacity);
    bool init() override;

    Texture2D* getTexture() const { return _texture; }
    // The sprites already held keep their texture rectangles and are drawn from the new texture.
    virtual void setTexture(Texture2D* texture);
    std::size_t getCapacity() const { return _capacity; }
    void setBlendFunc(const BlendFunc& blendFunc) {
        _blendFunc = blendFunc;
        _blendFuncSet = true;
    }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    Sprite* acceptChild(Node* child);

    Texture2D* _texture = nullptr; // retained
    std::size_t _capacity = DEFAULT_CAPACITY;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
};

} // namespace engine
