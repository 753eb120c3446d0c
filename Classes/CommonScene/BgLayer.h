#pragma once

#include "Classes/CommonScene/SubLayer.h"
#include "Classes/GameLayer/StyleChangeListener.h"

namespace vexlo {

// The table backdrop of the current theme, tiled or scaled to cover the layer; redrawn at every layout,
// orientation change and backdrop change.
class BgLayer : public SubLayer, public StyleChangeListener {
public:
    static constexpr int kBackdropTag = 100;

    static BgLayer* create();
    ~BgLayer() override;

    // Also listens to the theme manager.
    bool init() override;
    void layout() override { updateBg(); }
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override;
    void onBackDropStyleChange(_back_drop_style oldStyle, _back_drop_style newStyle) override;
    // Replaces the backdrop child; none when the theme has no backdrop image.
    virtual void updateBg();

protected:
    BgLayer() = default;
};

} // namespace vexlo
