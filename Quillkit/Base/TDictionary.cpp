#include "Quillkit/Base/TDictionary.h"

#include "Engine/Base/Bool.h"
#include "Engine/Base/DataVisitor.h"
#include "Engine/Base/Double.h"
#include "Engine/Base/Float.h"
#include "Engine/Base/Integer.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/BucketModulus.h"
#include "Quillkit/Base/IntegerKeyIndex.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The table's hash, key comparison and bucket policy, chosen for speed; they change where entries sit in
// the buckets, never the order in which the dictionary is walked (the order of insertion). uthash
// expands its macros here only.
#undef HASH_FUNCTION
#define HASH_FUNCTION(keyptr, keylen, hashv) ((hashv) = ::vexlo::dictionaryHash((keyptr), (keylen)))
#undef HASH_KEYCMP
#define HASH_KEYCMP(a, b, n) ::vexlo::compareHashedKeys((a), (b), (n))
// Most dictionaries hold a handful of entries; larger ones grow by the load rule in appendElement.
#undef HASH_INITIAL_NUM_BUCKETS
#undef HASH_INITIAL_NUM_BUCKETS_LOG2
#define HASH_INITIAL_NUM_BUCKETS 8U
#define HASH_INITIAL_NUM_BUCKETS_LOG2 3U
// The bucket is the hash modulo a prime (see bucketOf).
#undef HASH_TO_BKT
#define HASH_TO_BKT(hashv, num_bkts, bkt) ((bkt) = ::vexlo::bucketOf((hashv), (num_bkts)))

namespace vexlo {

namespace {

using hashing::bucketModuli;
using hashing::bucketOf;

using IntegerEntry = IntegerKeyIndex::Entry;

IntegerEntry* integerEntryOf(DictElement* element) {
    static_assert(std::is_standard_layout_v<IntegerEntry> && offsetof(IntegerEntry, element) == 0,
                  "an entry's address is its integer entry's");
    return reinterpret_cast<IntegerEntry*>(element);
}

std::uint64_t load64(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t load32(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The full product of two words folded onto one: every input bit reaches every output bit.
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t hashConstant0 = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t hashConstant1 = 0xd6e8feb86659fd93ULL;
constexpr std::uint64_t hashConstant2 = 0xa0761d6478bd642fULL;

// Sixteen bytes per step; the last (up to sixteen) bytes are read as two words that may overlap, which
// is safe because the length is part of the hash.
unsigned bytesHash(const unsigned char* bytes, unsigned length) {
    std::uint64_t state = hashConstant0 ^ (length * hashConstant2);
    unsigned left = length;
    while (left > 16) {
        state = foldedProduct(load64(bytes) ^ hashConstant1, load64(bytes + 8) ^ state);
        bytes += 16;
        left -= 16;
    }
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    if (left >= 8) {
        first = load64(bytes);
        second = load64(bytes + left - 8);
    } else if (left >= 4) {
        first = load32(bytes);
        second = load32(bytes + left - 4);
    } else if (left > 0) {
        first = (std::uint64_t{bytes[0]} << 16) | (std::uint64_t{bytes[left / 2]} << 8) | bytes[left - 1];
    }
    const std::uint64_t mixed = foldedProduct(first ^ hashConstant1, second ^ state);
    const std::uint64_t hash = foldedProduct(mixed ^ hashConstant0, hashConstant2 ^ length);
    return static_cast<unsigned>(hash ^ (hash >> 32));
}

// A four-byte key is its own hash: runs of keys with any stride then fall in distinct buckets (see
// bucketOf), and two four-byte keys with the same hash are the same key.
unsigned wordHash(std::uint32_t word) {
    return word;
}

unsigned bucketOf(unsigned hash, unsigned bucketCount) {
    return bucketOf(hash, bucketModuli[std::countr_zero(bucketCount)]);
}

unsigned dictionaryHash(const void* key, unsigned length) {
    const auto* bytes = static_cast<const unsigned char*>(key);
    return length == sizeof(std::uint32_t) ? wordHash(load32(bytes)) : bytesHash(bytes, length);
}

// uthash compares keys only after their hashes and lengths matched, and a four-byte key's hash is a
// bijection of its bytes: four-byte texts are then known equal without reading them.
int compareHashedKeys(const void* a, const void* b, unsigned length) {
    return length == sizeof(std::uint32_t) ? 0 : std::memcmp(a, b, length);
}

// The table doubles its buckets when it holds more entries than buckets, so that a lookup meets little
// more than its own entry.
constexpr unsigned entriesPerBucketBeforeExpansion = 1;

// How many entries ahead a walk over a large table fetches the bucket or index slot it will need, and
// from how many entries on a table is large: a smaller one is in the cache anyway.
constexpr unsigned bucketsFetchedAhead = 8;
constexpr int entriesFetchedAheadFrom = 1 << 14;

constexpr unsigned firstChunkCapacity = 4;
constexpr std::size_t elementSlotAlignment = 64;
constexpr unsigned largestChunkCapacity = 512;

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

namespace {

// What an integer entry's key pointer names: an empty text, which getStrKey answers for such an entry.
// Nothing reads an integer key through it: the index holds the key, and the entry holds it as its hash.
constexpr char integerKeyText[sizeof(int)] = {};

} // namespace

DictElement::DictElement(const char* strKey, Ref* object)
    : DictElement(strKey ? strKey : "", strKey ? keyLength(strKey) : 0, object, nullptr) {
    ENGINE_ASSERT(strKey && *strKey, "Invalid key value.");
}

DictElement::DictElement(const char* strKey, unsigned length, Ref* object, char* keyStorage)
    : _object(object), _ownsKeyText(!keyStorage) {
    char* text = keyStorage ? keyStorage : new char[length + 1];
    std::memcpy(text, strKey, length);
    text[length] = '\0';
    _strKey = text;
}

DictElement::DictElement(int intKey, Ref* object)
    : _object(object), _strKey(integerKeyText), _intKey(intKey) {}

DictElement::~DictElement() {
    if (_ownsKeyText) {
        delete[] _strKey;
    }
}

bool DictElement::hasIntKey() const {
    return _strKey == integerKeyText;
}

const char* DictElement::getStrKey() const {
    ENGINE_ASSERT(*strKey() != '\0', "Should not call this function for integer dictionary");
    return strKey();
}

int DictElement::getIntKey() const {
    ENGINE_ASSERT(hasIntKey(), "Should not call this function for string dictionary");
    return _intKey;
}

// The entry comes first, so that the handle's element is the entry and uthash's order links name
// entries. A lookup reads the handle, the value and a short key's text, which follows the handle.
struct TDictionary::StringEntry {
    StringEntry(const char* key, unsigned length, Ref* object, char* keyStorage)
        : element(key, length, object, keyStorage), hh() {}

    DictElement element;
    UT_hash_handle hh;
};

TDictionary::StringEntry* TDictionary::stringEntryOf(DictElement* element) {
    static_assert(std::is_standard_layout_v<StringEntry> && offsetof(StringEntry, element) == 0,
                  "an entry's address is its string entry's");
    return reinterpret_cast<StringEntry*>(element);
}

const TDictionary::StringEntry* TDictionary::stringEntryOf(const DictElement* element) {
    return reinterpret_cast<const StringEntry*>(element);
}

void TDictionary::fixKeyKind(KeyKind kind) {
    _keyKind = kind;
    _linkOffset = kind == KeyKindInteger ? offsetof(IntegerEntry, next)
                                         : offsetof(StringEntry, hh) + offsetof(UT_hash_handle, next);
}

// Element storage

// A chunk's slots follow its header, which its alignment pads to a cache line.
struct alignas(elementSlotAlignment) TDictionary::ElementChunk {
    ElementChunk* next;
    unsigned capacity;
    unsigned used;
};

struct TDictionary::FreeSlot {
    FreeSlot* next;
};

// A string entry's slot also holds a short key's text; a dictionary keeps one key kind for life.
unsigned TDictionary::elementSlotSize() const {
    return sizeof(StringEntry) + DictElement::shortKeyCapacity;
}

void* TDictionary::takeElementSlot() {
    if (FreeSlot* slot = _freeSlots) {
        _freeSlots = slot->next;
        slot->~FreeSlot();
        return slot;
    }
    const unsigned slotSize = elementSlotSize();
    if (!_chunks || _chunks->used == _chunks->capacity) {
        const unsigned capacity = _nextChunkCapacity ? _nextChunkCapacity : firstChunkCapacity;
        _nextChunkCapacity = std::min(capacity * 2, largestChunkCapacity);
        void* memory = ::operator new(sizeof(ElementChunk) + capacity * slotSize,
                                      std::align_val_t(elementSlotAlignment));
        _chunks = new (memory) ElementChunk{_chunks, capacity, 0};
    }
    char* slots = reinterpret_cast<char*>(_chunks) + sizeof(ElementChunk);
    return slots + std::size_t{slotSize} * _chunks->used++;
}

void TDictionary::giveBackElementSlot(DictElement* element) {
    stringEntryOf(element)->~StringEntry();
    _freeSlots = new (static_cast<void*>(element)) FreeSlot{_freeSlots};
}

void TDictionary::releaseElementStorage() {
    while (ElementChunk* chunk = _chunks) {
        _chunks = chunk->next;
        chunk->~ElementChunk();
        ::operator delete(static_cast<void*>(chunk), std::align_val_t(elementSlotAlignment));
    }
    _freeSlots = nullptr;
    _nextChunkCapacity = 0;
}

// TDictionary

TDictionary::Iterator::Iterator(DictElement* element, unsigned linkOffset)
    : _element(element), _next(element ? linkedAfter(element, linkOffset) : nullptr),
      _linkOffset(linkOffset) {}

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
    if (_integerIndex) {
        return static_cast<int>(_integerIndex->count());
    }
    return _stringTable ? static_cast<int>(HASH_COUNT(_stringTable)) : 0;
}

template <typename Test>
TArray* TDictionary::keysWhere(int capacity, const Test& test) const {
    if (!_first) {
        return nullptr;
    }
    TArray* keys = TArray::createWithCapacity(capacity);
    for (DictElement* element : *this) {
        if (!test(element)) {
            continue;
        }
        if (_keyKind == KeyKindInteger) {
            keys->addObject(engine::Integer::create(element->getIntKey()));
        } else {
            keys->addObject(TString::create(element->strKey()));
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

inline DictElement* TDictionary::findElement(const char* key, unsigned length, unsigned hash) const {
    StringEntry* entry = nullptr;
    HASH_FIND_BYHASHVALUE(hh, _stringTable, key, length, hash, entry);
    return entry ? &entry->element : nullptr;
}

inline DictElement* TDictionary::findElement(int key) const {
    IntegerEntry* entry = _integerIndex ? _integerIndex->entryOf(key) : nullptr;
    return entry ? &entry->element : nullptr;
}

Ref* TDictionary::objectForKey(const std::string& key) const {
    // The lookup first, so that the assertion's work stays off its path.
    if (_keyKind == KeyKindString && _stringTable) {
        const char* text = key.c_str();
        const unsigned length = keyLength(text);
        DictElement* element = findElement(text, length, dictionaryHash(text, length));
        return element ? element->_object : nullptr;
    }
    if (_keyKind != KeyKindNone) {
        ENGINE_ASSERT(_keyKind == KeyKindString, "this dictionary does not use string as key.");
    }
    return nullptr;
}

Ref* TDictionary::objectForKey(int key) const {
    // The lookup first, so that the assertion's work stays off its path.
    if (_keyKind == KeyKindInteger && _integerIndex) {
        return _integerIndex->valueOf(key);
    }
    if (_keyKind != KeyKindNone) {
        ENGINE_ASSERT(_keyKind == KeyKindInteger, "this dictionary does not use integer as key.");
    }
    return nullptr;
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
    if (_keyKind == KeyKindNone || !_first) {
        return nullptr;
    }
    TArray* keys = allKeys();
    Ref* key = keys->getRandomObject();
    if (_keyKind == KeyKindInteger) {
        return objectForKey(static_cast<engine::Integer*>(key)->getValue());
    }
    return objectForKey(static_cast<TString*>(key)->getStdString());
}

template <typename... Key>
void TDictionary::storeObject(Ref* object, const Key&... key) {
    DictElement* element = findElement(key...);
    if (!element) {
        appendElement(object, key...);
        return;
    }
    if (element->_object == object) {
        return;
    }
    // The old value may be what keeps the new one alive: hold it until the new entry is in.
    Ref* old = element->_object;
    old->retain();
    removeObjectForElememt(element);
    appendElement(object, key...);
    old->release();
}

void TDictionary::appendElement(Ref* object, const char* key, unsigned length, unsigned hash) {
    object->retain();
    void* slot = takeElementSlot();
    char* keyStorage =
        length < DictElement::shortKeyCapacity ? static_cast<char*>(slot) + sizeof(StringEntry) : nullptr;
    auto* entry = new (slot) StringEntry(key, length, object, keyStorage);
    HASH_ADD_KEYPTR_BYHASHVALUE(hh, _stringTable, entry->element.strKey(), length, hash, entry);
    _first = &_stringTable->element;
    UT_hash_table* table = _stringTable->hh.tbl;
    if (table->num_items > table->num_buckets * entriesPerBucketBeforeExpansion && !table->noexpand) {
        doubleBuckets(*table);
    }
}

void TDictionary::appendElement(Ref* object, int key) {
    object->retain();
    if (!_integerIndex) {
        _integerIndex = new IntegerKeyIndex();
    }
    linkInOrder(&_integerIndex->add(key, object)->element);
}

void TDictionary::linkInOrder(DictElement* element) {
    IntegerEntry* entry = integerEntryOf(element);
    entry->previous = _lastIntegerElement;
    if (_lastIntegerElement) {
        integerEntryOf(_lastIntegerElement)->next = element;
    } else {
        _first = element;
    }
    _lastIntegerElement = element;
}

void TDictionary::unlinkFromOrder(DictElement* element) {
    IntegerEntry* entry = integerEntryOf(element);
    auto* before = static_cast<DictElement*>(entry->previous);
    auto* after = static_cast<DictElement*>(entry->next);
    if (before) {
        integerEntryOf(before)->next = after;
    } else {
        _first = after;
    }
    if (after) {
        integerEntryOf(after)->previous = before;
    } else {
        _lastIntegerElement = before;
    }
}

const DictElement* TDictionary::entryAhead(const DictElement* element) const {
    for (unsigned step = 0; step < bucketsFetchedAhead && element; ++step) {
        element = nextInOrder(element);
    }
    return element;
}

// What uthash's own expansion does, but in insertion order: that walk reads the entries in the order
// they were stored (mostly the order of their slots) rather than one bucket's chain after another, and
// it knows the buckets to come, which it fetches ahead while it links the current entry. Chains keep no
// order of their own, so the table is as uthash would leave it but for that order and for the chain
// statistics of uthash's own expansion, which start afresh. Without the memory for more buckets the
// table stays as it is, only fuller. (calloc, as uthash frees its buckets with free.)
void TDictionary::doubleBuckets(UT_hash_table& table) {
    const unsigned bucketCount = table.num_buckets * 2;
    auto* buckets = static_cast<UT_hash_bucket*>(std::calloc(bucketCount, sizeof(UT_hash_bucket)));
    if (!buckets) {
        return;
    }
    const DictElement* ahead = entryAhead(_first);
    for (auto* entry = _stringTable; entry; entry = static_cast<StringEntry*>(entry->hh.next)) {
        if (ahead) {
            __builtin_prefetch(&buckets[bucketOf(stringEntryOf(ahead)->hh.hashv, bucketCount)], 1);
            ahead = nextInOrder(ahead);
        }
        UT_hash_bucket& bucket = buckets[bucketOf(entry->hh.hashv, bucketCount)];
        entry->hh.hh_prev = nullptr;
        entry->hh.hh_next = bucket.hh_head;
        if (bucket.hh_head) {
            bucket.hh_head->hh_prev = &entry->hh;
        }
        bucket.hh_head = &entry->hh;
        ++bucket.count;
    }
    uthash_free(table.buckets, table.num_buckets * sizeof(UT_hash_bucket));
    table.buckets = buckets;
    table.num_buckets = bucketCount;
    ++table.log2_num_buckets;
}

void TDictionary::setObject(Ref* object, const std::string& key) {
    ENGINE_ASSERT(!isEmptyKey(key) && object, "Invalid Argument!");
    if (isEmptyKey(key) || !object) {
        return;
    }
    if (_keyKind == KeyKindNone) {
        fixKeyKind(KeyKindString);
    }
    ENGINE_ASSERT(_keyKind == KeyKindString, "this dictionary doesn't use string as key.");
    if (_keyKind != KeyKindString) {
        return;
    }
    const char* text = key.c_str();
    const unsigned length = keyLength(text);
    storeObject(object, text, length, dictionaryHash(text, length));
}

void TDictionary::setObject(Ref* object, int key) {
    ENGINE_ASSERT(object, "Invalid Argument!");
    if (!object) {
        return;
    }
    if (_keyKind == KeyKindNone) {
        fixKeyKind(KeyKindInteger);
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
    if (_keyKind == KeyKindNone) {
        fixKeyKind(KeyKindString);
    }
    const char* text = key.c_str();
    const unsigned length = keyLength(text);
    appendElement(object, text, length, dictionaryHash(text, length));
}

void TDictionary::setObjectUnSafe(Ref* object, int key) {
    if (!object || _keyKind == KeyKindString) {
        ENGINE_ASSERT(false, "Invalid Argument!");
        return;
    }
    if (_keyKind == KeyKindNone) {
        fixKeyKind(KeyKindInteger);
    }
    appendElement(object, key);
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
    const char* text = key.c_str();
    const unsigned length = keyLength(text);
    removeObjectForElememt(findElement(text, length, dictionaryHash(text, length)));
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
    // Removing the last entry frees the index, as uthash frees a string table's.
    Ref* object = element->_object;
    if (_keyKind == KeyKindInteger) {
        unlinkFromOrder(element);
        _integerIndex->remove(integerEntryOf(element));
        if (_integerIndex->count() == 0) {
            delete _integerIndex;
            _integerIndex = nullptr;
        }
    } else {
        StringEntry* entry = stringEntryOf(element);
        HASH_DEL(_stringTable, entry);
        _first = _stringTable ? &_stringTable->element : nullptr;
        giveBackElementSlot(element);
    }
    object->release();
}

void TDictionary::removeAllObjects() {
    // Always the first entry, so that a destructor that changes the table meanwhile cannot break the walk.
    // Each removal unlinks its entry from its bucket or index slot, which a large table rarely has at
    // hand: that of an entry a few places on is fetched meanwhile, found afresh from the first entry every
    // time since a destructor may have changed what follows it.
    const bool fetchAhead = count() >= entriesFetchedAheadFrom;
    while (_first) {
        if (const DictElement* ahead = fetchAhead ? entryAhead(_first) : nullptr) {
            if (_integerIndex) {
                _integerIndex->prefetch(ahead->_intKey);
            } else {
                const UT_hash_table& table = *_stringTable->hh.tbl;
                __builtin_prefetch(
                    &table.buckets[bucketOf(stringEntryOf(ahead)->hh.hashv, table.num_buckets)], 1);
            }
        }
        removeObjectForElememt(_first);
    }
    releaseElementStorage();
}

TDictionary* TDictionary::clone() const {
    TDictionary* copy = create();
    for (DictElement* element : *this) {
        Ref* value = TArray::cloneElement(element->_object);
        if (!value) {
            continue;
        }
        if (_keyKind == KeyKindInteger) {
            copy->setObject(value, element->getIntKey());
        } else {
            copy->setObject(value, element->strKey());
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
        map[element->strKey()] = std::move(value);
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
