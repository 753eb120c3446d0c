#pragma once

#include "Quillkit/Model/TRcMgr.h"

namespace testing_support {

// The resource manager singleton for the length of a test, answering a resource scale of the test's
// choice; the manager that was there before goes, and the next getInstance() after this one makes a
// plain one. Header-only: the support library does not link the framework.
class ScaledRcMgr : public vexlo::TRcMgr {
public:
    static ScaledRcMgr* install(float scale) {
        vexlo::TRcMgr::getInstance()->release();
        auto* manager = new ScaledRcMgr(scale);
        manager->init();
        return manager;
    }

    float getRcScale() const override { return _scale; }

private:
    explicit ScaledRcMgr(float scale) : _scale(scale) {}

    float _scale;
};

} // namespace testing_support
