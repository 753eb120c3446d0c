/*
 * Keeps one texture per key, so repeated requests for an image share it. The map owns one
 * reference to each texture, the one from its creation, and the pointers handed out carry none of
 * their own: a caller that keeps one must retain it. Textures enter the map and
 * TextureReloadRegistry together and leave both together, before the cache releases its reference.
 */
#include "Engine/Render/TextureCache.h"

#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureReloadRegistry.h"

#include <vector>

namespace engine {

TextureCache* TextureCache::getInstance() {
    // Lives until the process ends, like every engine singleton.
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

// Different names for one file lead to the same key, its full path. A name that resolves to no
// file is its own key.
std::string TextureCache::keyOf(const std::string& fileName) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    return fullPath.empty() ? fileName : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) {
        log("TextureCache: no file name for a texture");
        return nullptr;
    }
    std::string key = keyOf(fileName);
    // Looked up before the file is touched, so a cached texture is returned without any reading.
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        return found->second;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fileName)) {
        log("TextureCache: image file %s not found", fileName.c_str());
        return nullptr;
    }
    // With a size in the header, these bytes serve only to read it; the texture keeps the path and
    // reads the file again when it needs the pixels.
    std::vector<unsigned char> bytes = files->getDataFromFile(key);
    auto* texture = new Texture2D();
    // An image whose header states its size is decoded only when it is drawn: of the styles and screens
    // a theme loads, most are never shown.
    int width = 0;
    int height = 0;
    bool made = false;
    if (Image::readDeclaredSize(bytes.data(), bytes.size(), width, height)) {
        made = texture->initWithImageFile(key, width, height);
    } else {
        Image image;
        if (!image.initWithImageData(bytes.data(), bytes.size())) {
            log("TextureCache: image file %s cannot be decoded", fileName.c_str());
            // Gives up the only reference, so a texture that could not be made is freed and never
            // enters the map.
            texture->release();
            return nullptr;
        }
        made = texture->initWithImage(&image);
    }
    if (!made) {
        log("TextureCache: no texture for image file %s", fileName.c_str());
        texture->release();
        return nullptr;
    }
    _textures[key] = texture;
    TextureReloadRegistry::addImageTexture(texture, key);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) {
        log("TextureCache: addImage needs an image and a key");
        return nullptr;
    }
    auto found = _textures.find(key);
    // A key already in use wins: the cached texture is returned and the given image is ignored.
    if (found != _textures.end()) {
        return found->second;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    _textures[key] = texture;
    TextureReloadRegistry::addImage(texture, image);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        // The key as given comes first, because addImage() with an image stores it unresolved.
        // Only then is it tried as a file name.
        found = _textures.find(keyOf(key));
    }
    return found == _textures.end() ? nullptr : found->second;
}

// Searches the whole map, so the cost grows with the number of textures.
std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, cached] : _textures) {
        if (cached == texture) {
            return key;
        }
    }
    return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            // Copied out first, since erase() invalidates the iterator. The loop must also end
            // after it, hence the return.
            Texture2D* old = it->second;
            _textures.erase(it);
            TextureReloadRegistry::removeTexture(old);
            // Comes last, because it may destroy the texture. If others hold references, it lives
            // on outside the cache.
            old->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = getTextureForKey(key)) {
        removeTexture(texture);
    }
}

void TextureCache::removeAllTextures() {
    // Released after the map is emptied, so that a destructor that reaches the cache sees it consistent.
    std::map<std::string, Texture2D*> old;
    old.swap(_textures);
    for (auto& [key, texture] : old) {
        TextureReloadRegistry::removeTexture(texture);
        texture->release();
    }
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that only the cache still holds the texture; one that a sprite also
        // retains has 2 and stays.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            // erase() returns the next entry, so the loop advances only in the other branch.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    // Released after the loop, so that no destructor runs while the map is being walked.
    for (Texture2D* texture : unused) {
        TextureReloadRegistry::removeTexture(texture);
        texture->release();
    }
}

} // namespace engine
