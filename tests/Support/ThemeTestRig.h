#pragma once

// The game's settings on a store of their own and the game's theme manager with its style tables built
// from the generated images, on a fresh headless director whose rendering size is the window's. The log
// is captured for the rig's life (deallocation lines are expected) and must hold no failed assertion.
// Header-only: the support library does not link the game.

#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Size.h"
#include "Support/LogCapture.h"
#include "Support/RenderingTestRig.h"
#include "Support/TemporaryStore.h"

#include <gtest/gtest.h>

namespace testing_support {

// Releases the theme singleton an earlier test or program step left, if any.
inline void dropThemeSingleton() {
    if (vexlo::TThemeMgr* themes = vexlo::TThemeMgr::getInstance()) {
        themes->release();
    }
}

inline void dropSettingsSingleton() {
    if (vexlo::TSettings* settings = vexlo::TSettings::getInstance()) {
        settings->release();
    }
}

// `Manager` is the game's theme manager or a test's subclass of it; it becomes the theme singleton.
template <typename Manager = vexlo::ThemeMgr>
class ThemeTestRig {
public:
    explicit ThemeTestRig(const engine::Size& frameSize = engine::Size(720.0f, 1280.0f))
        : _rendering(frameSize, engine::Rect::ZERO, frameSize) {
        dropThemeSingleton();
        dropSettingsSingleton();
        vexlo::Settings::initSharedInstance();
        _themes = new Manager();
        _themes->init();
        _themes->postInit();
    }
    ~ThemeTestRig() {
        engine::AutoreleasePool::getCurrent().drain();
        dropThemeSingleton();
        dropSettingsSingleton();
        engine::AutoreleasePool::getCurrent().drain();
        EXPECT_EQ(_log.count("Assert failed"), 0) << _log.joined();
    }
    ThemeTestRig(const ThemeTestRig&) = delete;
    ThemeTestRig& operator=(const ThemeTestRig&) = delete;

    Manager* themes() const { return _themes; }
    static vexlo::Settings* settings() { return vexlo::Settings::getInstance(); }
    HeadlessDirector& director() { return _rendering.director(); }
    const TemporaryStore& store() const { return _store; }
    LogCapture& log() { return _log; }

private:
    TemporaryStore _store;
    LogCapture _log;
    RenderingTestRig _rendering;
    Manager* _themes = nullptr; // the singleton's own reference
};

} // namespace testing_support
