#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Value.h"

#include <cstring>
#include <string>
#include <uthash.h>

namespace engine {
class DataVisitor;
}

namespace vexlo {

class IntegerKeyIndex;
class TArray;
class TString;

// One entry of a TDictionary: a string key (empty in an integer-keyed dictionary) or an integer key,
// and the value, which the dictionary retains for as long as the entry exists.
class DictElement {
public:
    DictElement(const char* strKey, engine::Ref* object);
    DictElement(int intKey, engine::Ref* object);
    ~DictElement();

    DictElement(const DictElement&) = delete;
    DictElement& operator=(const DictElement&) = delete;

    const char* getStrKey() const;
    int getIntKey() const;
    engine::Ref* getObject() const { return _object; }

private:
    friend class TDictionary;

    // Keys shorter than this many bytes (with their NUL) are kept beside the entry, in its slot.
    static constexpr unsigned shortKeyCapacity = 16;

    // The text is copied to the key storage given (which must hold it) or, without one, to the heap.
    DictElement(const char* strKey, unsigned length, engine::Ref* object, char* keyStorage);
    const char* strKey() const { return _strKey; }
    bool hasIntKey() const;

    // What both key kinds hold. The dictionary keeps each entry in a slot of its own, followed by the
    // entry's order links: in a string-keyed dictionary those of its uthash handle and then a short key's
    // text, in an integer-keyed one (which finds its entries through its own index) just the two links.
    engine::Ref* _object; // retained by the dictionary, not by the entry
    const char* _strKey;  // an empty text for an integer entry
    int _intKey = 0;
    bool _ownsKeyText = false;
};

// Maps string keys or integer keys (never both: the first insertion decides) to reference-counted
// values, which it retains. Every walk (key lists, clone, writing, iteration) follows insertion order;
// replacing a value moves its key to the end. Main thread only.
class TDictionary : public engine::Ref, public engine::Clonable {
public:
    // Walks the entries in insertion order. The entry the walk stands on may be removed; others may not.
    class Iterator {
    public:
        // The link to the next entry lies this many bytes on from each entry.
        Iterator(DictElement* element, unsigned linkOffset);
        DictElement* operator*() const { return _element; }
        // Inline, as a walk is mostly its steps.
        Iterator& operator++() {
            _element = _next;
            _next = nextOf(_element);
            return *this;
        }
        bool operator==(const Iterator& other) const { return _element == other._element; }

    private:
        DictElement* nextOf(const DictElement* element) const {
            return element ? linkedAfter(element, _linkOffset) : nullptr;
        }

        DictElement* _element;
        DictElement* _next;
        unsigned _linkOffset;
    };

    TDictionary();
    ~TDictionary() override;

    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;

    static TDictionary* create();
    bool init();
    // The other dictionary's clone; null for null.
    static TDictionary* createWithDictionary(const TDictionary* other);
    // A property-list file read into nested dictionaries, arrays and strings; empty when the file gives
    // no entries.
    static TDictionary* createWithContentsOfFile(const std::string& path);
    // The same, not autoreleased (the caller owns one reference), for use off the main thread.
    static TDictionary* createWithContentsOfFileThreadSafe(const std::string& path);
    // Writes the dictionary as a property list. False, with a log line, when it (or a dictionary inside
    // it) is keyed by integers, which a property list cannot hold, or when the file cannot be written.
    bool writeToFile(const std::string& path) const;

    int count() const;
    // Null when there is no entry; otherwise new TStrings or engine Integers in insertion order.
    TArray* allKeys() const;
    // Null when there is no entry; otherwise the keys of the entries holding that very object.
    TArray* allKeysForObject(const engine::Ref* object) const;
    engine::Ref* objectForKey(const std::string& key) const;
    engine::Ref* objectForKey(int key) const;
    // The value when it is a TString, else a new autoreleased empty TString.
    TString* valueForKey(const std::string& key) const;
    TString* valueForKey(int key) const;
    engine::Ref* randomObject() const;

    void setObject(engine::Ref* object, const std::string& key);
    void setObject(engine::Ref* object, int key);
    // Appends a new entry without looking for an existing one.
    void setObjectUnSafe(engine::Ref* object, const std::string& key);
    void setObjectUnSafe(engine::Ref* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    // Removes the key of every TString in the array.
    void removeObjectsForKeys(const TArray* keys);
    void removeObjectForElememt(DictElement* element);
    void removeAllObjects();

    TDictionary* clone() const override;
    virtual void acceptVisitor(engine::DataVisitor& visitor);

    Iterator begin() const { return Iterator(_first, _linkOffset); }
    Iterator end() const { return Iterator(nullptr, _linkOffset); }

    // Property-list conversions. The readers answer new objects the caller owns (not autoreleased).
    static TDictionary* dictionaryFromPropertyMap(const engine::ValueMap& map);
    static TArray* arrayFromPropertyList(const engine::ValueVector& list);
    // False (with a log line) when an integer-keyed dictionary is met; the result is then incomplete.
    static bool dictionaryToPropertyMap(const TDictionary* dictionary, engine::ValueMap& map);
    static bool arrayToPropertyList(const TArray* array, engine::ValueVector& list);

private:
    enum KeyKind { KeyKindNone = 0, KeyKindString = 1, KeyKindInteger = 2 };

    static TDictionary* fromPropertyMap(const engine::ValueMap& map, int depth);
    static TArray* fromPropertyList(const engine::ValueVector& list, int depth);
    static engine::Ref* fromPropertyValue(const engine::Value& value, int depth);
    static bool toPropertyMap(const TDictionary* dictionary, engine::ValueMap& map, int depth);
    static bool toPropertyList(const TArray* array, engine::ValueVector& list, int depth);
    static bool toPropertyValue(const engine::Ref* object, engine::Value& value, int depth);

    // Keys, formed as allKeys forms them, of the entries that pass the test; null when there is no entry.
    template <typename Test>
    TArray* keysWhere(int capacity, const Test& test) const;
    // A string entry with its uthash handle, which follows it in its slot.
    struct StringEntry;
    static StringEntry* stringEntryOf(DictElement* element);
    static const StringEntry* stringEntryOf(const DictElement* element);
    // The link is a void pointer to the next entry, as uthash keeps it; read as bytes, whatever the
    // entry's layout.
    static DictElement* linkedAfter(const DictElement* element, unsigned linkOffset) {
        void* next;
        std::memcpy(&next, reinterpret_cast<const char*>(element) + linkOffset, sizeof next);
        return static_cast<DictElement*>(next);
    }
    DictElement* nextInOrder(const DictElement* element) const { return linkedAfter(element, _linkOffset); }
    // The key kind is fixed: entries of its layout are walked from now on.
    void fixKeyKind(KeyKind kind);
    DictElement* findElement(const char* key, unsigned length, unsigned hash) const;
    DictElement* findElement(int key) const;
    // Shared by both key kinds: keep the entry when it holds this object, else re-append it at the end.
    // The key is (text, length, hash), hashed once by the caller, or an integer.
    template <typename... Key>
    void storeObject(engine::Ref* object, const Key&... key);
    // Appends a new entry whose key has already been hashed; retains the object.
    void appendElement(engine::Ref* object, const char* key, unsigned length, unsigned hash);
    void appendElement(engine::Ref* object, int key);
    // An integer entry's order links (uthash keeps a string entry's).
    void linkInOrder(DictElement* element);
    void unlinkFromOrder(DictElement* element);
    void doubleBuckets(UT_hash_table& table);
    // The entry a few places on in insertion order, whose bucket or index slot a walk over the table
    // fetches ahead; null near the end.
    const DictElement* entryAhead(const DictElement* element) const;

    // String entries live in chunks owned by the dictionary rather than in one allocation each; a removed
    // entry's slot is reused by the next insertion. (The integer index keeps integer entries.)
    struct ElementChunk;
    struct FreeSlot;
    unsigned elementSlotSize() const;
    void* takeElementSlot();
    void giveBackElementSlot(DictElement* element);
    void releaseElementStorage();

    // The first entry in insertion order, null while there is none; the head of the uthash table in a
    // string-keyed dictionary.
    DictElement* _first = nullptr;
    StringEntry* _stringTable = nullptr; // while a string-keyed dictionary holds entries
    DictElement* _lastIntegerElement = nullptr;
    IntegerKeyIndex* _integerIndex = nullptr; // while an integer-keyed dictionary holds entries
    unsigned _linkOffset = 0;                 // see Iterator
    KeyKind _keyKind = KeyKindNone;
    ElementChunk* _chunks = nullptr; // newest first
    FreeSlot* _freeSlots = nullptr;  // removed entries' slots, linked through their first bytes
    unsigned _nextChunkCapacity = 0;
};

} // namespace vexlo
