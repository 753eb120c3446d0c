/*
 * Owns one content layer through a manual reference that setContentLayer swaps and the destructor
 * gives back.
 */
#include "Quillkit/Components/TCommonScene.h"

#include "Engine/Base/Log.h"

namespace vexlo {

TCommonScene* TCommonScene::create(engine::Node* contentLayer) {
    return createScene<TCommonScene>(contentLayer);
}

TCommonScene::~TCommonScene() {
    engine::log("TScene is being deallocated...");
    engine::releaseAndClear(_contentLayer);
}

bool TCommonScene::init(engine::Node* contentLayer) {
    TScene::init();
    setContentLayer(contentLayer);
    return true;
}

void TCommonScene::setContentLayer(engine::Node* layer) {
    if (layer && layer == _contentLayer && layer->getParent() == this) {
        return;
    }
    engine::Node* old = _contentLayer;
    _contentLayer = nullptr;
    // The new layer is retained before the old one is released, since both may be the same object
    // when a held layer has left the scene.
    if (layer) {
        layer->retain();
    }
    if (old) {
        if (old->getParent() == this) {
            removeChild(old, true);
        }
        old->release();
    }
    _contentLayer = layer;
    if (layer) {
        addLayer(layer);
    }
}

} // namespace vexlo
