#pragma once

#include "Engine/Scene/Node.h"

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

namespace vexlo {

// A container whose content is either drawn live or replaced by one picture of it, taken at the last
// update(): a static subtree then costs one sprite instead of all its draws. Put the content into
// getContainer().
class TSpeedupNode : public engine::Node {
public:
    static constexpr int PRERENDER_TAG = 0;
    static constexpr int CONTAINER_TAG = 1;

    static TSpeedupNode* create();

    virtual bool isPrerenderAllowed() const { return _prerenderAllowed; }
    virtual void setPrerenderAllowed(bool allowed);
    // Takes a new picture when pre-rendering is allowed, else shows the content live.
    virtual void update();
    using engine::Node::update;
    virtual void switchToPrerenderNode();
    virtual void switchToRealContainer();
    // The content drawn into a new texture of the node's size (rows bottom first, as drawn), with one
    // reference for the caller; null for an empty size. The container is left outside the node.
    virtual engine::Texture2D* prerenderAllChildren();
    bool init() override;
    void setContentSize(const engine::Size& size) override;

    engine::Node* getContainer() const { return _container; }
    engine::Sprite* getPrerenderSprite() const { return _prerenderSprite; }

protected:
    TSpeedupNode() = default;
    ~TSpeedupNode() override;

private:
    bool _prerenderAllowed = false;
    engine::Sprite* _prerenderSprite = nullptr; // retained, also a child
    engine::Node* _container = nullptr;         // retained; a child only while shown live
};

} // namespace vexlo
