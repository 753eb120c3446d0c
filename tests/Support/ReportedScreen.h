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

    // Whether the native service singleton is made (or read again) now, or left to a start-up that makes
    // its own after this object and releases it before this object goes.
    enum class Service { ReadNow, MadeByStartUp };

    ReportedScreen(int widthPixels, int heightPixels, double diagonalInches,
                   Service service = Service::ReadNow)
        : _service(service) {
        engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I",
                                      [widthPixels, heightPixels](engine::JavaValues&) {
                                          return engine::JavaValue::ofIntArray({widthPixels, heightPixels});
                                      });
        registry.registerStaticMethod(
            kSystemUtil, "getScreenSizeInInches", "()D",
            [diagonalInches](engine::JavaValues&) { return engine::JavaValue::ofDouble(diagonalInches); });
        if (_service == Service::ReadNow) {
            LogCapture quiet;
            vexlo::TNativeService::getInstance()->init();
        }
    }
    ~ReportedScreen() {
        engine::JavaClassRegistry::getInstance().removeClass(kSystemUtil);
        if (_service == Service::ReadNow) {
            LogCapture quiet;
            vexlo::TNativeService::getInstance()->init();
        }
    }
    ReportedScreen(const ReportedScreen&) = delete;
    ReportedScreen& operator=(const ReportedScreen&) = delete;

private:
    Service _service;
};

} // namespace testing_support
