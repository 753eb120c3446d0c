/*
 * Draws textures into an off-screen target to get at their pixels, then makes grey or blurred
 * textures and sprite frames from them. A sprite-frame call unpacks the frame's texture and
 * rectangle, the texture call draws them through convertPartialTextureToImage, changes the pixels
 * and caches the result, and cacheFrameOver puts a frame over that texture. The TString overloads
 * only convert the key and call their std::string twins. A failed draw ends the chain with null
 * and leaves both caches untouched.
 */
#include "Quillkit/Components/TImgUtils.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/AWTextureFilter.h"
#include "Quillkit/Components/MutableTexture2D.h"

#include <cstdlib>

namespace vexlo {

namespace {

// A null key becomes the empty string, because a std::string must not be built from a null
// pointer.
std::string keyText(const TString* key) {
    return key ? std::string(key->getCString()) : std::string();
}

// The frame over the whole of a cached texture, itself cached under the key.
engine::SpriteFrame* cacheFrameOver(engine::Texture2D* texture, const std::string& key) {
    // The callers pass a conversion's result straight in, so null here means that the conversion
    // failed and there is no size to read.
    if (!texture) {
        return nullptr;
    }
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    if (frame) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, key);
    }
    return frame;
}

} // namespace

// The sprite is enlarged by the content scale factor to match the target: a rectangle of 100 by 50
// points at factor 2 asks for a 200 by 100 target and is drawn at scale 2. Fractions are cut, so
// 10.5 points at factor 1 ask for 10.
engine::Image* TImgUtils::convertPartialTextureToImage(engine::Texture2D* texture, const engine::Rect& rect) {
    ENGINE_ASSERT(texture != nullptr, "TImgUtils: no texture to draw");
    if (!texture) {
        return nullptr;
    }
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, rect, false);
    // Without a sprite no target is asked for, so the one test of the target below covers both
    // failures.
    engine::RenderTexture* target =
        sprite ? engine::RenderTexture::create(int(rect.size.width * scale), int(rect.size.height * scale),
                                               engine::PixelFormat::RGBA8888)
               : nullptr;
    if (!target) {
        engine::log("TImgUtils: the texture's rectangle cannot be drawn");
        return nullptr;
    }
    // With anchor and position at the origin, the rectangle's lower left corner falls on the
    // target's and the scaled sprite covers it.
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(engine::Vec2::ZERO);
    sprite->setScale(scale);
    // Clearing to transparent black keeps the see-through parts of the picture see-through.
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    target->visitNode(sprite);
    target->end();
    engine::Image* image = target->newImage(true);
    // The reference from newImage is given up later by autorelease, so a caller must retain an
    // image it wants to keep.
    if (image) {
        image->autorelease();
    }
    return image;
}

engine::Image* TImgUtils::convertTextureToImage(engine::Texture2D* texture) {
    ENGINE_ASSERT(texture != nullptr, "TImgUtils: no texture to draw");
    if (!texture) {
        return nullptr;
    }
    return convertPartialTextureToImage(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
}

engine::Image* TImgUtils::convertSpriteFrameToImage(engine::SpriteFrame* frame) {
    ENGINE_ASSERT(frame != nullptr, "TImgUtils: no sprite frame to draw");
    if (!frame) {
        return nullptr;
    }
    return convertPartialTextureToImage(frame->getTexture(), frame->getRect());
}

// The weights add up to 1, so the result fits a byte: red 200, green 100 and blue 50 give 60 + 59
// + 5.5 = 124.5, stored as 124.
engine::Image* TImgUtils::convertImageToGrayscale(engine::Image* image) {
    ENGINE_ASSERT(image != nullptr, "TImgUtils: no image to turn grey");
    if (!image) {
        return nullptr;
    }
    auto* grey = new engine::Image();
    if (!grey->initWithRawData(image->getData(), image->getDataLen(), image->getWidth(), image->getHeight(),
                               image->hasPremultipliedAlpha())) {
        grey->release();
        return nullptr;
    }
    unsigned char* pixel = grey->getData();
    // Adding 3 to i, rather than subtracting it from the length, avoids unsigned wrap-around on a
    // very short buffer and skips an incomplete last pixel: for 10 bytes the loop runs at 0 and 4
    // and stops at 8.
    for (std::size_t i = 0; i + 3 < grey->getDataLen(); i += 4, pixel += 4) {
        const auto value = static_cast<unsigned char>(0.3 * pixel[0] + 0.59 * pixel[1] + 0.11 * pixel[2]);
        pixel[0] = pixel[1] = pixel[2] = value;
    }
    grey->autorelease();
    return grey;
}

engine::Texture2D* TImgUtils::convertTextureToGrayscale(engine::Texture2D* texture, const engine::Rect& rect,
                                                        const std::string& key) {
    engine::Image* grey = convertImageToGrayscale(convertPartialTextureToImage(texture, rect));
    return grey ? engine::TextureCache::getInstance()->addImage(grey, key) : nullptr;
}

engine::Texture2D* TImgUtils::convertTextureToGrayscale(engine::Texture2D* texture, const engine::Rect& rect,
                                                        const TString* key) {
    return convertTextureToGrayscale(texture, rect, keyText(key));
}

engine::SpriteFrame* TImgUtils::convertSpriteFrameToGrayscale(engine::SpriteFrame* frame,
                                                              const std::string& key) {
    ENGINE_ASSERT(frame != nullptr, "TImgUtils: no sprite frame to turn grey");
    if (!frame) {
        return nullptr;
    }
    // Texture and frame can share one key because they go to different caches.
    return cacheFrameOver(convertTextureToGrayscale(frame->getTexture(), frame->getRect(), key), key);
}

engine::SpriteFrame* TImgUtils::convertSpriteFrameToGrayscale(engine::SpriteFrame* frame,
                                                              const TString* key) {
    return convertSpriteFrameToGrayscale(frame, keyText(key));
}

engine::Texture2D* TImgUtils::convertTextureToGaussianBlur(engine::Texture2D* texture,
                                                           const engine::Rect& rect, const std::string& key,
                                                           int radius) {
    engine::Image* image = convertPartialTextureToImage(texture, rect);
    if (!image) {
        return nullptr;
    }
    const int wide = image->getWidth();
    const int high = image->getHeight();
    // An RGBA pixel takes four bytes, so 200 by 100 gives 80000; widening before the
    // multiplication keeps a large picture from overflowing int.
    const std::size_t length = std::size_t(wide) * std::size_t(high) * 4;
    auto* mutableTexture = new MutableTexture2D();
    void* pixels = mutableTexture->keepData(image->getData(), length);
    // A missing buffer and a refused one both end here; free does nothing on null, so they share
    // the clean-up.
    if (!pixels || !mutableTexture->initWithData(pixels, length, engine::PixelFormat::RGBA8888, wide, high,
                                                 engine::Size(float(wide), float(high)),
                                                 image->hasPremultipliedAlpha())) {
        // A refused buffer stays ours.
        std::free(pixels);
        mutableTexture->release();
        engine::log("TImgUtils: no texture to blur for %s", key.c_str());
        return nullptr;
    }
    // The filter changes the mutable texture itself, so the result is drawn to an image once more
    // for the cache to take, and only then is the working texture released.
    AWTextureFilter::blur(mutableTexture, radius);
    engine::Image* blurred = convertTextureToImage(mutableTexture);
    mutableTexture->release();
    return blurred ? engine::TextureCache::getInstance()->addImage(blurred, key) : nullptr;
}

engine::Texture2D* TImgUtils::convertTextureToGaussianBlur(engine::Texture2D* texture,
                                                           const engine::Rect& rect, const TString* key,
                                                           int radius) {
    return convertTextureToGaussianBlur(texture, rect, keyText(key), radius);
}

engine::SpriteFrame* TImgUtils::convertSpriteFrameToGaussianBlur(engine::SpriteFrame* frame,
                                                                 const std::string& key, int radius) {
    ENGINE_ASSERT(frame != nullptr, "TImgUtils: no sprite frame to blur");
    if (!frame) {
        return nullptr;
    }
    return cacheFrameOver(convertTextureToGaussianBlur(frame->getTexture(), frame->getRect(), key, radius),
                          key);
}

engine::SpriteFrame* TImgUtils::convertSpriteFrameToGaussianBlur(engine::SpriteFrame* frame,
                                                                 const TString* key, int radius) {
    return convertSpriteFrameToGaussianBlur(frame, keyText(key), radius);
}

} // namespace vexlo
