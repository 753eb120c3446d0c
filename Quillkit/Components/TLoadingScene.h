#pragma once

#include "Quillkit/Components/TCommonScene.h"

namespace vexlo {

// The screen shown while the resources load; the first scene the application runs.
class TLoadingScene : public TCommonScene {
public:
    // Autoreleased, or null when init fails.
    static TLoadingScene* create(engine::Node* contentLayer);

    ~TLoadingScene() override;

    bool init(engine::Node* contentLayer) override;
    using TCommonScene::init;

protected:
    friend class TCommonScene;
    TLoadingScene() = default;
};

} // namespace vexlo
