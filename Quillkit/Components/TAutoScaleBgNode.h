#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Scene/Node.h"

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// A plain node whose background child always has the node's own content size (it is resized, not
// scaled). A background without a local z-order of its own goes behind the other children (-1000).
class TAutoScaleBgNode : public engine::Node {
public:
    static constexpr int BACKGROUND_Z_ORDER = -1000;

    static TAutoScaleBgNode* create(engine::Node* bg);
    // A nine-slice background of the frame; the zero rectangle gives the engine's default insets.
    static TAutoScaleBgNode* create(engine::SpriteFrame* frame, const engine::Rect& capInsets);

    virtual engine::Node* getBg() const { return _bg; }
    // Replaces the background (the old one is removed with clean-up); null removes it.
    virtual void setBg(engine::Node* bg);
    using engine::Node::init;
    virtual bool init(engine::Node* bg);
    virtual bool init(engine::SpriteFrame* frame, const engine::Rect& capInsets);
    void setContentSize(const engine::Size& size) override;

protected:
    TAutoScaleBgNode() = default;
    ~TAutoScaleBgNode() override;

private:
    engine::Node* _bg = nullptr; // retained, also a child
};

} // namespace vexlo
