#include "Quillkit/Base/TDictionary.h"

#include "Engine/Base/Bool.h"
#include "Engine/Base/DataVisitor.h"
#include "Engine/Base/Double.h"
#include "Engine/Base/Float.h"
#include "Engine/Base/Integer.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include <cstdint>
#include <cstring>

// The table's hash and bucket policy, chosen for speed; they change where entries sit in the buckets, never
// the order in which the dictionary is walked (the order of insertion). uthash expands the macros here only.
#undef HASH_FUNCTION
#define HASH_FUNCTION(keyptr, keylen, hashv) ((hashv) = ::vexlo::dictionaryHash((keyptr), (keylen)))

namespace vexlo {

namespace {

std::uint64_t mixBits(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

// Integer keys (four bytes) get one multiply-and-shift mix, whose low bits (which choose the bucket)
// depend on every key bit; other keys keep uthash's own hash.
unsigned dictionaryHash(const void* key, unsigned length) {
    if (length == sizeof(std::uint32_t)) {
        std::uint32_t word = 0;
        std::memcpy(&word, key, sizeof word);
        return static_cast<unsigned>(mixBits(word));
    }
    unsigned hash = 0;
    HASH_JEN(key, length, hash);
    return hash;
}

} // namespace

using engine::Ref;
using engine::Value;

namespace {

// Deeper property lists are refused: a reader must not run out of stack on a damaged or hostile file,
// and a writer must not recurse forever through a container that holds itself.
constexpr int maximumPropertyDepth = 256;
constexpr int propertyListArrayCapacity = 7;

unsigned keyLength(const char* key) {
    return static_cast<unsigned>(std::strlen(key));
}

// String keys end at their first NUL, as the table hashes them.
bool isEmptyKey(const std::string& key) {
    return key.c_str()[0] == '\0';
}

enum class Direction { Reading, Writing };

bool isTooDeep(int depth, Direction direction) {
    if (depth < maximumPropertyDepth) {
        return false;
    }
    engine::log("TDictionary: property list nested deeper than %d levels, %s", maximumPropertyDepth,
                direction == Direction::Reading ? "the deeper levels are left out" : "nothing is written");
    return true;
}

} // namespace

// DictElement

DictElement::DictElement(const char* strKey, Ref* object) : _object(object), hh() {
    ENGINE_ASSERT(strKey && *strKey, "Invalid key value.");
    if (strKey) {
        _strKey = strKey;
    }
}

DictElement::DictElement(int intKey, Ref* object) : _intKey(intKey), _object(object), hh() {}

DictElement::~DictElement() = default;

const char* DictElement::getStrKey() const {
    ENGINE_ASSERT(!_strKey.empty(), "Should not call this function for integer dictionary");
    return _strKey.c_str();
}

int DictElement::getIntKey() const {
    ENGINE_ASSERT(_strKey.empty(), "Should not call this function for string dictionary");
    return _intKey;
}

// TDictionary

TDictionary::Iterator::Iterator(DictElement* element)
    : _element(element), _next(element ? static_cast<DictElement*>(element->hh.next) : nullptr) {}

TDictionary::Iterator& TDictionary::Iterator::operator++() {
    _element = _next;
    _next = _element ? static_cast<DictElement*>(_element->hh.next) : nullptr;
    return *this;
}

TDictionary::TDictionary() = default;

TDictionary::~TDictionary() {
    removeAllObjects();
}

TDictionary* TDictionary::create() {
    auto* dictionary = new TDictionary();
    dictionary->init();
    dictionary->autorelease();
    return dictionary;
}

bool TDictionary::init() {
    return true;
}

TDictionary* TDictionary::createWithDictionary(const TDictionary* other) {
    return other ? other->clone() : nullptr;
}

TDictionary* TDictionary::createWithContentsOfFile(const std::string& path) {
    TDictionary* dictionary = createWithContentsOfFileThreadSafe(path);
    dictionary->autorelease();
    return dictionary;
}

TDictionary* TDictionary::createWithContentsOfFileThreadSafe(const std::string& path) {
    return dictionaryFromPropertyMap(engine::FileUtils::getInstance()->getValueMapFromFile(path));
}

bool TDictionary::writeToFile(const std::string& path) const {
    engine::ValueMap map;
    if (!dictionaryToPropertyMap(this, map)) {
        engine::log("TDictionary::writeToFile: nothing written to %s", path.c_str());
        return false;
    }
    return engine::FileUtils::getInstance()->writeValueMapToFile(map, path);
}

int TDictionary::count() const {
    return _elements ? static_cast<int>(HASH_COUNT(_elements)) : 0;
}

template <typename Test>
TArray* TDictionary::keysWhere(int capacity, const Test& test) const {
    if (!_elements) {
        return nullptr;
    }
    TArray* keys = TArray::createWithCapacity(capacity);
    for (DictElement* element : *this) {
        if (!test(element)) {
            continue;
        }
        if (_keyKind == KeyKindInteger) {
            keys->addObject(engine::Integer::create(element->_intKey));
        } else {
            keys->addObject(TString::create(element->_strKey));
        }
    }
    return keys;
}

TArray* TDictionary::allKeys() const {
    return keysWhere(count(), [](const DictElement*) { return true; });
}

TArray* TDictionary::allKeysForObject(const Ref* object) const {
    return keysWhere(0, [object](const DictElement* element) { return element->_object == object; });
}

DictElement* TDictionary::findElement(const char* key) const {
    DictElement* element = nullptr;
    if (_elements && key) {
        HASH_FIND(hh, _elements, key, keyLength(key), element);
    }
    return element;
}

DictElement* TDictionary::findElement(int key) const {
    DictElement* element = nullptr;
    if (_elements) {
        HASH_FIND_INT(_elements, &key, element);
    }
    return element;
}

Ref* TDictionary::objectForKey(const std::string& key) const {
    if (_keyKind == KeyKindNone) {
        return nullptr;
    }
    ENGINE_ASSERT(_keyKind == KeyKindString, "this dictionary does not use string as key.");
    if (_keyKind != KeyKindString) {
        return nullptr;
    }
    DictElement* element = findElement(key.c_str());
    return element ? element->_object : nullptr;
}

Ref* TDictionary::objectForKey(int key) const {
    if (_keyKind == KeyKindNone) {
        return nullptr;
    }
    ENGINE_ASSERT(_keyKind == KeyKindInteger, "this dictionary does not use integer as key.");
    if (_keyKind != KeyKindInteger) {
        return nullptr;
    }
    DictElement* element = findElement(key);
    return element ? element->_object : nullptr;
}

TString* TDictionary::valueForKey(const std::string& key) const {
    auto* text = dynamic_cast<TString*>(objectForKey(key));
    return text ? text : TString::create("");
}

TString* TDictionary::valueForKey(int key) const {
    auto* text = dynamic_cast<TString*>(objectForKey(key));
    return text ? text : TString::create("");
}

Ref* TDictionary::randomObject() const {
    if (_keyKind == KeyKindNone || !_elements) {
        return nullptr;
    }
    TArray* keys = allKeys();
    Ref* key = keys->getRandomObject();
    if (_keyKind == KeyKindInteger) {
        return objectForKey(static_cast<engine::Integer*>(key)->getValue());
    }
    return objectForKey(static_cast<TString*>(key)->getStdString());
}

template <typename Key>
void TDictionary::storeObject(Ref* object, const Key& key) {
    DictElement* element = findElement(key);
    if (!element) {
        setObjectUnSafe(object, key);
        return;
    }
    if (element->_object == object) {
        return;
    }
    // The old value may be what keeps the new one alive: hold it until the new entry is in.
    Ref* old = element->_object;
    old->retain();
    removeObjectForElememt(element);
    setObjectUnSafe(object, key);
    old->release();
}

void TDictionary::setObject(Ref* object, const std::string& key) {
    ENGINE_ASSERT(!isEmptyKey(key) && object, "Invalid Argument!");
    if (isEmptyKey(key) || !object) {
        return;
    }
    if (_keyKind == KeyKindNone) {
        _keyKind = KeyKindString;
    }
    ENGINE_ASSERT(_keyKind == KeyKindString, "this dictionary doesn't use string as key.");
    if (_keyKind != KeyKindString) {
        return;
    }
    storeObject(object, key.c_str());
}

void TDictionary::setObject(Ref* object, int key) {
    ENGINE_ASSERT(object, "Invalid Argument!");
    if (!object) {
        return;
    }
    if (_keyKind == KeyKindNone) {
        _keyKind = KeyKindInteger;
    }
    ENGINE_ASSERT(_keyKind == KeyKindInteger, "this dictionary doesn't use integer as key.");
    if (_keyKind != KeyKindInteger) {
        return;
    }
    storeObject(object, key);
}

void TDictionary::setObjectUnSafe(Ref* object, const std::string& key) {
    // A mixed table could not be walked or looked up consistently, so the kinds are kept apart here too.
    if (!object || isEmptyKey(key) || _keyKind == KeyKindInteger) {
        ENGINE_ASSERT(false, "Invalid Argument!");
        return;
    }
    _keyKind = KeyKindString;
    object->retain();
    auto* element = new DictElement(key.c_str(), object);
    const char* storedKey = element->_strKey.c_str();
    HASH_ADD_KEYPTR(hh, _elements, storedKey, keyLength(storedKey), element);
}

void TDictionary::setObjectUnSafe(Ref* object, int key) {
    if (!object || _keyKind == KeyKindString) {
        ENGINE_ASSERT(false, "Invalid Argument!");
        return;
    }
    _keyKind = KeyKindInteger;
    object->retain();
    auto* element = new DictElement(key, object);
    HASH_ADD_INT(_elements, _intKey, element);
}

void TDictionary::removeObjectForKey(const std::string& key) {
    if (_keyKind == KeyKindNone) {
        return;
    }
    ENGINE_ASSERT(_keyKind == KeyKindString, "this dictionary doesn't use string as its key");
    ENGINE_ASSERT(!isEmptyKey(key), "Invalid Argument!");
    if (_keyKind != KeyKindString || isEmptyKey(key)) {
        return;
    }
    removeObjectForElememt(findElement(key.c_str()));
}

void TDictionary::removeObjectForKey(int key) {
    if (_keyKind == KeyKindNone) {
        return;
    }
    ENGINE_ASSERT(_keyKind == KeyKindInteger, "this dictionary doesn't use integer as its key");
    if (_keyKind != KeyKindInteger) {
        return;
    }
    removeObjectForElememt(findElement(key));
}

void TDictionary::removeObjectsForKeys(const TArray* keys) {
    if (!keys) {
        return;
    }
    for (int index = 0; index < keys->count(); ++index) {
        if (auto* key = dynamic_cast<TString*>(keys->getObjectAtIndex(index))) {
            removeObjectForKey(key->getStdString());
        }
    }
}

void TDictionary::removeObjectForElememt(DictElement* element) {
    if (!element) {
        return;
    }
    // Unlinked and deleted first: the value's destructor may reach back into this dictionary.
    HASH_DEL(_elements, element);
    Ref* object = element->_object;
    delete element;
    object->release();
}

void TDictionary::removeAllObjects() {
    // Always the first entry, so that a destructor that changes the table meanwhile cannot break the walk.
    while (_elements) {
        removeObjectForElememt(_elements);
    }
}

TDictionary* TDictionary::clone() const {
    TDictionary* copy = create();
    for (DictElement* element : *this) {
        Ref* value = TArray::cloneElement(element->_object);
        if (!value) {
            continue;
        }
        if (_keyKind == KeyKindInteger) {
            copy->setObject(value, element->_intKey);
        } else {
            copy->setObject(value, element->_strKey);
        }
    }
    return copy;
}

void TDictionary::acceptVisitor(engine::DataVisitor& visitor) {
    visitor.visitObject(this);
}

// Property lists

TDictionary* TDictionary::dictionaryFromPropertyMap(const engine::ValueMap& map) {
    return fromPropertyMap(map, 0);
}

TArray* TDictionary::arrayFromPropertyList(const engine::ValueVector& list) {
    return fromPropertyList(list, 0);
}

bool TDictionary::dictionaryToPropertyMap(const TDictionary* dictionary, engine::ValueMap& map) {
    return dictionary && toPropertyMap(dictionary, map, 0);
}

bool TDictionary::arrayToPropertyList(const TArray* array, engine::ValueVector& list) {
    return array && toPropertyList(array, list, 0);
}

TDictionary* TDictionary::fromPropertyMap(const engine::ValueMap& map, int depth) {
    auto* dictionary = new TDictionary();
    dictionary->init();
    if (isTooDeep(depth, Direction::Reading)) {
        return dictionary;
    }
    for (const auto& [key, value] : map) {
        // Such a key could not be looked up again: a string key ends at its first NUL.
        if (key.empty() || key.find('\0') != std::string::npos) {
            engine::log("TDictionary: property-list entry with an empty key or a NUL in its key left out");
            continue;
        }
        Ref* object = fromPropertyValue(value, depth + 1);
        dictionary->setObject(object, key);
        object->release();
    }
    return dictionary;
}

TArray* TDictionary::fromPropertyList(const engine::ValueVector& list, int depth) {
    auto* array = new TArray();
    array->initWithCapacity(propertyListArrayCapacity);
    if (isTooDeep(depth, Direction::Reading)) {
        return array;
    }
    for (const Value& value : list) {
        Ref* object = fromPropertyValue(value, depth + 1);
        array->addObject(object);
        object->release();
    }
    return array;
}

Ref* TDictionary::fromPropertyValue(const Value& value, int depth) {
    switch (value.getType()) {
    case Value::Type::MAP:
        return fromPropertyMap(value.asValueMap(), depth);
    case Value::Type::VECTOR:
        return fromPropertyList(value.asValueVector(), depth);
    default:
        return new TString(value.asString());
    }
}

bool TDictionary::toPropertyMap(const TDictionary* dictionary, engine::ValueMap& map, int depth) {
    if (dictionary->_keyKind == KeyKindInteger) {
        engine::log("TDictionary: a dictionary with integer keys cannot be written as a property list");
        return false;
    }
    if (isTooDeep(depth, Direction::Writing)) {
        return false;
    }
    for (DictElement* element : *dictionary) {
        Value value;
        if (!toPropertyValue(element->_object, value, depth + 1)) {
            return false;
        }
        map[element->_strKey] = std::move(value);
    }
    return true;
}

bool TDictionary::toPropertyList(const TArray* array, engine::ValueVector& list, int depth) {
    if (isTooDeep(depth, Direction::Writing)) {
        return false;
    }
    for (int index = 0; index < array->count(); ++index) {
        Value value;
        if (!toPropertyValue(array->getObjectAtIndex(index), value, depth + 1)) {
            return false;
        }
        list.push_back(std::move(value));
    }
    return true;
}

bool TDictionary::toPropertyValue(const Ref* object, Value& value, int depth) {
    if (const auto* text = dynamic_cast<const TString*>(object)) {
        value = Value(text->getStdString());
    } else if (const auto* dictionary = dynamic_cast<const TDictionary*>(object)) {
        engine::ValueMap map;
        if (!toPropertyMap(dictionary, map, depth)) {
            return false;
        }
        value = Value(std::move(map));
    } else if (const auto* array = dynamic_cast<const TArray*>(object)) {
        engine::ValueVector list;
        if (!toPropertyList(array, list, depth)) {
            return false;
        }
        value = Value(std::move(list));
    } else if (const auto* number = dynamic_cast<const engine::Double*>(object)) {
        value = Value(number->getValue());
    } else if (const auto* number = dynamic_cast<const engine::Float*>(object)) {
        value = Value(number->getValue());
    } else if (const auto* number = dynamic_cast<const engine::Integer*>(object)) {
        value = Value(number->getValue());
    } else if (const auto* flag = dynamic_cast<const engine::Bool*>(object)) {
        value = Value(flag->getValue());
    } else {
        ENGINE_ASSERT(false, "the type isn't suppored.");
        value = Value();
    }
    return true;
}

} // namespace vexlo
