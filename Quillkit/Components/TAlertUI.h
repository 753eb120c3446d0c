#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vec2.h"

namespace engine {
class Node;
class SpriteFrame;
} // namespace engine

namespace vexlo {

class TAlertData;

// What an alert queue knows of its view. A view is also a node (the queue refuses one that is not);
// every operation does nothing here, so a view overrides what it supports.
class TAlertUI {
public:
    virtual TAlertData* getAlertData() const { return nullptr; }
    // Shows other alert data: the content is rebuilt unless it is the data already held.
    virtual void setAlertData(TAlertData* /*data*/) {}
    // Rebuilds the content from the data held.
    virtual void refresh() {}
    virtual bool contentAreaContainsPoint(const engine::Vec2& /*worldPoint*/) { return false; }
    virtual engine::Node* getBgNode() const { return nullptr; }
    virtual void setBgNode(engine::Node* /*background*/) {}
    virtual void setBgNodeWithColor(const engine::Color4B& /*color*/) {}
    virtual void setBgNodeWithFrame(engine::SpriteFrame* /*frame*/, bool /*scale*/, bool /*clip*/) {}
    virtual void setBgNodeWithPattern(engine::SpriteFrame* /*frame*/) {}

protected:
    TAlertUI() = default;
    TAlertUI(const TAlertUI&) = default;
    TAlertUI& operator=(const TAlertUI&) = default;
    // Views are destroyed through their node, never through this interface.
    ~TAlertUI() = default;
};

} // namespace vexlo
