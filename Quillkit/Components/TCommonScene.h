#pragma once

#include "Quillkit/Components/TScene.h"

namespace vexlo {

// A screen of the application: a scene that holds one content layer, placed as a root layer. The kind of
// screen is told by the class (loading, home, play, help).
class TCommonScene : public TScene {
public:
    // Autoreleased, or null when init fails; a null layer gives a scene without content.
    static TCommonScene* create(engine::Node* contentLayer);

    ~TCommonScene() override;

    virtual engine::Node* getContentLayer() const { return _contentLayer; }
    // The layer held before leaves the scene (its actions and timers stop) and is released; the new one
    // is held and added with addLayer. Setting the layer already held keeps it, in the scene.
    virtual void setContentLayer(engine::Node* layer);
    virtual bool init(engine::Node* contentLayer);
    using TScene::init;

protected:
    TCommonScene() = default;

    // Constructs a scene of the kind and runs its init with the layer.
    template <typename Kind>
    static Kind* createScene(engine::Node* contentLayer) {
        Kind* scene = new Kind();
        if (!scene->init(contentLayer)) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

private:
    engine::Node* _contentLayer = nullptr; // retained
};

} // namespace vexlo
