#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Scene/Node.h"

namespace vexlo {

// A background and a label centred on each other; the badge takes the larger width and the larger height
// of the two. Each node is centred when it is set, against the size the badge has then.
class TBadge : public engine::Node {
public:
    static TBadge* create();

    virtual engine::Node* getBgNode() const { return _bgNode; }
    // Replaces the background (the old one is removed with clean-up); null removes it.
    virtual void setBgNode(engine::Node* node);
    virtual engine::Node* getLabelNode() const { return _labelNode; }
    virtual void setLabelNode(engine::Node* node);
    // A sprite of a filled disc as wide as the badge, for setBgNode.
    virtual engine::Node* createCircleBgNode(const engine::Color4F& color);
    virtual void adjustBgNode();
    virtual void adjustLabelNode();
    virtual void updateBadge();
    bool init() override;

    static constexpr int BG_TAG = 0;
    static constexpr int LABEL_TAG = 1;

protected:
    TBadge() = default;
    ~TBadge() override;

private:
    void replaceNode(engine::Node*& field, engine::Node* node, int localZOrder, int tag);
    void centre(engine::Node* node);

    engine::Node* _bgNode = nullptr;    // retained, also a child
    engine::Node* _labelNode = nullptr; // retained, also a child
};

} // namespace vexlo
