#include "Classes/GameModel/SaveTextUtils.h"

#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TString.h"

#include <cctype>
#include <string>

namespace vexlo {

bool SaveTextUtils::readIntValueForKey(const char* key, const TArray* items, int32_t defaultValue,
                                       int32_t& value) {
    const TString* text = TDataUtils::getStrValueForKey(key, items, nullptr);
    if (!text) {
        value = defaultValue;
        return true;
    }
    const char* characters = text->getCString();
    std::size_t start = 0;
    while (characters[start] != '\0' && std::isspace(static_cast<unsigned char>(characters[start]))) {
        ++start;
    }
    std::size_t end = start;
    if (characters[end] == '+' || characters[end] == '-') {
        ++end;
    }
    std::size_t digits = end;
    while (characters[end] >= '0' && characters[end] <= '9') {
        ++end;
    }
    if (end == digits) {
        value = 0;
        return true;
    }
    int32_t number = 0;
    if (!TDataUtils::parseInt32(std::string(characters + start, end - start).c_str(), number)) {
        return false;
    }
    value = number;
    return true;
}

} // namespace vexlo
