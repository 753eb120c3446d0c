/*
 * Finds sprite frames and textures by name and builds sprites and fitted containers from them. The
 * lookups try the engine's sprite-frame cache first and fall back to loading an image file through
 * its texture cache; createSprite() and getSpriteFrames() rest on getSpriteFrame(), and both
 * container builders finish in fitIntoContainer(). The lookups are static and read no member, so
 * they need no instance. The shared instance holds the scale and, when destroyed, clears both
 * engine caches, whichever code filled them.
 */
#include "Quillkit/Model/TRcMgr.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TSingletonGuard.h"
#include "Quillkit/Base/TString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vexlo {

namespace {

// Frame names are made by formatting a number: the format must hold exactly one integer conversion
// (flags, width and precision allowed; "%%" is a literal), or its other conversions would read
// arguments that were never passed.
bool isFrameNameFormat(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        // Flags, width and precision are skipped in printf order: in "%03d" the 0 goes as a flag,
        // the 3 as the width, and p stops at the d.
        p += std::strspn(p, "-+ #0");
        p += std::strspn(p, "0123456789");
        if (*p == '.') {
            ++p;
            p += std::strspn(p, "0123456789");
        }
        // The end of the text is tested first because strchr() also finds the terminating null, so
        // a lone "%" at the end would pass. Length modifiers and "*" are refused too: "%ld" stops
        // at the l.
        if (!*p || !std::strchr("diuxXo", *p)) {
            return false;
        }
        ++conversions;
    }
    return conversions == 1;
}

// Scales the content to the size's width less a margin on each side and centres it in the container.
void fitIntoContainer(engine::Node* content, engine::Node* container, const engine::Size& size,
                      float margin) {
    float contentWidth = content->getContentSize().width;
    // A content without width cannot be fitted; it keeps its scale rather than becoming infinite.
    if (contentWidth > 0.0f) {
        // A size 200 wide with a margin of 10 leaves 180, so a content 360 wide gets the scale
        // 0.5.
        content->setScale((size.width - 2.0f * margin) / contentWidth);
    }
    content->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    content->setPosition(size.width / 2.0f, size.height / 2.0f);
    container->addChild(content);
}

} // namespace

TRcMgr* TRcMgr::s_instance = nullptr;
TObjectAutoRelease TRcMgr::s_instanceGuard;
bool (*TRcMgr::s_makeSharedInstance)() = &TSingletonGuard::constructAndInit<TRcMgr>;

TRcMgr* TRcMgr::getInstance() {
    if (!s_instance) {
        // The answer of init() is not looked at here: the constructor has already set s_instance.
        s_makeSharedInstance();
    }
    return s_instance;
}

bool TRcMgr::initSharedInstance() {
    return TSingletonGuard::constructAndInit<TRcMgr>();
}

TRcMgr::TRcMgr() {
    // Runs before the body of a subclass's constructor, so getInstance() called from there already
    // answers the half-built object.
    TSingletonGuard::enter(s_instance, s_instanceGuard, this, "TRcMgr");
}

TRcMgr::~TRcMgr() {
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    TSingletonGuard::leave(s_instance, s_instanceGuard, this);
}

bool TRcMgr::init() {
    // A scale assigned before init() is lost here.
    _rcScale = 1.0f;
    return true;
}

engine::SpriteFrame* TRcMgr::getSpriteFrame(const char* name) {
    if (!name || !*name) {
        return nullptr;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return frame;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) {
        return nullptr;
    }
    return engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
}

engine::SpriteFrame* TRcMgr::getSpriteFrame(const TString* name) {
    return name ? getSpriteFrame(name->getCString()) : nullptr;
}

TArray* TRcMgr::getSpriteFrames(const char* format, unsigned int first, unsigned int last) {
    // The capacity is only a hint; a huge range must not reserve memory for names that do not exist.
    constexpr std::uint64_t kLargestReserve = 1024;
    // Counted in 64 bits because 0 to the largest unsigned int is one more than that type holds; 3
    // to 7 gives 5.
    std::uint64_t count = first > last ? 0 : std::uint64_t(last) - first + 1;
    TArray* frames = TArray::createWithCapacity(
        static_cast<int>(std::min(std::max<std::uint64_t>(count, 1), kLargestReserve)));
    if (count == 0) {
        return frames;
    }
    if (!format || !isFrameNameFormat(format)) {
        ENGINE_ASSERT(false, "TRcMgr::getSpriteFrames() - The name format needs one integer conversion.");
        return frames;
    }
    // The counter is wider than last, so it can step past the largest unsigned int and end the
    // loop; one of the same type would wrap to 0 and go on for ever.
    for (std::uint64_t number = first; number <= last; ++number) {
        TString* name = TString::createWithFormat(format, static_cast<unsigned int>(number));
        // A number without a cached frame costs an attempt to load a file. Skipped numbers leave
        // no gap, so an index does not tell the number: for 1 to 3 with 2 missing, the frame of 3
        // is at index 1.
        if (engine::SpriteFrame* frame = getSpriteFrame(name)) {
            frames->addObject(frame);
        }
    }
    return frames;
}

TArray* TRcMgr::getSpriteFrames(const TString* format, unsigned int first, unsigned int last) {
    return getSpriteFrames(format ? format->getCString() : nullptr, first, last);
}

engine::SpriteFrame* TRcMgr::findBestFrameForSize(const TArray* frames, const engine::Size& size) {
    if (!frames) {
        return nullptr;
    }
    engine::SpriteFrame* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::Ref* element : *frames) {
        auto* frame = dynamic_cast<engine::SpriteFrame*>(element);
        if (!frame) {
            continue;
        }
        float distance = std::fabs(frame->getOriginalSize().width - size.width);
        // The test of best takes the first frame whatever its distance, as bestDistance starts at
        // 0. The strict comparison then keeps the earlier of equals: for a width of 100, frames 80
        // and 120 wide are both 20 away and the 80 stays.
        if (!best || distance < bestDistance) {
            best = frame;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Sprite* TRcMgr::createSprite(const char* name) {
    engine::SpriteFrame* frame = getSpriteFrame(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

engine::Sprite* TRcMgr::createSprite(const TString* name) {
    return name ? createSprite(name->getCString()) : nullptr;
}

engine::Node* TRcMgr::createSpriteWithContainer(const char* name, engine::Size size, float margin) {
    engine::Sprite* sprite = createSprite(name);
    if (!sprite) {
        return nullptr;
    }
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(size.width, sprite->getContentSize().height));
    fitIntoContainer(sprite, container, size, margin);
    return container;
}

engine::Node* TRcMgr::createNodeWithContainer(engine::Node* node, engine::Size size, float margin, float) {
    ENGINE_ASSERT(node, "TRcMgr::createNodeWithContainer() - No node to hold.");
    if (!node) {
        return nullptr;
    }
    engine::Node* container = engine::Node::create();
    container->setContentSize(size);
    // Overwrites the node's own anchor and position, and its scale when it has a width.
    fitIntoContainer(node, container, size, margin);
    return container;
}

engine::Texture2D* TRcMgr::getTexture(const char* name) {
    if (!name || !*name) {
        return nullptr;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        // Only the texture is answered, without the frame's rectangle; a caller that needs just
        // that region has to use getSpriteFrame().
        return frame->getTexture();
    }
    return engine::TextureCache::getInstance()->addImage(name);
}

engine::Texture2D* TRcMgr::getTexture(const TString* name) {
    return name ? getTexture(name->getCString()) : nullptr;
}

} // namespace vexlo
