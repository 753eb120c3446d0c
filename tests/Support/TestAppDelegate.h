#pragma once

#include "Quillkit/App/TAppDelegateBase.h"

namespace testing_support {

// The smallest complete application delegate: the engine's current application while it lives, with
// the platform services of the base, no alerts and no scenes of its own. Header-only: the support
// library does not link the framework.
class TestAppDelegate : public vexlo::TAppDelegateBase {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*) override {}
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*, vexlo::TArray*,
                         AlertCallback) override {}
    engine::Scene* getLoadingScene() override { return nullptr; }
    engine::Scene* getHomeScene() override { return nullptr; }

    using TAppDelegateBase::setGameMgr;
};

} // namespace testing_support
