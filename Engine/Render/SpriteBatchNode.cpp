/*
 * Gathers the quads of many sprites into one vertex list and queues it as a single command with
 * the batch's own texture and blend function. Children enter through acceptChild, which marks each
 * sprite with setBatchNode so that Sprite::draw returns early; the removal functions and the
 * destructor clear that mark. visit does the drawing, asking each visible sprite for its triangles
 * under the combined transform.
 */
#include "Engine/Render/SpriteBatchNode.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Autoreleased.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TrianglesCommand.h"

#include <vector>

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, std::size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    return initAutoreleased(new SpriteBatchNode(),
                            [&](SpriteBatchNode& batch) { return batch.initWithTexture(texture, capacity); });
}

// A sprite retained elsewhere can outlive the batch. Its unretained batch pointer would then
// dangle and still keep it from drawing itself.
SpriteBatchNode::~SpriteBatchNode() {
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->setBatchNode(nullptr);
        }
    }
    releaseAndClear(_texture);
}

bool SpriteBatchNode::init() {
    return initWithTexture(nullptr, DEFAULT_CAPACITY);
}

// A null texture is accepted, and a capacity of zero becomes DEFAULT_CAPACITY.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!Node::init()) {
        return false;
    }
    _capacity = capacity > 0 ? capacity : DEFAULT_CAPACITY;
    setTexture(texture);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    if (!_blendFuncSet) {
        _blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                                  : BlendFunc::ALPHA_PREMULTIPLIED;
    }
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->setTexture(texture);
            // Setting the same rectangle again recomputes the texture coordinates, which
            // Sprite::setTexture leaves alone: a right edge at pixel 50 is 0.5 in a texture 100
            // wide but 0.25 in one 200 wide. Passing the current content size keeps a trimmed
            // sprite's box.
            sprite->setTextureRect(sprite->getTextureRect(), sprite->isTextureRectRotated(),
                                   sprite->getContentSize());
        }
    }
}

// A null result tells the addChild overloads to attach nothing.
Sprite* SpriteBatchNode::acceptChild(Node* child) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    ENGINE_ASSERT(sprite != nullptr, "SpriteBatchNode only supports Sprites as children");
    if (!sprite) {
        return nullptr;
    }
    ENGINE_ASSERT(sprite->getTexture() == _texture,
                  "Sprite is not using the same texture as the SpriteBatchNode");
    if (getChildrenCount() >= _capacity) {
        // Integer arithmetic: 29 grows to 116 / 3 + 1 = 39. The + 1 makes even a capacity of 1
        // grow.
        _capacity = _capacity * 4 / 3 + 1; // grows like an atlas would
    }
    sprite->setBatchNode(this);
    return sprite;
}

void SpriteBatchNode::addChild(Node* child) {
    if (Sprite* sprite = acceptChild(child)) {
        Node::addChild(sprite);
    }
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (Sprite* sprite = acceptChild(child)) {
        Node::addChild(sprite, localZOrder);
    }
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (Sprite* sprite = acceptChild(child)) {
        Node::addChild(sprite, localZOrder, tag);
    }
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (Sprite* sprite = acceptChild(child)) {
        Node::addChild(sprite, localZOrder, name);
    }
}

// Only a sprite whose parent is this batch loses its mark, so a sprite of another batch is
// unaffected. The mark is cleared before the base call, which may drop the last reference.
void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->getParent() == this) {
        sprite->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->setBatchNode(nullptr);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::visit(RenderQueue& queue, const AffineTransform& parentTransform,
                            std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    const AffineTransform& transform = getModelViewTransform();
    std::vector<V2F_C4B_T2F> triangles;
    // Two triangles of three vertices for each child; hidden or empty sprites merely leave room
    // unused.
    triangles.reserve(getChildrenCount() * 6);
    for (Node* child : getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (!sprite || !sprite->isVisible()) {
            continue;
        }
        sprite->appendTriangles(transform * sprite->getNodeToParentTransform(), triangles);
    }
    (void)flags;
    // One command has one state, so the sprites' own blend functions and shader programs play no
    // part here.
    TrianglesCommand::queue(queue, getGlobalZOrder(), std::move(triangles), _texture, _blendFunc, nullptr,
                            this);
}

} // namespace engine
