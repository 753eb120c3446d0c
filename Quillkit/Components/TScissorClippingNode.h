#pragma once

#include "Engine/Base/AffineTransform.h"
#include "Engine/Base/Rect.h"
#include "Engine/Scene/Node.h"

namespace vexlo {

// Clips its children to its own rectangle with the scissor test. The rectangle is the node's origin in
// world space and its content size times its own scale (ancestors' scales are not applied), in pixels
// at the content scale factor. Inside enclosing clipping nodes, and inside any scissor box already in
// force when it draws, it clips to the intersection; after its children it puts back the scissor state
// it found. The scissor work runs as render commands, so it nests in drawing order with the engine's
// scroll views.
class TScissorClippingNode : public engine::Node {
public:
    static TScissorClippingNode* create();

    virtual bool getClippingEnabled() const { return _clippingEnabled; }
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    virtual void computeClippingRectInWorldSpace();
    // Narrows the scissor to the rectangle (computed anew when asked) within the enclosing clipping nodes.
    virtual void beginNodeClipping(bool compute);
    // Puts back the scissor state that the matching begin found.
    virtual void endNodeClipping();
    bool init() override;
    void visit(engine::RenderQueue& queue, const engine::AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

    // In pixels; zero until first computed.
    const engine::Rect& getClippingRect() const { return _clippingRect; }

protected:
    TScissorClippingNode() = default;

private:
    // Where the commands go: the queue of the visit, or, outside a visit, one run at once.
    void queueCommands(void (*queueWork)(engine::RenderQueue&, float, const engine::Rect&),
                       const engine::Rect& pointsRect);

    bool _clippingEnabled = false;
    engine::Rect _clippingRect;
    // Only during visit(): the queue and this node's world transform for the visit.
    engine::RenderQueue* _visitQueue = nullptr; // not owned
    engine::AffineTransform _visitTransform;
};

} // namespace vexlo
