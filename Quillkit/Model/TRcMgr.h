#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Base/Size.h"
#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace vexlo {

class TArray;
class TString;

// The resource manager: the resource scale of the image set in use and the lookups of sprite frames
// and textures by name, which fall back to loading the file of that name. A game creates its own
// subclass first, which picks its image set and sets the scale while resources are preloaded.
//
// The destructor empties the engine's texture and sprite-frame caches. It runs at the latest from a
// static guard at exit; the engine's caches live until the process ends, so they are still there.
class TRcMgr : public engine::Ref {
public:
    // Constructs a TRcMgr, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TRcMgr when no subclass installed itself.
    static TRcMgr* getInstance();
    // The shared instance or null; never makes one.
    static TRcMgr* getExistingInstance() { return s_instance; }

    // Throws a TException* "TRcMgr instance already exists" when there is one already.
    TRcMgr();
    ~TRcMgr() override;
    TRcMgr(const TRcMgr&) = delete;
    TRcMgr& operator=(const TRcMgr&) = delete;

    virtual float getRcScale() const { return _rcScale; }
    virtual bool init();
    // Loads the image set and sets the scale in a game's manager; nothing here.
    virtual void preloadResources() {}
    virtual void onDeviceOrientationChange(_device_orientation /*oldOrientation*/,
                                           _device_orientation /*newOrientation*/) {}

    // The cached frame of that name; else a new frame covering the whole texture of the file of that
    // name (not entered in the cache); null when there is neither (the texture cache logs why).
    static engine::SpriteFrame* getSpriteFrame(const char* name);
    static engine::SpriteFrame* getSpriteFrame(const TString* name);
    // A new array of the frames named by the format (one integer conversion) with each number from
    // first to last; names without a frame are skipped. Empty when first > last.
    static TArray* getSpriteFrames(const char* format, unsigned int first, unsigned int last);
    static TArray* getSpriteFrames(const TString* format, unsigned int first, unsigned int last);
    // The frame whose untrimmed width is closest to the size's width, the first of equals; null for a
    // null or empty array. The height is not compared.
    static engine::SpriteFrame* findBestFrameForSize(const TArray* frames, const engine::Size& size);
    // A new sprite showing getSpriteFrame(name); null when there is no such frame.
    static engine::Sprite* createSprite(const char* name);
    static engine::Sprite* createSprite(const TString* name);
    // A new plain node holding createSprite(name), scaled to the width less a margin on each side and
    // centred; the node is as wide as the size and as high as the unscaled sprite. Null without a frame.
    static engine::Node* createSpriteWithContainer(const char* name, engine::Size size, float margin);
    // A new plain node of the size holding the node, scaled to the width less a margin on each side,
    // centred. The last argument is not used.
    static engine::Node* createNodeWithContainer(engine::Node* node, engine::Size size, float margin, float);
    // The texture of the frame of that name, else the texture of the file of that name, else null.
    static engine::Texture2D* getTexture(const char* name);
    static engine::Texture2D* getTexture(const TString* name);

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TRcMgr
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TRcMgr, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }
    float _rcScale = 1.0f;

private:
    static TRcMgr* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
