// Any bytes as a sprite-sheet property list, read in every format and at several scales onto a small
// texture: no crash, and every frame that is added has a finite, non-negative rectangle. The same bytes
// also go through the brace-notation readers.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/GeometryText.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Quillkit/Components/TTextureUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sends the bytes through the geometry readers, then parses them as a property list and adds its
// frames to the shared sprite-frame cache under each pairing of three scales with formats 0 to 3.
// A last pass uses the sheet with its own metadata. The cache outlives each pass, so it is emptied
// every time; otherwise a frame left by one scale or format could answer the lookup of the next.
// The 16 by 8 texture is made once and kept for the whole process.
engine::Texture2D* sheetTexture() {
    static engine::Texture2D* texture = [] {
        std::vector<unsigned char> pixels(16 * 8 * 4, 255);
        auto* image = new engine::Image();
        image->initWithRawData(pixels.data(), pixels.size(), 16, 8);
        auto* made = new engine::Texture2D();
        made->initWithImage(image);
        image->release();
        return made;
    }();
    return texture;
}

bool isUsable(const engine::Rect& rect) {
    const float values[] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    for (float value : values) {
        // The finite test is needed beside the sign test, because NaN < 0 is false and NaN would
        // pass. A zero width or height is allowed.
        if (!std::isfinite(value) || value < 0.0f) {
            return false;
        }
    }
    return true;
}

void checkFrames(const engine::ValueMap& sheet) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto frames = sheet.find("frames");
    if (frames == sheet.end()) {
        return;
    }
    for (const auto& [name, entry] : frames->second.asValueMap()) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        // A sheet entry need not have produced a frame, so a name missing from the cache is no
        // failure.
        if (frame && !isUsable(frame->getRect())) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::parseRectText(text);
    engine::parseSizeText(text);
    engine::parsePointText(text);

    engine::ValueMap sheet = engine::FileUtils::getInstance()->getValueMapFromData(text.data(), size, "fuzz");
    for (float scale : {1.0f, 0.5f, 3.0f}) {
        for (int format = 0; format <= 3; ++format) {
            // Each of the 12 passes changes a copy, since its metadata is replaced as a whole by
            // one holding just the format. The original stays as read for the last pass.
            engine::ValueMap copy = sheet;
            engine::ValueMap metadata;
            metadata["format"] = engine::Value(format);
            copy["metadata"] = engine::Value(metadata);
            vexlo::TTextureUtils::addSpriteFramesWithDictionary(copy, sheetTexture(), scale);
            checkFrames(copy);
            engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        }
    }
    // Here the format comes from the input, so values outside 0 to 3, or none, are tried as well.
    // Rectangles are not checked in this pass.
    vexlo::TTextureUtils::addSpriteFramesWithDictionary(sheet, sheetTexture(), 0.5f);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
