#pragma once

#include "Engine/Base/Ref.h"

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// Textures by file name (the key is the resolved full path) and by caller-chosen keys. The cache holds one
// reference to each texture it keeps.
class TextureCache : public Ref {
public:
    static TextureCache* getInstance();

    // The cached texture of the file, loading and decoding it on first use. A missing or undecodable file
    // gives null with a log line.
    Texture2D* addImage(const std::string& fileName);
    // A texture of the image under the key; an existing texture under the key is returned unchanged.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is cached under, or "" when it is not cached.
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

    ~TextureCache() override;

private:
    TextureCache() = default;
    std::string keyOf(const std::string& fileName) const;

    std::map<std::string, Texture2D*> _textures; // retained
};

} // namespace engine
