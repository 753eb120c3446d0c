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
#include "Support/TemporaryFolder.h"
#include "Support/TestAppDelegate.h"

namespace bench_support {

// Once per process; `name` names the temporary data folder, removed when the run ends.
inline void startTableBench(const char* name, const engine::Size& screen) {
    static const testing_support::TemporaryFolder folder(name);
    engine::DataFolder::setOverride(folder.path());
    engine::setLogSink([](std::string_view) {});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createHeadless(name, screen));
    (new testing_support::TestAppDelegate())->initRenderingConfig();
    vexlo::Settings::initSharedInstance();
    vexlo::ThemeMgr::initSharedInstance();
    vexlo::ThemeMgr::getInstance()->postInit();
    vexlo::layoutForSize(screen, 5.0f, 1.0f, true);
}

} // namespace bench_support
