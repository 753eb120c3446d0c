#pragma once

// The screen the system reports through the bridge (pixels and diagonal), in place of whatever the
// process would otherwise answer, for as long as the object lives; layouts that read the diagonal are
// then the same on every machine. Header-only.

#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Quillkit/Base/TNativeService.h"
#include "Support/LogCapture.h"

namespace testing_support {

class ReportedScreen {
public:
    static constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";

    ReportedScreen(int widthPixels, int heightPixels, double diagonalInches) {
        engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I",
                                      [widthPixels, heightPixels](engine::JavaValues&) {
                                          return engine::JavaValue::ofIntArray({widthPixels, heightPixels});
                                      });
        registry.registerStaticMethod(
            kSystemUtil, "getScreenSizeInInches", "()D",
            [diagonalInches](engine::JavaValues&) { return engine::JavaValue::ofDouble(diagonalInches); });
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    ~ReportedScreen() {
        engine::JavaClassRegistry::getInstance().removeClass(kSystemUtil);
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    ReportedScreen(const ReportedScreen&) = delete;
    ReportedScreen& operator=(const ReportedScreen&) = delete;
};

} // namespace testing_support
