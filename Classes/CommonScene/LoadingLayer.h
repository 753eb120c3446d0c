#pragma once

#include "Quillkit/Components/TLayerColor.h"

namespace vexlo {

// The loading screen: black, with the background image across the whole layer and the publisher's logo
// in the middle.
class LoadingLayer : public TLayerColor {
public:
    static LoadingLayer* create();

    ~LoadingLayer() override;

    // Always true; a missing image leaves its sprite without a frame.
    bool init() override;

    // The part of the layer's width the logo may take.
    static float logoWidthFraction(const engine::Size& layerSize, float screenDiagonalInches,
                                   bool wideScreen);

protected:
    LoadingLayer() = default;
};

} // namespace vexlo
