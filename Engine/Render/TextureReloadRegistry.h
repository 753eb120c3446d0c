#pragma once

#include <string>

namespace engine {

class Image;
class Texture2D;

// Where textures would be remembered for rebuilding after the graphics context is lost. A desktop context
// is never lost, and every texture keeps its pixels in memory anyway, so the registry only takes note.
class TextureReloadRegistry {
public:
    static void addImageTexture(Texture2D* texture, const std::string& fullPath);
    static void addImage(Texture2D* texture, Image* image);
    static void addDataTexture(Texture2D* texture);
    static void removeTexture(Texture2D* texture);
    static void reloadAllTextures();
};

} // namespace engine
