// Feeds arbitrary bytes to the property-list readers, then writes what was read and reads it back.
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* text = reinterpret_cast<const char*>(data);

    engine::ValueMap map = files->getValueMapFromData(text, size, "fuzz");
    engine::ValueVector vector = files->getValueVectorFromData(text, size, "fuzz");
    engine::Value(vector).asString();

    std::string written = files->valueMapToPropertyListText(map);
    engine::ValueMap again = files->getValueMapFromData(written.data(), written.size(), "fuzz");
    if (again.size() > map.size()) {
        __builtin_trap(); // the writer invented entries
    }
    return 0;
}
