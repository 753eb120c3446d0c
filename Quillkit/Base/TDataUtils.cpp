#include "Quillkit/Base/TDataUtils.h"

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Log.h"
#include "Quillkit/Base/Comparable.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TMemAutoFree.h"
#include "Quillkit/Base/TRandom.h"
#include "Quillkit/Base/TString.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <strings.h>

namespace vexlo {

using engine::Ref;

namespace {

// The value of the first string item that starts with the key, or null.
const char* findValue(const char* key, const TArray* items, std::string& value) {
    if (!key || !*key || !items) {
        return nullptr;
    }
    std::size_t keyLength = std::strlen(key);
    for (Ref* element : *items) {
        const auto* item = dynamic_cast<const TString*>(element);
        if (!item) {
            continue;
        }
        const std::string& text = item->getStdString();
        if (text.size() >= keyLength && text.compare(0, keyLength, key) == 0) {
            value.assign(text, keyLength, std::string::npos);
            return value.c_str();
        }
    }
    return nullptr;
}

// The found value read by one of TString's number conversions, or the default.
template <typename Number>
Number convertValue(const char* key, const TArray* items, Number defaultValue,
                    Number (TString::*convert)() const) {
    std::string value;
    return findValue(key, items, value) ? (TString(value).*convert)() : defaultValue;
}

const char* keyText(const TString* key) {
    return key ? key->getCString() : nullptr;
}

bool elementsMatch(Ref* first, Ref* second) {
    if (first == second) {
        return true;
    }
    const auto* comparable = dynamic_cast<const Comparable*>(first);
    return comparable && comparable->isEqualToObject(second);
}

TArray* copyInto(const TArray* source, TArray* target, bool deep) {
    if (!source) {
        return nullptr;
    }
    if (!target) {
        int count = source->count();
        target = TArray::createWithCapacity(count < INT_MAX ? count + 1 : count);
    }
    // A snapshot: the target may be the source.
    std::vector<Ref*> elements(source->begin(), source->end());
    for (Ref* element : elements) {
        const auto* clonable = deep ? dynamic_cast<const engine::Clonable*>(element) : nullptr;
        Ref* copy = clonable ? dynamic_cast<Ref*>(clonable->clone()) : element;
        if (copy) {
            target->addObject(copy);
        }
    }
    return target;
}

// A new array (owned by the caller) of the objects before the first null one: a null ends the list, as it
// ends a C argument list.
TArray* newArrayUpToFirstNull(std::initializer_list<Ref*> objects) {
    auto* array = new TArray();
    array->initWithCapacity(10);
    for (Ref* object : objects) {
        if (!object) {
            break;
        }
        array->addObject(object);
    }
    return array;
}

std::mutex& randIntMutex() {
    static std::mutex mutex;
    return mutex;
}

struct RandIntState {
    bool seeded = false;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

RandIntState& randIntState() {
    static RandIntState state;
    return state;
}

void seedState(RandIntState& state, std::uint32_t seconds) {
    state.a = seconds;
    state.b = seconds ^ 0x49616E42u;
    state.seeded = true;
}

} // namespace

TString* TDataUtils::getStrValueForKey(const TString* key, const TArray* items, TString* defaultValue) {
    return getStrValueForKey(keyText(key), items, defaultValue);
}

TString* TDataUtils::getStrValueForKey(const char* key, const TArray* items, TString* defaultValue) {
    std::string value;
    return findValue(key, items, value) ? TString::create(value) : defaultValue;
}

int TDataUtils::getIntValueForKey(const TString* key, const TArray* items, int defaultValue) {
    return getIntValueForKey(keyText(key), items, defaultValue);
}

int TDataUtils::getIntValueForKey(const char* key, const TArray* items, int defaultValue) {
    return convertValue(key, items, defaultValue, &TString::intValue);
}

float TDataUtils::getFloatValueForKey(const TString* key, const TArray* items, float defaultValue) {
    return getFloatValueForKey(keyText(key), items, defaultValue);
}

float TDataUtils::getFloatValueForKey(const char* key, const TArray* items, float defaultValue) {
    return convertValue(key, items, defaultValue, &TString::floatValue);
}

double TDataUtils::getDoubleValueForKey(const TString* key, const TArray* items, double defaultValue) {
    return getDoubleValueForKey(keyText(key), items, defaultValue);
}

double TDataUtils::getDoubleValueForKey(const char* key, const TArray* items, double defaultValue) {
    return convertValue(key, items, defaultValue, &TString::doubleValue);
}

bool TDataUtils::getBoolValueForKey(const TString* key, const TArray* items, bool defaultValue) {
    return getBoolValueForKey(keyText(key), items, defaultValue);
}

bool TDataUtils::getBoolValueForKey(const char* key, const TArray* items, bool defaultValue) {
    std::string value;
    if (!findValue(key, items, value)) {
        return defaultValue;
    }
    return ::strcasecmp(value.c_str(), "true") == 0 || ::strcasecmp(value.c_str(), "yes") == 0;
}

TDataUtils::ReadResult TDataUtils::readInt32ValueForKey(const TString* key, const TArray* items,
                                                        std::int32_t& value) {
    return readInt32ValueForKey(keyText(key), items, value);
}

TDataUtils::ReadResult TDataUtils::readInt32ValueForKey(const char* key, const TArray* items,
                                                        std::int32_t& value) {
    std::string text;
    if (!findValue(key, items, text)) {
        return ReadResult::Missing;
    }
    // A NUL inside the value would hide what follows it from the parser.
    if (text.find('\0') != std::string::npos) {
        return ReadResult::Invalid;
    }
    return parseInt32(text.c_str(), value) ? ReadResult::Found : ReadResult::Invalid;
}

bool TDataUtils::parseInt32(const char* text, std::int32_t& value) {
    if (!text) {
        return false;
    }
    const char* next = text;
    bool negative = false;
    if (*next == '+' || *next == '-') {
        negative = *next == '-';
        ++next;
    }
    if (*next < '0' || *next > '9') {
        return false;
    }
    // Accumulated as a magnitude bounded by 2^31, so nothing overflows.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; *next >= '0' && *next <= '9'; ++next) {
        magnitude = magnitude * 10 + (*next - '0');
        if (magnitude > limit) {
            return false;
        }
    }
    if (*next != '\0') {
        return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

TArray* TDataUtils::arrayShallowCopy(const TArray* source, TArray* target) {
    return copyInto(source, target, false);
}

TArray* TDataUtils::arrayDeepCopy(const TArray* source, TArray* target) {
    return copyInto(source, target, true);
}

bool TDataUtils::arrayContentsEqual(const TArray* first, const TArray* second) {
    if (first == second) {
        return true;
    }
    if (!first || !second || first->count() != second->count()) {
        return false;
    }
    for (int i = 0; i < first->count(); ++i) {
        if (!elementsMatch(first->getObjectAtIndex(i), second->getObjectAtIndex(i))) {
            return false;
        }
    }
    return true;
}

bool TDataUtils::arrayContentsEqualIgnoreOrdinal(const TArray* first, const TArray* second) {
    if (first == second) {
        return true;
    }
    if (!first || !second || first->count() != second->count()) {
        return false;
    }
    TArray* unmatched = arrayShallowCopy(second, nullptr);
    for (Ref* element : *first) {
        int found = -1;
        for (int j = 0; j < unmatched->count(); ++j) {
            if (elementsMatch(element, unmatched->getObjectAtIndex(j))) {
                found = j;
                break;
            }
        }
        if (found < 0) {
            return false;
        }
        unmatched->fastRemoveObjectAtIndex(found);
    }
    return true;
}

bool TDataUtils::arrayContainsObject(const TArray* array, const Ref* object) {
    return array && array->containsObject(object);
}

int TDataUtils::arrayIndexOfObject(const TArray* array, const Ref* object) {
    return array ? array->getIndexOfObject(object) : -1;
}

void TDataUtils::arraySort(TArray* array, const Comparator& comparator) {
    if (!array || !comparator) {
        return;
    }
    int count = array->count();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (comparator(array->getObjectAtIndex(i), array->getObjectAtIndex(j)) > 0) {
                array->swap(i, j);
            }
        }
    }
}

void TDataUtils::stringArraySort(TArray* array, bool /*flag*/) {
    arraySort(array, [](Ref* first, Ref* second) {
        const auto* a = dynamic_cast<const TString*>(first);
        const auto* b = dynamic_cast<const TString*>(second);
        return std::strcmp(a ? a->getCString() : "", b ? b->getCString() : "");
    });
}

TArray* TDataUtils::getSubArray(const TArray* source, int start, int length) {
    int available = (source && start >= 0 && start < source->count()) ? source->count() - start : 0;
    int taken = length < 0 ? 0 : (length < available ? length : available);
    // Sized by what is taken, not by the request, so a huge length allocates nothing extra.
    TArray* result = TArray::createWithCapacity(taken);
    for (int i = 0; i < taken; ++i) {
        result->addObject(source->getObjectAtIndex(start + i));
    }
    return result;
}

TArray* TDataUtils::getFirstItems(const TArray* source, int n) {
    return getSubArray(source, 0, n);
}

TArray* TDataUtils::getLastItems(const TArray* source, int n) {
    long long count = source ? source->count() : 0;
    long long start = count - n;
    if (start < 0) {
        start = 0;
    }
    return getSubArray(source, start > INT_MAX ? INT_MAX : static_cast<int>(start), n);
}

TArray* TDataUtils::getRandomItems(TArray* source, int n, bool removeFromSource) {
    int expected = source && n > 0 ? (n < source->count() ? n : source->count()) : 0;
    TArray* result = TArray::createWithCapacity(expected);
    if (!source) {
        return result;
    }
    TArray* pool = removeFromSource ? source : TArray::createWithArray(source);
    for (int picked = 0; picked < n && pool->count() > 0; ++picked) {
        int index = static_cast<int>(TRandom::next() % static_cast<std::uint32_t>(pool->count()));
        result->addObject(pool->getObjectAtIndex(index));
        pool->removeObjectAtIndex(index, true);
    }
    return result;
}

TArray* TDataUtils::getRandomItemsOfList(int n, std::initializer_list<Ref*> objects) {
    TArray* temporary = newArrayUpToFirstNull(objects);
    TArray* result = getRandomItems(temporary, n, false);
    temporary->release();
    return result;
}

Ref* TDataUtils::getRandomItemOfList(std::initializer_list<Ref*> objects) {
    TArray* temporary = newArrayUpToFirstNull(objects);
    Ref* picked = nullptr;
    if (temporary->count() > 0) {
        picked = temporary->getObjectAtIndex(
            static_cast<int>(TRandom::next() % static_cast<std::uint32_t>(temporary->count())));
    }
    // The caller holds the objects it passed, so the pick outlives the temporary array.
    temporary->release();
    return picked;
}

TString* TDataUtils::stringArrayToString(const TArray* array, const char* separator) {
    TString* joined = TString::create("");
    if (!array) {
        return joined;
    }
    for (Ref* element : *array) {
        const auto* text = dynamic_cast<const TString*>(element);
        if (!text) {
            continue;
        }
        if (joined->length() > 0) {
            joined->appendString(separator);
        }
        joined->appendString(text);
    }
    return joined;
}

TString* TDataUtils::stringVectorToString(const std::vector<std::string>& vector, const char* separator) {
    TString* joined = TString::create("");
    for (const std::string& text : vector) {
        if (joined->length() > 0) {
            joined->appendString(separator);
        }
        joined->appendString(text.c_str());
    }
    return joined;
}

TArray* TDataUtils::stringToStringArray(const TString* text, const char* separators) {
    return text ? text->componentsSeparatedByString(separators) : TArray::create();
}

std::vector<std::string> TDataUtils::stringToStringVector(const TString* text, const char* separators) {
    return stringArrayToStringVector(stringToStringArray(text, separators));
}

TArray* TDataUtils::stringVectorToStringArray(const std::vector<std::string>& vector) {
    std::size_t size = vector.size();
    TArray* array =
        TArray::createWithCapacity(size == 0 ? 1 : (size > INT_MAX ? INT_MAX : static_cast<int>(size)));
    for (const std::string& text : vector) {
        auto* string = new TString(text);
        array->addObject(string);
        string->release();
    }
    return array;
}

std::vector<std::string> TDataUtils::stringArrayToStringVector(const TArray* array) {
    std::vector<std::string> vector;
    if (!array) {
        return vector;
    }
    for (Ref* element : *array) {
        if (const auto* text = dynamic_cast<const TString*>(element)) {
            vector.push_back(text->getStdString());
        }
    }
    return vector;
}

bool TDataUtils::stringVectorContentsEqual(const std::vector<std::string>& first,
                                           const std::vector<std::string>& second) {
    return first == second;
}

bool TDataUtils::stringVectorContentsEqualIgnoreOrdinal(const std::vector<std::string>& first,
                                                        const std::vector<std::string>& second) {
    if (first.size() != second.size()) {
        return false;
    }
    if (first.empty()) {
        return true;
    }
    TMemAutoFree marks(std::calloc(second.size(), 1));
    auto* matched = static_cast<unsigned char*>(marks.get());
    if (!matched) {
        return false;
    }
    for (const std::string& text : first) {
        bool found = false;
        for (std::size_t j = 0; j < second.size(); ++j) {
            if (!matched[j] && std::strcmp(text.c_str(), second[j].c_str()) == 0) {
                matched[j] = 1;
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

std::string TDataUtils::binToHex(const unsigned char* bytes, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    if (!bytes) {
        return text;
    }
    text.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

std::size_t TDataUtils::hexToBin(const char* text, unsigned char* buffer, std::size_t bufferSize) {
    if (!text || !buffer) {
        return 0;
    }
    std::size_t written = 0;
    for (const char* pair = text; pair[0] && pair[1] && written < bufferSize; pair += 2) {
        int high = hexCharToInt(pair[0]);
        int low = hexCharToInt(pair[1]);
        buffer[written++] = static_cast<unsigned char>((high < 0 ? 0 : high) * 16 + (low < 0 ? 0 : low));
    }
    return written;
}

std::vector<unsigned char> TDataUtils::hexToBytes(const char* text) {
    std::vector<unsigned char> bytes(text ? std::strlen(text) / 2 : 0);
    hexToBin(text, bytes.data(), bytes.size());
    return bytes;
}

TBuffer* TDataUtils::hexToBin(const char* text) {
    std::vector<unsigned char> bytes = hexToBytes(text);
    if (bytes.size() > std::numeric_limits<unsigned>::max()) {
        engine::log("TDataUtils::hexToBin() - the text is too long for a buffer");
        bytes.clear();
    }
    return TBuffer::create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

int TDataUtils::hexCharToInt(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    return INT32_MIN;
}

std::uint32_t TDataUtils::randInt() {
    std::lock_guard<std::mutex> lock(randIntMutex());
    RandIntState& state = randIntState();
    if (!state.seeded) {
        seedState(state, static_cast<std::uint32_t>(std::time(nullptr)));
    }
    state.a = (state.a >> 2) + (state.a << 2);
    state.a += state.b;
    state.b += state.a;
    return state.a;
}

void TDataUtils::seedRandInt(std::uint32_t seconds) {
    std::lock_guard<std::mutex> lock(randIntMutex());
    seedState(randIntState(), seconds);
}

std::uint32_t TDataUtils::randIntUniform(std::uint32_t n) {
    if (n < 2) {
        return 0;
    }
    std::uint32_t minimum = static_cast<std::uint32_t>(0x100000000ULL % n);
    for (;;) {
        std::uint32_t value = TRandom::next();
        if (value >= minimum) {
            return value % n;
        }
    }
}

} // namespace vexlo
