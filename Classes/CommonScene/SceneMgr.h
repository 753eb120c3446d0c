#pragma once

#include "Quillkit/Model/TSceneMgr.h"

namespace vexlo {

// The game's scene manager: the home and play scenes replace the running scene at once.
class SceneMgr : public TSceneMgr {
public:
    static bool initSharedInstance();
    SceneMgr() = default;
    ~SceneMgr() override;

    bool init() override;
    void showHomeScene(engine::Scene* scene) override;
    void showPlayScene(engine::Scene* scene) override;
};

} // namespace vexlo
