#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not). The stencil
// is not a child: it is drawn with the clipping node's transform into the stencil buffer alone, and with
// an alpha threshold below 1 only its texels more opaque than the threshold count. Clipping nodes nest,
// each inner one clipping within the outer ones, up to eight deep.
class ClippingNode : public Node {
public:
    static constexpr int MAX_DEPTH = 8;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    virtual void setStencil(Node* stencil);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    void visit(RenderQueue& queue, const AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    Node* _stencil = nullptr; // retained; not a child
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

} // namespace engine
