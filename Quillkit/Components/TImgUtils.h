#pragma once

#include "Engine/Base/Rect.h"

#include <string>

namespace engine {
class Image;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace vexlo {

class TString;

// Textures and sprite frames turned into images by drawing them into a render texture, and grey or
// blurred (on the CPU) copies of them registered in the engine's texture and sprite-frame caches under
// the caller's key. Images come back autoreleased; textures and frames are owned by the caches. Needs the
// GL context for real pixels; headless the pictures are transparent black. A null argument asserts and
// gives null.
class TImgUtils {
public:
    // The rectangle (points) of the texture drawn at the content scale factor; read back upright. Such
    // images are premultiplied, like everything drawn.
    static engine::Image* convertPartialTextureToImage(engine::Texture2D* texture, const engine::Rect& rect);
    static engine::Image* convertTextureToImage(engine::Texture2D* texture);
    static engine::Image* convertSpriteFrameToImage(engine::SpriteFrame* frame);
    // grey = 0.3 red + 0.59 green + 0.11 blue, truncated; alpha and the premultiplied mark are kept.
    static engine::Image* convertImageToGrayscale(engine::Image* image);

    static engine::Texture2D* convertTextureToGrayscale(engine::Texture2D* texture, const engine::Rect& rect,
                                                        const std::string& key);
    static engine::Texture2D* convertTextureToGrayscale(engine::Texture2D* texture, const engine::Rect& rect,
                                                        const TString* key);
    // The frame over the whole grey texture, cached under the key as well.
    static engine::SpriteFrame* convertSpriteFrameToGrayscale(engine::SpriteFrame* frame,
                                                              const std::string& key);
    static engine::SpriteFrame* convertSpriteFrameToGrayscale(engine::SpriteFrame* frame, const TString* key);

    // Blurred with AWTextureFilter at the radius (1 to 248).
    static engine::Texture2D* convertTextureToGaussianBlur(engine::Texture2D* texture,
                                                           const engine::Rect& rect, const std::string& key,
                                                           int radius);
    static engine::Texture2D* convertTextureToGaussianBlur(engine::Texture2D* texture,
                                                           const engine::Rect& rect, const TString* key,
                                                           int radius);
    static engine::SpriteFrame* convertSpriteFrameToGaussianBlur(engine::SpriteFrame* frame,
                                                                 const std::string& key, int radius);
    static engine::SpriteFrame* convertSpriteFrameToGaussianBlur(engine::SpriteFrame* frame,
                                                                 const TString* key, int radius);
};

} // namespace vexlo
