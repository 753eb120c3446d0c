#pragma once

#include <initializer_list>
#include <string>

#include "Engine/Base/Clonable.h"
#include "Engine/Base/Ref.h"

namespace engine {
class DataVisitor;
}

namespace vexlo {

// The ordered container of reference-counted objects. It holds one reference to every element it
// stores (an element is retained when it enters and released when it leaves, unless a removal is told
// to hand the reference to the caller). It cannot hold null: NULL_REF stands for an empty slot.
// Main thread only.
class TArray : public engine::Ref, public engine::Clonable {
public:
    TArray() = default;
    ~TArray() override;
    TArray(const TArray&) = delete;
    TArray& operator=(const TArray&) = delete;

    // Creation: every function answers an autoreleased array, or null.
    static TArray* create();
    // The objects up to the first null, in order; null when the first one is null.
    template <typename... Objects>
    static TArray* create(engine::Ref* first, Objects... rest) {
        return createWithObjectList({first, static_cast<engine::Ref*>(rest)...});
    }
    static TArray* createWithObject(engine::Ref* object);
    static TArray* createWithCapacity(int capacity);
    // A clone of the other array: clonable elements are copied, the others dropped.
    static TArray* createWithArray(const TArray* other);
    // A TString of the text form of every value of the property-list array file.
    static TArray* createWithContentsOfFile(const std::string& path);
    // The same, not autoreleased: the caller owns one reference. Usable off the main thread.
    static TArray* createWithContentsOfFileThreadSafe(const std::string& path);

    // Initialisation. Initialising an array that already has a store is a contract violation; the
    // new store is filled first and the old one dropped afterwards, so the arguments may be this
    // array's own elements.
    bool init();
    bool initWithObject(engine::Ref* object);
    template <typename... Objects>
    bool initWithObjects(engine::Ref* first, Objects... rest) {
        return initWithObjectList({first, static_cast<engine::Ref*>(rest)...});
    }
    bool initWithCapacity(int capacity);
    // Shares the other's elements.
    bool initWithArray(const TArray* other);

    int count() const { return _store.count; }
    // A bounds check and a load; the assertion of an index outside the array is out of line.
    engine::Ref* getObjectAtIndex(int index) const {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(_store.count)) {
            return indexOutOfRange();
        }
        return _store.slots[index];
    }
    engine::Ref* getLastObject() const;
    engine::Ref* getRandomObject() const;
    int getIndexOfObject(const engine::Ref* object) const;
    bool containsObject(const engine::Ref* object) const;
    // Same count and the same object at every index.
    bool isEqualToArray(const TArray* other) const;

    void addObject(engine::Ref* object);
    void addObjectsFromArray(const TArray* other);
    void insertObject(engine::Ref* object, int index);
    void setObject(engine::Ref* object, int index);
    // Puts the object in place of the element at the index; with releaseObject false the caller
    // takes over the array's reference to the replaced element.
    void replaceObjectAtIndex(int index, engine::Ref* object, bool releaseObject = true);

    // With releaseObject false the caller takes over the array's reference to the removed element.
    void removeLastObject(bool releaseObject = true);
    void removeObject(const engine::Ref* object, bool releaseObject = true);
    void removeObjectAtIndex(int index, bool releaseObject = true);
    void removeObjectsInArray(const TArray* other);
    void removeAllObjects();
    // Moves the last element into the freed slot: faster, but the order is not kept.
    void fastRemoveObjectAtIndex(int index);
    void fastRemoveObject(const engine::Ref* object);

    void exchangeObject(const engine::Ref* first, const engine::Ref* second);
    void exchangeObjectAtIndex(int first, int second);
    void swap(int first, int second);
    void reverseObjects();
    // Shrinks the capacity to the count (1 for an empty array).
    void reduceMemoryFootprint();

    virtual void acceptVisitor(engine::DataVisitor& visitor);
    TArray* clone() const override;
    // The autoreleased clone of a clonable object; null, with the "isn't clonable" debug line, for any
    // other. The containers' clones copy their elements through it.
    static engine::Ref* cloneElement(const engine::Ref* element);

    // Range iteration over the elements in use; do not change the array while iterating.
    engine::Ref* const* begin() const { return _store.slots; }
    engine::Ref* const* end() const { return _store.slots + _store.count; }

private:
    // The slots in use, and room for more. An array without a store (not initialised) has none of either.
    struct Store {
        int count = 0;
        int capacity = 0;
        engine::Ref** slots = nullptr;

        Store() = default;
        explicit Store(int initialCapacity);
        ~Store();
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;

        void swap(Store& other);
        // Doubles the capacity until `extra` more elements fit.
        bool makeRoom(int extra);
        bool append(engine::Ref* object);
        // Takes the element out of its slot, keeping the order, and answers it still retained.
        engine::Ref* takeAt(int index);
        int indexOf(const engine::Ref* object) const;
    };
    friend class TArrayTestAccess; // reads the capacity in tests

    static TArray* createWithObjectList(std::initializer_list<engine::Ref*> objects);
    bool initWithObjectList(std::initializer_list<engine::Ref*> objects);
    // Gives the array a store of the capacity (0 gives 7), filled by `fill`, then drops the old store.
    template <typename Fill>
    void installStore(int capacity, Fill fill);
    int capacity() const;
    // What is wrong with adding the argument (no store, or a null argument), as an assertion message;
    // null when nothing is. Callers assert with it, so the log line names the function that was misused.
    const char* additionFault(const void* argument) const;
    // The same for putting the object in the slot at the index.
    const char* replacementFault(int index, const engine::Ref* object) const;
    // Puts the object (retained) in the slot at a valid index; answers the element that was there.
    engine::Ref* exchangeSlot(int index, engine::Ref* object);

    static engine::Ref* indexOutOfRange();

    // Held in the array itself: one allocation fewer for every array.
    Store _store;
    bool _hasStore = false;
};

} // namespace vexlo
