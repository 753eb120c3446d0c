#pragma once

#include <map>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name. The cache holds one reference to each frame. Sprite-sheet property lists are
// read by the framework's loader, which adds the frames here.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Keeps the frame under the name, replacing (and releasing) a frame already there.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFramesFromTexture(Texture2D* texture);
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::map<std::string, SpriteFrame*> _frames; // retained
};

} // namespace engine
