#include "Classes/CommonScene/RcMgr.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Model/RenderingMetrics.h"

#include <algorithm>

namespace vexlo {

namespace {

// The game ships no image packs.
constexpr int kImagePackCount = 0;
constexpr float kScaleBaseSide = 768.0f;

struct SizeClass {
    float below; // the class holds short sides under this one
    const char* pattern;
    float baseSize;
};

constexpr SizeClass kSizeClasses[] = {
    {260.0f, "images-%dls.%s", 240.0f}, {400.0f, "images-%dl.%s", 320.0f},
    {500.0f, "images-%dms.%s", 480.0f}, {650.0f, "images-%dmm.%s", 600.0f},
    {850.0f, "images-%dm.%s", 768.0f},  {1200.0f, "images-%dhs.%s", 1080.0f},
};
constexpr SizeClass kLargestClass = {0.0f, "images-%dh.%s", 1536.0f};

} // namespace

RcMgr::ImageClass RcMgr::imageClassFor(float shortSide) {
    const SizeClass* chosen = &kLargestClass;
    for (const SizeClass& sizeClass : kSizeClasses) {
        if (shortSide < sizeClass.below) {
            chosen = &sizeClass;
            break;
        }
    }
    ImageClass result;
    result.pattern = chosen->pattern;
    result.baseSize = chosen->baseSize;
    result.ratio = shortSide / chosen->baseSize;
    if (result.ratio > 0.9f && result.ratio < 1.1f) {
        result.ratio = 1.0f;
    }
    result.rcScale = shortSide / kScaleBaseSide;
    return result;
}

bool RcMgr::initSharedInstance() {
    return initSharedInstanceOf<RcMgr>();
}

RcMgr::~RcMgr() {
    engine::log("RcMgr is being deallocated...");
}

bool RcMgr::init() {
    return TRcMgr::init();
}

void RcMgr::preloadResources() {
    preloadImageData();
}

float RcMgr::renderingShortSide() {
    const engine::Size size = getRenderingSize();
    return std::min(size.width, size.height);
}

void RcMgr::preloadImageData() {
    const ImageClass sizeClass = imageClassFor(renderingShortSide());
    _rcScale = sizeClass.rcScale;
    // Each pack would be a scrambled texture named by the pattern with its frame dictionary; the game
    // ships none, so kImagePackCount is 0 and no texture is added.
    static_assert(kImagePackCount == 0, "image packs need their texture key");
}

bool RcMgr::shouldLoadLowPriorityRc() {
    return loadsLowPriorityFor(renderingShortSide());
}

} // namespace vexlo
