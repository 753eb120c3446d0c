#pragma once

#include "Quillkit/Components/TClippingNode.h"

namespace engine {
class SpriteBatchNode;
class SpriteFrame;
} // namespace engine

namespace vexlo {

// Covers its content rectangle with copies of one sprite frame, columns from the left, each from the
// bottom up; the last column and row are cut off by the clipping. All tiles are sprites of one batch
// node, drawn in one batch. Every change of frame or size rebuilds the tiles.
class TRepeatView : public TClippingNode {
public:
    static TRepeatView* create(engine::SpriteFrame* frame);
    using engine::Node::update;
    using TClippingNode::init;

    virtual engine::SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    virtual void setSpriteFrame(engine::SpriteFrame* frame);
    virtual bool init(engine::SpriteFrame* frame);
    // Rebuilds the tiles.
    virtual void update();
    void setContentSize(const engine::Size& size) override;

    engine::SpriteBatchNode* getBatchNode() const { return _batchNode; }

protected:
    TRepeatView() = default;
    ~TRepeatView() override;

private:
    engine::SpriteFrame* _spriteFrame = nullptr;   // retained
    engine::SpriteBatchNode* _batchNode = nullptr; // retained, also a child
};

} // namespace vexlo
