#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Value.h"

namespace engine {
class Image;
class Texture2D;
} // namespace engine

namespace vexlo {

// Loads image sheets outside the engine's texture cache: image files (scrambled ones are unscrambled
// first) become textures, scaled through the Java side when asked, and the sprite-frame property lists
// of the sheets fill the engine's sprite-frame cache. Every function is static.
class TTextureUtils : public engine::Ref {
public:
    TTextureUtils() = default;
    ~TTextureUtils() override = default;
    virtual bool init() { return true; }

    // Reads the property list of that name through the engine's file utilities and adds its frames.
    static void addSpriteFramesWithFile(const char* fileName, engine::Texture2D* texture, float scale);
    // Adds every frame of the dictionary (formats 0 to 3) not yet in the sprite-frame cache. Only the
    // geometry of format 3 is scaled, and only by a positive scale other than 1.
    static void addSpriteFramesWithDictionary(const engine::ValueMap& dictionary, engine::Texture2D* texture,
                                              float scale);
    // A new texture of the image file, or null. The caller holds the one reference; the texture is not
    // autoreleased and not put into the engine's texture cache. A file whose name contains ".bin" is
    // unscrambled with the key first.
    static engine::Texture2D* addTexture(const char* fileName, float scale, const unsigned char* key,
                                         int keyLength);
    // Undoes the scrambling in place: every byte less the key byte of its position, modulo 256.
    static void decryptImageData(unsigned char* data, unsigned int length, const unsigned char* key,
                                 int keyLength);
    // A new texture of the image scaled through the Java side's ImageUtil, or null. The caller holds the
    // one reference. With `release` the call takes over the caller's reference to the image, whether it
    // succeeds or not.
    static engine::Texture2D* scaleImage(engine::Image* image, float scale, bool release);

    // The Java side's scaling method.
    static constexpr const char* kImageUtilClass = "com/vexlo/util/ImageUtil";
    static constexpr const char* kScaleImageMethod = "scaleImage";
    static constexpr const char* kScaleImageSignature = "([IIIII[I)Z";
};

} // namespace vexlo
