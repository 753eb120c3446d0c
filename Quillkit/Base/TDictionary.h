#pragma once

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Value.h"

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
    const char* strKey() const;
    bool hasIntKey() const;
    bool ownsKeyText() const;

    // The handle and the value fill one cache line, all that a string lookup reads. A string key's text
    // follows the entry in its slot, or is on the heap when longer. An integer entry is found through the
    // dictionary's own index and uses only the handle's order links and its hash, which holds the key;
    // the handle's key pointer then names an empty text.
    UT_hash_handle hh;
    engine::Ref* _object; // retained by the dictionary, not by the entry
};

// Maps string keys or integer keys (never both: the first insertion decides) to reference-counted
// values, which it retains. Every walk (key lists, clone, writing, iteration) follows insertion order;
// replacing a value moves its key to the end. Main thread only.
class TDictionary : public engine::Ref, public engine::Clonable {
public:
    // Walks the entries in insertion order. The entry the walk stands on may be removed; others may not.
    class Iterator {
    public:
        explicit Iterator(DictElement* element);
        DictElement* operator*() const { return _element; }
        // Inline, as a walk is mostly its steps.
        Iterator& operator++() {
            _element = _next;
            _next = _element ? static_cast<DictElement*>(_element->hh.next) : nullptr;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _element == other._element; }

    private:
        DictElement* _element;
        DictElement* _next;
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

    Iterator begin() const { return Iterator(_elements); }
    Iterator end() const { return Iterator(nullptr); }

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
    DictElement* findElement(const char* key, unsigned length, unsigned hash) const;
    DictElement* findElement(int key, unsigned hash) const;
    // Shared by both key kinds: keep the entry when it holds this object, else re-append it at the end.
    // The key is (text, length) or an integer, hashed once by the caller.
    template <typename... Key>
    void storeObject(engine::Ref* object, unsigned hash, const Key&... key);
    // Appends a new entry whose key has already been hashed; retains the object.
    void appendElement(engine::Ref* object, const char* key, unsigned length, unsigned hash);
    void appendElement(engine::Ref* object, int key, unsigned hash);
    void linkElement(DictElement* element, const void* key, unsigned length, unsigned hash);
    void unlinkIntegerElement(DictElement* element);
    void doubleBuckets(UT_hash_table& table);
    // The entry a few places on in insertion order, whose bucket or index slot a walk over the table
    // fetches ahead; null near the end.
    static const DictElement* entryAhead(const DictElement* element);

    // Entries live in chunks owned by the dictionary rather than in one allocation each; a removed
    // entry's slot is reused by the next insertion.
    struct ElementChunk;
    struct FreeSlot;
    unsigned elementSlotSize() const;
    void* takeElementSlot();
    void giveBackElementSlot(DictElement* element);
    void releaseElementStorage();

    // The first entry in insertion order, null while there is none. Of a string-keyed dictionary it is
    // also the uthash table's head; an integer-keyed one links its entries through the same handle's
    // order links, finds them through its index and keeps its last entry itself.
    DictElement* _elements = nullptr;
    DictElement* _lastIntegerElement = nullptr;
    IntegerKeyIndex* _integerIndex = nullptr; // while an integer-keyed dictionary holds entries
    KeyKind _keyKind = KeyKindNone;
    ElementChunk* _chunks = nullptr; // newest first
    FreeSlot* _freeSlots = nullptr;  // removed entries' slots, linked through their first bytes
    unsigned _nextChunkCapacity = 0;
};

} // namespace vexlo
