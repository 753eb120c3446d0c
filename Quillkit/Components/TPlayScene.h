#pragma once

#include "Quillkit/Components/TCommonScene.h"

namespace vexlo {

// The screen a match is played on. The game derives its own.
class TPlayScene : public TCommonScene {
public:
    // Autoreleased, or null when init fails.
    static TPlayScene* create(engine::Node* contentLayer);

    ~TPlayScene() override;

    bool init(engine::Node* contentLayer) override;
    using TCommonScene::init;

protected:
    friend class TCommonScene;
    TPlayScene() = default;
};

} // namespace vexlo
