// Property-list bytes into nested dictionaries and arrays, and back to property-list text: whatever the
// bytes, the readers and writers must neither crash nor leak.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDictionary.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Parses the same bytes twice, first with a dictionary as the root and then with an array, and
// converts each result back to engine values. Only the dictionary goes on to be written as text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;

    auto* files = engine::FileUtils::getInstance();
    const char* bytes = reinterpret_cast<const char*>(data);

    // The result is used below without a null test, so this relies on getting a dictionary even
    // for bytes that don't parse. The reference is given up by the release after the clone.
    vexlo::TDictionary* dictionary =
        vexlo::TDictionary::dictionaryFromPropertyMap(files->getValueMapFromData(bytes, size));
    engine::ValueMap map;
    if (vexlo::TDictionary::dictionaryToPropertyMap(dictionary, map)) {
        files->valueMapToPropertyListText(map);
    }
    for (vexlo::DictElement* element : *dictionary) {
        dictionary->objectForKey(element->getStrKey());
    }
    dictionary->allKeys();
    dictionary->clone();
    dictionary->release();

    vexlo::TArray* array =
        vexlo::TDictionary::arrayFromPropertyList(files->getValueVectorFromData(bytes, size));
    engine::ValueVector list;
    vexlo::TDictionary::arrayToPropertyList(array, list);
    array->release();

    // Emptied on every run, so that autoreleased objects don't pile up from one input to the next.
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
