#pragma once

#include "Quillkit/Components/TCommonScene.h"

namespace vexlo {

// The help screen.
class THelpScene : public TCommonScene {
public:
    // Autoreleased, or null when init fails.
    static THelpScene* create(engine::Node* contentLayer);

    ~THelpScene() override;

    bool init(engine::Node* contentLayer) override;
    using TCommonScene::init;

protected:
    friend class TCommonScene;
    THelpScene() = default;
};

} // namespace vexlo
