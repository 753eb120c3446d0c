// The event script is outside input: any bytes must give events with sane values, in time order.
#include "Host/EventScript.h"
#include "Engine/Base/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    host::EventScript script;
    script.parse(std::string(reinterpret_cast<const char*>(data), size));
    double previous = 0.0;
    for (const host::EventScript::Event& event : script.getEvents()) {
        if (!std::isfinite(event.timeSeconds) || event.timeSeconds < previous || !std::isfinite(event.x) ||
            !std::isfinite(event.y)) {
            std::abort();
        }
        previous = event.timeSeconds;
    }
    if (script.takeDue(1.0e300).size() != script.getEvents().size()) {
        std::abort();
    }
    return 0;
}
