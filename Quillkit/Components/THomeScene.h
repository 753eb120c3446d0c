#pragma once

#include "Quillkit/Components/TCommonScene.h"

namespace vexlo {

// The home screen.
class THomeScene : public TCommonScene {
public:
    // Autoreleased, or null when init fails.
    static THomeScene* create(engine::Node* contentLayer);

    ~THomeScene() override;

    bool init(engine::Node* contentLayer) override;
    using TCommonScene::init;

protected:
    friend class TCommonScene;
    THomeScene() = default;
};

} // namespace vexlo
