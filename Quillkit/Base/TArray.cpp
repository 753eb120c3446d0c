/*
 * Keeps an ordered list of retained object pointers in one malloc'ed block that grows by doubling.
 * Elements enter through the append, insert and exchange paths, which retain them; the removal
 * paths take the pointer out and lower the count before releasing, because a release may run a
 * destructor that calls back into the array. Store handles the block and its slots but does not
 * release what they point to, so TArray must empty a store before dropping it. An array has to
 * pass through one of the init methods before objects can be added.
 */
#include "Quillkit/Base/TArray.h"

#include "Engine/Base/DataVisitor.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/StringUtils.h"
#include "Quillkit/Base/TString.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vexlo {

using engine::Ref;

namespace {

constexpr int kDefaultCapacity = 7;

// The readable run-time type name of an object, for log lines.
std::string typeNameOf(const Ref* object) {
    // The dereference makes typeid look up the dynamic type, so the log names the derived class.
    // The object must not be null, since typeid would then throw std::bad_typeid.
    const char* mangled = typeid(*object).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && readable) ? readable : mangled;
    // __cxa_demangle answers malloc'ed memory, or null on failure, which free accepts. The text
    // has been copied into name by now.
    std::free(readable);
    return name;
}

} // namespace

TArray::Store::Store(int initialCapacity) {
    capacity = initialCapacity > 0 ? initialCapacity : kDefaultCapacity;
    slots = static_cast<Ref**>(std::malloc(sizeof(Ref*) * static_cast<std::size_t>(capacity)));
    // A failed allocation leaves an empty store with capacity 0. A later makeRoom can still
    // recover, because realloc on a null pointer acts as malloc.
    if (!slots) {
        capacity = 0;
    }
}

// Frees the block without releasing the elements in it, so their references must have been
// released or moved elsewhere before.
TArray::Store::~Store() {
    std::free(slots);
}

void TArray::Store::swap(Store& other) {
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(slots, other.slots);
}

// Leaves the store as it was when it answers false, so a caller can refuse an addition with the
// contents intact.
bool TArray::Store::makeRoom(int extra) {
    if (extra <= 0) {
        return true;
    }
    // Written as a subtraction because count + extra itself could overflow int.
    if (count > INT_MAX - extra) {
        return false;
    }
    int needed = count + extra;
    if (needed <= capacity) {
        return true;
    }
    // Doubling runs in long long so that it cannot overflow before the clamp below. With capacity
    // 7, count 7 and 6 extra, needed is 13 and grown goes from 7 to 14.
    long long grown = capacity > 0 ? capacity : 1;
    while (grown < needed) {
        grown *= 2;
    }
    int newCapacity = grown > INT_MAX ? INT_MAX : static_cast<int>(grown);
    // The result goes into its own pointer first: when realloc fails the old block is still valid,
    // and slots must keep pointing to it.
    auto* moved =
        static_cast<Ref**>(std::realloc(slots, sizeof(Ref*) * static_cast<std::size_t>(newCapacity)));
    if (!moved) {
        return false;
    }
    slots = moved;
    capacity = newCapacity;
    return true;
}

// Retains once the room is certain, so a false answer means that no reference was taken.
bool TArray::Store::append(Ref* object) {
    if (!makeRoom(1)) {
        return false;
    }
    object->retain();
    slots[count++] = object;
    return true;
}

// The caller must have checked the index. Taking index 1 out of 4 elements moves 4 - 1 - 1 = 2
// pointers down by one slot.
Ref* TArray::Store::takeAt(int index) {
    Ref* object = slots[index];
    std::memmove(slots + index, slots + index + 1,
                 sizeof(Ref*) * static_cast<std::size_t>(count - index - 1));
    --count;
    return object;
}

// Compares addresses, not contents, and answers the first match, so of an element stored twice the
// earlier slot is found.
int TArray::Store::indexOf(const Ref* object) const {
    for (int i = 0; i < count; ++i) {
        if (slots[i] == object) {
            return i;
        }
    }
    return -1;
}

// Has to run before the _store member is destroyed, since that frees the slots without releasing
// the elements.
TArray::~TArray() {
    removeAllObjects();
}

// The fill function works on the new store while _store still holds the previous one, so it may
// read this array's elements. After the swap the local store named old really is the old one; the
// loop empties it and its destructor then frees the block.
template <typename Fill>
void TArray::installStore(int initialCapacity, Fill fill) {
    Store old(initialCapacity);
    fill(old);
    _store.swap(old);
    _hasStore = true;
    // Released last to first after the new store holds its references, so an element held only by the
    // old store and handed in again survives.
    while (old.count > 0) {
        Ref* object = old.slots[--old.count];
        object->release();
    }
}

int TArray::capacity() const {
    return _store.capacity;
}

TArray* TArray::create() {
    auto* array = new TArray();
    array->init();
    array->autorelease();
    return array;
}

TArray* TArray::createWithObjectList(std::initializer_list<Ref*> objects) {
    // Checked before anything is allocated, so the null answer leaves no array behind.
    if (objects.size() == 0 || *objects.begin() == nullptr) {
        return nullptr;
    }
    auto* array = new TArray();
    array->init();
    for (Ref* object : objects) {
        if (!object) {
            break;
        }
        array->addObject(object);
    }
    array->autorelease();
    return array;
}

TArray* TArray::createWithObject(Ref* object) {
    auto* array = new TArray();
    array->initWithObject(object);
    array->autorelease();
    return array;
}

TArray* TArray::createWithCapacity(int capacity) {
    auto* array = new TArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

TArray* TArray::createWithArray(const TArray* other) {
    if (!other) {
        ENGINE_ASSERT(false, "Argument must be non-nil");
        return create();
    }
    return other->clone();
}

TArray* TArray::createWithContentsOfFile(const std::string& path) {
    TArray* array = createWithContentsOfFileThreadSafe(path);
    array->autorelease();
    return array;
}

TArray* TArray::createWithContentsOfFileThreadSafe(const std::string& path) {
    engine::ValueVector values = engine::FileUtils::getInstance()->getValueVectorFromFile(path);
    auto* array = new TArray();
    // The vector counts in size_t and the capacity is an int, so the size is clamped before the
    // cast.
    array->initWithCapacity(static_cast<int>(values.size() < INT_MAX ? values.size() : INT_MAX));
    for (const engine::Value& value : values) {
        auto* text = new TString(value.asString());
        array->addObject(text);
        // The array retained the text when it was added; giving up the reference from new leaves
        // the array as its owner.
        text->release();
    }
    return array;
}

bool TArray::init() {
    ENGINE_ASSERT(!_hasStore, "Array cannot be re-initialized");
    installStore(kDefaultCapacity, [](Store&) {});
    return true;
}

bool TArray::initWithObject(Ref* object) {
    ENGINE_ASSERT(!_hasStore, "Array cannot be re-initialized");
    ENGINE_ASSERT(object != nullptr, "Argument must be non-nil");
    installStore(kDefaultCapacity, [object](Store& store) {
        // If the assertion above returns, a null object still gives an initialised array, with no
        // elements.
        if (object) {
            store.append(object);
        }
    });
    return true;
}

bool TArray::initWithObjectList(std::initializer_list<Ref*> objects) {
    ENGINE_ASSERT(!_hasStore, "Array cannot be re-initialized");
    if (objects.size() == 0 || *objects.begin() == nullptr) {
        return false;
    }
    // Starts with room for one and lets append double it: five objects take the capacity through
    // 1, 2, 4 and 8.
    installStore(1, [&objects](Store& store) {
        for (Ref* object : objects) {
            if (!object) {
                break;
            }
            store.append(object);
        }
    });
    return true;
}

bool TArray::initWithCapacity(int capacity) {
    ENGINE_ASSERT(!_hasStore, "Array cannot be re-initialized");
    if (capacity < 0) {
        ENGINE_ASSERT(false, "Invalid capacity");
        // A request for -3 slots becomes 0 here, which the Store constructor in turn raises to 7.
        capacity = 0;
    }
    installStore(capacity, [](Store&) {});
    return true;
}

bool TArray::initWithArray(const TArray* other) {
    ENGINE_ASSERT(!_hasStore, "Array cannot be re-initialized");
    // A null other counts as an empty one, so the result is an empty array of default capacity.
    int otherCount = other ? other->count() : 0;
    installStore(otherCount, [other, otherCount](Store& store) {
        // The room is normally there already. If the constructor's allocation failed, this tries
        // once more, and the array stays empty if that fails too.
        if (store.makeRoom(otherCount)) {
            for (int i = 0; i < otherCount; ++i) {
                store.append(other->_store.slots[i]);
            }
        }
    });
    return true;
}

// A negative index also ends up here, because its cast to unsigned in getObjectAtIndex is larger
// than the count. When the report returns, the lookup answers null.
Ref* TArray::indexOutOfRange() {
    // Reported under the name of the function that was misused.
    engine::reportAssertFailure("index out of range in getObjectAtIndex()",
                                engine::sourceNameOf(__FILE__).c_str(), "getObjectAtIndex", __LINE__);
    return nullptr;
}

Ref* TArray::getLastObject() const {
    int n = count();
    return n > 0 ? _store.slots[n - 1] : nullptr;
}

Ref* TArray::getRandomObject() const {
    int n = count();
    if (n == 0) {
        return nullptr;
    }
    float r = engine::random01();
    // Written as a negated range test so that NaN, for which both comparisons are false, is also
    // turned into 0.
    if (!(r >= 0.0f && r < 1.0f)) {
        r = 0.0f;
    }
    // A double holds any int exactly, which a float does not above 2^24. With 5 elements and r at
    // 0.5 the product 2.5 is cut to index 2.
    int index = static_cast<int>(static_cast<double>(n) * r);
    if (index >= n) {
        index = n - 1;
    }
    return _store.slots[index];
}

int TArray::getIndexOfObject(const Ref* object) const {
    return _store.indexOf(object);
}

bool TArray::containsObject(const Ref* object) const {
    return getIndexOfObject(object) != -1;
}

bool TArray::isEqualToArray(const TArray* other) const {
    if (!other) {
        return false;
    }
    int n = count();
    if (n != other->count()) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (_store.slots[i] != other->_store.slots[i]) {
            return false;
        }
    }
    return true;
}

const char* TArray::additionFault(const void* argument) const {
    if (!_hasStore) {
        return "Array not initialized";
    }
    return argument ? nullptr : "Argument must be non-nil";
}

const char* TArray::replacementFault(int index, const Ref* object) const {
    if (index < 0 || index >= count()) {
        return "Invalid index";
    }
    return object ? nullptr : "Argument must be non-nil";
}

// The old element comes back still retained, so the caller must release it or pass that reference
// on. Retaining the new object here, before any such release, keeps it alive even when both are
// the same object.
Ref* TArray::exchangeSlot(int index, Ref* object) {
    Ref* old = _store.slots[index];
    object->retain();
    _store.slots[index] = object;
    return old;
}

void TArray::addObject(Ref* object) {
    if (const char* fault = additionFault(object)) {
        ENGINE_ASSERT(false, fault);
        return;
    }
    bool appended = _store.append(object);
    ENGINE_ASSERT(appended, "Array cannot grow");
}

void TArray::addObjectsFromArray(const TArray* other) {
    if (const char* fault = additionFault(other)) {
        ENGINE_ASSERT(false, fault);
        return;
    }
    // Read the count first: the other may be this array.
    int otherCount = other->count();
    // Making all the room before the loop means that either every element is added or none is. An
    // array [A, B] added to itself reads indices 0 and 1 and ends as [A, B, A, B].
    if (!_store.makeRoom(otherCount)) {
        ENGINE_ASSERT(false, "Array cannot grow");
        return;
    }
    for (int i = 0; i < otherCount; ++i) {
        _store.append(other->_store.slots[i]);
    }
}

void TArray::insertObject(Ref* object, int index) {
    if (const char* fault = additionFault(object)) {
        ENGINE_ASSERT(false, fault);
        return;
    }
    // An index equal to the count is allowed and adds at the end.
    if (index < 0 || index > _store.count) {
        ENGINE_ASSERT(false, "Invalid index. Out of bounds");
        return;
    }
    if (!_store.makeRoom(1)) {
        ENGINE_ASSERT(false, "Array cannot grow");
        return;
    }
    // Read after makeRoom, since growing can move the block.
    Ref** slots = _store.slots;
    // The ranges overlap, hence memmove. Inserting at index 1 of 4 elements shifts 3 pointers up
    // by one slot.
    std::memmove(slots + index + 1, slots + index,
                 sizeof(Ref*) * static_cast<std::size_t>(_store.count - index));
    object->retain();
    slots[index] = object;
    ++_store.count;
}

void TArray::setObject(Ref* object, int index) {
    if (const char* fault = replacementFault(index, object)) {
        ENGINE_ASSERT(false, fault);
        return;
    }
    if (_store.slots[index] == object) {
        return;
    }
    // The release comes last, when the slot already holds the new object, so a destructor that
    // looks into the array does not meet the element being destroyed.
    exchangeSlot(index, object)->release();
}

void TArray::replaceObjectAtIndex(int index, Ref* object, bool releaseObject) {
    if (const char* fault = replacementFault(index, object)) {
        ENGINE_ASSERT(false, fault);
        return;
    }
    Ref* old = exchangeSlot(index, object);
    if (releaseObject) {
        old->release();
    }
}

void TArray::removeLastObject(bool releaseObject) {
    if (count() == 0) {
        ENGINE_ASSERT(false, "no objects added");
        return;
    }
    Ref* object = _store.slots[--_store.count];
    if (releaseObject) {
        object->release();
    }
}

// Takes out the first occurrence and ignores an absent object without asserting. With
// releaseObject false, the caller gains a reference only if the object was in the array.
void TArray::removeObject(const Ref* object, bool releaseObject) {
    int index = getIndexOfObject(object);
    if (index >= 0) {
        removeObjectAtIndex(index, releaseObject);
    }
}

void TArray::removeObjectAtIndex(int index, bool releaseObject) {
    if (index < 0 || index >= count()) {
        ENGINE_ASSERT(false, "Invalid index");
        return;
    }
    Ref* object = _store.takeAt(index);
    if (releaseObject) {
        object->release();
    }
}

void TArray::removeObjectsInArray(const TArray* other) {
    if (!other || !_hasStore) {
        return;
    }
    // A snapshot, since the other may be this array and a release may change it.
    std::vector<Ref*> targets(other->begin(), other->end());
    // These extra references keep every target valid through the next loop, even if removing one
    // object drops the last other reference to a later one.
    for (Ref* target : targets) {
        target->retain();
    }
    // Each target removes one occurrence: [A, A, B] minus [A] leaves [A, B], and minus [A, A]
    // leaves [B].
    for (Ref* target : targets) {
        removeObject(target, true);
    }
    for (Ref* target : targets) {
        target->release();
    }
}

void TArray::removeAllObjects() {
    if (!_hasStore) {
        return;
    }
    // Reads the count afresh each round, so a release that itself adds or removes elements does
    // not upset the loop. The block and its capacity are kept for reuse.
    while (_store.count > 0) {
        Ref* object = _store.slots[--_store.count];
        object->release();
    }
}

void TArray::fastRemoveObjectAtIndex(int index) {
    if (index < 0 || index >= count()) {
        ENGINE_ASSERT(false, "Invalid index");
        return;
    }
    Ref* object = _store.slots[index];
    // Removing index 1 from [A, B, C, D] gives [A, D, C]. For the last index the slot is merely
    // copied onto itself.
    _store.slots[index] = _store.slots[_store.count - 1];
    --_store.count;
    object->release();
}

void TArray::fastRemoveObject(const Ref* object) {
    int index = getIndexOfObject(object);
    if (index >= 0) {
        fastRemoveObjectAtIndex(index);
    }
}

// Looks up the first occurrence of each object and does nothing when either is absent.
void TArray::exchangeObject(const Ref* first, const Ref* second) {
    int i = getIndexOfObject(first);
    int j = getIndexOfObject(second);
    if (i < 0 || j < 0) {
        return;
    }
    exchangeObjectAtIndex(i, j);
}

void TArray::exchangeObjectAtIndex(int first, int second) {
    swap(first, second);
}

void TArray::swap(int first, int second) {
    int n = count();
    if (first < 0 || first >= n || second < 0 || second >= n) {
        ENGINE_ASSERT(false, "Invalid indices");
        return;
    }
    // Both elements stay in the array, so their references move with the pointers and no retain or
    // release is needed.
    Ref* held = _store.slots[first];
    _store.slots[first] = _store.slots[second];
    _store.slots[second] = held;
}

void TArray::reverseObjects() {
    int n = count();
    // Stops at the middle: 5 elements exchange the pairs 0 and 4, 1 and 3, and index 2 stays.
    // Going on to n would undo the reversal.
    for (int i = 0; i < n / 2; ++i) {
        Ref* held = _store.slots[i];
        _store.slots[i] = _store.slots[n - 1 - i];
        _store.slots[n - 1 - i] = held;
    }
}

void TArray::reduceMemoryFootprint() {
    if (!_hasStore) {
        return;
    }
    // Keeps at least one slot, because realloc to a size of zero may free the block or answer
    // null.
    int target = _store.count > 0 ? _store.count : 1;
    if (target == _store.capacity) {
        return;
    }
    auto* moved =
        static_cast<Ref**>(std::realloc(_store.slots, sizeof(Ref*) * static_cast<std::size_t>(target)));
    // If realloc fails, the larger block is still valid and stays in use with its old capacity.
    if (moved) {
        _store.slots = moved;
        _store.capacity = target;
    }
}

void TArray::acceptVisitor(engine::DataVisitor& visitor) {
    visitor.visitObject(this);
}

TArray* TArray::clone() const {
    auto* copy = new TArray();
    copy->autorelease();
    int n = count();
    // A capacity of 0 would be raised to 7 slots, so an empty array asks for 1.
    copy->initWithCapacity(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) {
        // An element without a copy is left out, so the copy can be shorter and later elements can
        // sit at lower indices than in the source.
        if (Ref* elementCopy = cloneElement(_store.slots[i])) {
            copy->addObject(elementCopy);
        }
    }
    return copy;
}

Ref* TArray::cloneElement(const Ref* element) {
    // Ref and Clonable are separate base classes, so a run-time cast is needed to get from one to
    // the other.
    const auto* clonable = dynamic_cast<const engine::Clonable*>(element);
    if (!clonable) {
        engine::log("%s : %s", "clone",
                    StringUtils::format("%s isn't clonable.", typeNameOf(element).c_str()).c_str());
        return nullptr;
    }
    // Null as well when the copy turns out not to be a Ref.
    return dynamic_cast<Ref*>(clonable->clone());
}

} // namespace vexlo
