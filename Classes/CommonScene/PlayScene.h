#pragma once

#include "Quillkit/Components/TPlayScene.h"

namespace vexlo {

// The scene of every match; the game manager puts the root layer in as its content layer.
class PlayScene : public TPlayScene {
public:
    // Autoreleased, without a content layer.
    static PlayScene* create();

    ~PlayScene() override;

    using TPlayScene::init;
    // A play scene without a content layer; always true.
    bool init() override;

protected:
    PlayScene() = default;
};

} // namespace vexlo
