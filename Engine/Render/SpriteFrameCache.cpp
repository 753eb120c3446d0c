/*
 * Maps names to sprite frames in one shared instance, holding a reference for each entry. The
 * removal functions take entries out of the map before releasing them, so _frames holds no pointer
 * to a frame being destroyed. Lookups do not retain, so a caller that keeps a frame beyond its
 * removal must retain it.
 */
#include "Engine/Render/SpriteFrameCache.h"

#include "Engine/Render/SpriteFrame.h"

#include <vector>

namespace engine {

// Created on the first call and not deleted, so the destructor does not run at exit.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    auto found = _frames.find(name);
    // Retaining first matters when the same frame is added again under its name: the count goes 1,
    // 2, 1 and does not touch 0.
    frame->retain();
    if (found != _frames.end()) {
        SpriteFrame* old = found->second;
        found->second = frame;
        old->release();
        return;
    }
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = _frames.find(name);
    if (found != _frames.end()) {
        SpriteFrame* old = found->second;
        _frames.erase(found);
        old->release();
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> old;
    old.swap(_frames);
    for (auto& [name, frame] : old) {
        frame->release();
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<SpriteFrame*> unused;
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the cache's own reference. A frame stored under two names has at least 2
        // and stays.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
    for (SpriteFrame* frame : unused) {
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    std::vector<SpriteFrame*> removed;
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getTexture() == texture) {
            removed.push_back(it->second);
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
    for (SpriteFrame* frame : removed) {
        frame->release();
    }
}

} // namespace engine
