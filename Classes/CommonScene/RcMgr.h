#pragma once

#include "Quillkit/Model/TRcMgr.h"

#include <string>

namespace vexlo {

// The game's resource manager: the resource scale from the screen's short side, and the image-pack step
// (the game ships no packs, so it loads none).
class RcMgr : public TRcMgr {
public:
    // The size class of the image packs for a short side.
    struct ImageClass {
        std::string pattern; // pack file name, with the pack number and the extension
        float baseSize = 0.0f;
        float ratio = 1.0f;   // short side / base size, snapped to 1 inside (0.9, 1.1)
        float rcScale = 1.0f; // short side / 768
    };
    static ImageClass imageClassFor(float shortSide);
    static bool loadsLowPriorityFor(float shortSide) { return shortSide > 399.0f; }

    static bool initSharedInstance();
    RcMgr() = default;
    ~RcMgr() override;

    bool init() override;
    void preloadResources() override;
    // Sets the resource scale and loads the image packs.
    virtual void preloadImageData();
    // True on screens whose short side is above 399.
    virtual bool shouldLoadLowPriorityRc();

private:
    static float renderingShortSide();
};

} // namespace vexlo
