#include "Engine/Render/TextureReloadRegistry.h"

namespace engine {

void TextureReloadRegistry::addImageTexture(Texture2D*, const std::string&) {}

void TextureReloadRegistry::addImage(Texture2D*, Image*) {}

void TextureReloadRegistry::addDataTexture(Texture2D*) {}

void TextureReloadRegistry::removeTexture(Texture2D*) {}

void TextureReloadRegistry::reloadAllTextures() {}

} // namespace engine
