#pragma once

#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Components/TAutoScaleBgNode.h"

#include <string>

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

// The overlay that hosts dialogs and alerts: the director's notification node, drawn above whatever
// scene runs and left in place by scene changes. It is placed like a root layer of a scene, shows only
// while it holds a child other than its background (tagged BACKGROUND_TAG), and, never being part of a
// scene, runs its own enter step whenever a child is added, which sets the new child running.
class TNotificationNode : public TAutoScaleBgNode {
public:
    static constexpr int BACKGROUND_TAG = -2147483647 - 1;

    static TNotificationNode* sharedNotificationNode();
    // The overlay when one has been made, else null (none is made).
    static TNotificationNode* getExistingInstance() { return s_instance; }
    // Throws a TException* "TNotificationNode instance already exists" when there is one already.
    static TNotificationNode* initSharedInstance();

    bool init() override;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    virtual void onChildAdded(engine::Node* child);
    // The child is null when all children went at once.
    virtual void onChildRemoved(engine::Node* child);
    // Backgrounds of the overlay's size, tagged BACKGROUND_TAG.
    virtual void setBgNodeWithColor(const engine::Color4B& color);
    virtual void setBgNodeWithFrame(engine::SpriteFrame* frame, bool scale, bool clip);
    virtual void setBgNodeWithPattern(engine::SpriteFrame* frame);
    // Placed again on the rendering target rectangle; the orientations go on unchanged to every child
    // that handles them.
    virtual void onDeviceOrientationChange(_device_orientation oldOrientation,
                                           _device_orientation newOrientation);

protected:
    TNotificationNode();
    ~TNotificationNode() override;

private:
    using TAutoScaleBgNode::init;

    void installBackground(engine::Node* bg);
    void updateVisibility();

    static TNotificationNode* s_instance;
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
