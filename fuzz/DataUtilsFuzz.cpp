// Feeds arbitrary bytes to the key=value readers and the hexadecimal decoder of TDataUtils.
#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"

#include <cstddef>
#include <cstdint>
#include <string>

using vexlo::TArray;
using vexlo::TDataUtils;
using vexlo::TString;

// Cuts one input into a key and a list of items for the readers, then decodes the whole input
// again as hexadecimal. No result is compared with anything, so a run fails only by crashing or by
// a sanitizer's report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);

    // The first line is the key; the rest are the items, split as the saved-text readers split them.
    std::size_t newline = input.find('\n');
    // For "a\na=1,b=2" the key is "a" and the body "a=1,b=2"; without a newline the whole input is
    // the key and the body is empty.
    std::string key = newline == std::string::npos ? input : input.substr(0, newline);
    auto* body = new TString(newline == std::string::npos ? std::string() : input.substr(newline + 1));
    TArray* items = TDataUtils::stringToStringArray(body, "\n,");

    TDataUtils::getStrValueForKey(key.c_str(), items, nullptr);
    TDataUtils::getIntValueForKey(key.c_str(), items, -1);
    TDataUtils::getFloatValueForKey(key.c_str(), items, -1.0f);
    TDataUtils::getDoubleValueForKey(key.c_str(), items, -1.0);
    TDataUtils::getBoolValueForKey(key.c_str(), items, false);
    std::int32_t number = 0;
    TDataUtils::readInt32ValueForKey(key.c_str(), items, number);
    TDataUtils::parseInt32(key.c_str(), number);

    std::vector<unsigned char> bytes = TDataUtils::hexToBytes(input.c_str());
    std::string hex = TDataUtils::binToHex(bytes.data(), bytes.size());
    // Eight hex digits stand for four bytes, one more than fits here, so longer inputs test the
    // size limit passed along.
    unsigned char small[3];
    TDataUtils::hexToBin(input.c_str(), small, sizeof(small));

    TDataUtils::stringArrayToString(items, "=");
    TDataUtils::stringArraySort(items, false);
    // The count runs from -3 to 3: size 0 gives -3, 10 gives 0 and 13 gives 3. The cast comes
    // before the subtraction, which would otherwise wrap round as unsigned.
    TDataUtils::getLastItems(items, static_cast<int>(size % 7) - 3);

    body->release();
    engine::AutoreleasePool::getCurrent().drain();
    return 0;
}
