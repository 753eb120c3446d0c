#pragma once

#include "Quillkit/Components/TLayer.h"

namespace vexlo {

class RootLayer;

// The base of the play screen's three layers: the way up to their root layer and the stage hooks the
// root layer passes on.
class SubLayer : public TLayer {
public:
    bool init() override;

    // The nearest ancestor that is a root layer, or null outside one.
    virtual RootLayer* getRootLayer() const;
    virtual void layout() {}
    virtual void setup() {}
    // Removes every child with clean-up.
    virtual void clear();
    virtual void onStageStarted() {}
    virtual void onStageEnded() {}
    virtual void onStagePaused() {}
    virtual void onStageResumed() {}

    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    SubLayer() = default;
};

} // namespace vexlo
