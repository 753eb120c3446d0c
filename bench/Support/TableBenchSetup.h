#pragma once

// What a benchmark of the card table needs before it builds one: the game's settings and theme manager on
// a store of this run, a headless director showing the portrait play screen and its layout record. The
// table's debug lines are not measured: the log goes nowhere.

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Quillkit/App/TAppDelegateBase.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_support {

class TableBenchDelegate : public vexlo::TAppDelegateBase {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*) override {}
    void showSystemAlert(vexlo::TString*, vexlo::TString*, vexlo::TString*, vexlo::TArray*,
                         AlertCallback) override {}
    engine::Scene* getLoadingScene() override { return nullptr; }
    engine::Scene* getHomeScene() override { return nullptr; }
};

// Once per process; `name` names the temporary data folder.
inline void startTableBench(const char* name, const engine::Size& screen) {
    std::string folder = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(folder.data())) {
        std::abort();
    }
    engine::DataFolder::setOverride(folder);
    engine::setLogSink([](std::string_view) {});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createHeadless(name, screen));
    (new TableBenchDelegate())->initRenderingConfig();
    vexlo::Settings::initSharedInstance();
    vexlo::ThemeMgr::initSharedInstance();
    vexlo::ThemeMgr::getInstance()->postInit();
    vexlo::layoutForSize(screen, 5.0f, 1.0f, true);
}

} // namespace bench_support
