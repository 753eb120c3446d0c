#pragma once

#include "tools/assetgen/AssetCatalog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Writes every asset of a catalog into one folder, several at a time. Each file is independent, so
// the order in which the workers finish never changes the bytes written.
class Generator {
public:
    Generator(const AssetCatalog& catalog, std::filesystem::path outputFolder, int workers);

    // Returns false when any asset failed; errors() then says which and why.
    bool run();
    const std::vector<std::string>& errors() const { return _errors; }
    int written() const { return _written; }

private:
    void removeLeftovers() const;
    bool writeImage(const ImageAsset& image, std::string& error) const;
    bool writeSound(const SoundAsset& sound, const std::filesystem::path& scratch, std::string& error) const;

    const AssetCatalog& _catalog;
    std::filesystem::path _outputFolder;
    int _workers;
    int _written = 0;
    std::vector<std::string> _errors;
};

} // namespace assetgen
