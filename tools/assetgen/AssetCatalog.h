#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FontFace.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One image the system names, with the drawing that makes it.
struct ImageAsset {
    std::string name;
    std::function<Canvas()> draw;
};

// How one sound effect is made: sox synthesises it (from `channels` generated voices mixed down),
// and names ending in ".mp3" are then encoded with lame.
struct SoundAsset {
    std::string name;
    int channels = 1;
    std::vector<std::string> effects;
};

// Every image and sound the system names, under exactly the names it asks for.
class AssetCatalog {
public:
    explicit AssetCatalog(const Fonts& fonts);

    const std::vector<ImageAsset>& images() const { return _images; }
    const std::vector<SoundAsset>& sounds() const { return _sounds; }

private:
    void addCards();
    void addTable();
    void addPlayScreen();
    void addDialogs();
    void addHomeAndLoading();
    void addSounds();
    void add(std::string name, std::function<Canvas()> draw);

    const Fonts& _fonts;
    std::vector<ImageAsset> _images;
    std::vector<SoundAsset> _sounds;
};

} // namespace assetgen
