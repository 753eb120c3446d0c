#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Base/Ref.h"
#include "Quillkit/Base/MatchEnums.h"
#include "Quillkit/Base/TObjectAutoRelease.h"
#include "Quillkit/Base/TSingletonGuard.h"

namespace engine {
class Scene;
class SpriteFrame;
} // namespace engine

namespace vexlo {

class THelpScene;
class THomeScene;
class TLoadingScene;
class TPlayScene;

// The scene manager singleton: shows scenes, tells which kind of screen is running, takes screenshots and
// passes orientation changes to the overlay and the running scene. The game creates its own manager
// first, so getInstance() answers that.
class TSceneMgr : public engine::Ref {
public:
    // Constructs a TSceneMgr, which its constructor makes the shared instance, and answers its init().
    static bool initSharedInstance();
    // The shared instance; when there is none, one is made the way the last installed one was (see
    // initSharedInstanceOf), a plain TSceneMgr when no subclass installed itself.
    static TSceneMgr* getInstance();
    // The shared instance or null; never makes one.
    static TSceneMgr* getExistingInstance() { return s_instance; }
    // Throws a TException* "TSceneMgr instance already exists" when there is one.
    TSceneMgr();
    ~TSceneMgr() override;
    TSceneMgr(const TSceneMgr&) = delete;
    TSceneMgr& operator=(const TSceneMgr&) = delete;

    virtual bool init() { return true; }
    // Each replaces the running scene at once, without a transition; the scene runs from the next frame.
    virtual void showScene(engine::Scene* scene);
    virtual void showLoadingScene(engine::Scene* scene);
    virtual void showHomeScene(engine::Scene* scene);
    virtual void showPlayScene(engine::Scene* scene);
    virtual void showHelpScene(engine::Scene* scene);
    virtual bool isSceneOnline(engine::Scene* scene);
    virtual bool isLoadingSceneOnline();
    virtual bool isHomeSceneOnline();
    virtual bool isPlaySceneOnline();
    virtual bool isHelpSceneOnline();
    // The director's running scene; while a transition runs, the scene it brings in. Null without one.
    virtual engine::Scene* getRunningScene();
    // The running scene when it is of the kind (a subclass counts), else null.
    virtual TLoadingScene* getLoadingScene();
    virtual THomeScene* getHomeScene();
    virtual TPlayScene* getPlayScene();
    virtual THelpScene* getHelpScene();
    // The rectangle of the running scene as a sprite frame; null without a running scene.
    virtual engine::SpriteFrame* getScreenshot(const engine::Rect& rect);
    // First the overlay above every scene, then the running scene when it handles orientation changes.
    virtual void onDeviceOrientationChange(_device_orientation previous, _device_orientation current);

protected:
    // A subclass's own initSharedInstance() installs itself with this: constructs a Subclass (the TSceneMgr
    // constructor makes it the shared instance), answers its init(), and has getInstance() make a
    // Subclass, never a plain TSceneMgr, should the shared instance be gone later.
    template <typename Subclass>
    static bool initSharedInstanceOf() {
        s_makeSharedInstance = &TSingletonGuard::constructAndInit<Subclass>;
        return TSingletonGuard::constructAndInit<Subclass>();
    }

private:
    static TSceneMgr* s_instance;
    static bool (*s_makeSharedInstance)();
    static TObjectAutoRelease s_instanceGuard;
};

} // namespace vexlo
