#pragma once

#include "Engine/Render/ClippingNode.h"

namespace vexlo {

// A stencil clipping node whose children are drawn only inside its own content rectangle: the stencil
// is an opaque white colour layer that always has the node's content size. Clipping can be switched off,
// and the children are then drawn everywhere.
class TClippingNode : public engine::ClippingNode {
public:
    static TClippingNode* create();

    using engine::ClippingNode::init;
    bool init() override;
    void setContentSize(const engine::Size& size) override;
    virtual bool getClippingEnabled() const { return _clippingEnabled; }
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

    void visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    TClippingNode() = default;

private:
    bool _clippingEnabled = true;
};

} // namespace vexlo
