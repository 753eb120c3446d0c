/*
 * Checks TArray's contents, capacity and reference counting together. The fixture owns six plain
 * objects with one reference each, and its destructor confirms that every test brought them back
 * to that count, so a leaked or doubly released reference fails even where a test does not look
 * for it. Arrays from the create functions belong to the autorelease pool, while those made with
 * new are released by hand. Invalid calls are expected to log an assertion and carry on, which
 * LogCapture makes visible.
 */
#include "Quillkit/Base/TArray.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/DataVisitor.h"
#include "Engine/Base/Random.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/TArrayTestAccess.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using engine::Ref;
using testing_support::LogCapture;
using vexlo::TArray;
using vexlo::TArrayTestAccess;
using vexlo::TString;

// A plain object that is not clonable.
struct Plain : Ref {};

// Supplies the objects, and the helpers that fill an array with them and read it back as indices,
// so expected orders can be written as plain numbers.
class TArrayTest : public ::testing::Test {
protected:
    TArrayTest() {
        for (auto*& object : _objects) {
            object = new Plain();
        }
    }
    ~TArrayTest() override {
        // Must come before the counts are checked: autoreleased arrays still hold references to
        // their elements until the pool is drained.
        engine::AutoreleasePool::getCurrent().drain();
        for (Ref* object : _objects) {
            EXPECT_EQ(object->getReferenceCount(), 1u) << "an array kept or lost a reference";
            object->release();
        }
        // A source installed by a test captures that test's locals, so it must not stay in place
        // afterwards.
        engine::setRandom01Source(nullptr);
    }

    // The elements, as indices into _objects (-1 for anything else).
    std::vector<int> contents(const TArray* array) const {
        std::vector<int> indices;
        for (Ref* element : *array) {
            int found = -1;
            for (int i = 0; i < 6; ++i) {
                if (_objects[i] == element) {
                    found = i;
                }
            }
            indices.push_back(found);
        }
        return indices;
    }

    // n may be at most 6, the size of _objects. The array is autoreleased, so callers do not
    // release it.
    TArray* filled(int n) {
        TArray* array = TArray::create();
        for (int i = 0; i < n; ++i) {
            array->addObject(_objects[i]);
        }
        return array;
    }

    Ref* _objects[6];
    // These are references to the slots, not copies of the pointers, so they see the objects that
    // the constructor body stores later.
    Ref*& a = _objects[0];
    Ref*& b = _objects[1];
    Ref*& c = _objects[2];
    Ref*& d = _objects[3];
    Ref*& e = _objects[4];
};

TEST_F(TArrayTest, CreateTakesObjectsUpToTheFirstNull) {
    // A null in first place yields no array at all, not an empty one.
    EXPECT_EQ(TArray::create(static_cast<Ref*>(nullptr)), nullptr);
    // The null ends the list, so c is not added. The array then adds one reference to a, next to
    // the fixture's.
    TArray* array = TArray::create(a, b, nullptr, c);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1}));
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(TArrayTestAccess::capacity(array), 7);
    EXPECT_EQ(TArray::createWithObject(c)->getObjectAtIndex(0), c);
    EXPECT_EQ(TArray::create()->count(), 0);
}

TEST_F(TArrayTest, CapacityStartsAtSevenAndDoubles) {
    // A requested capacity of 0 is replaced by the default of 7, so the eighth object is the first
    // to cause a doubling.
    TArray* array = TArray::createWithCapacity(0);
    EXPECT_EQ(TArrayTestAccess::capacity(array), 7);
    for (int i = 0; i < 8; ++i) {
        array->addObject(a);
    }
    EXPECT_EQ(TArrayTestAccess::capacity(array), 14);
    EXPECT_EQ(TArrayTestAccess::capacity(TArray::createWithCapacity(3)), 3);

    auto* shared = new TArray();
    shared->initWithArray(TArray::create());
    EXPECT_EQ(TArrayTestAccess::capacity(shared), 7);
    shared->release();

    // One growth for a whole appended array: 3 + 20 needs 24 = 3 doubled three times.
    TArray* small = TArray::createWithCapacity(3);
    TArray* many = TArray::createWithCapacity(20);
    for (int i = 0; i < 20; ++i) {
        many->addObject(b);
    }
    small->addObjectsFromArray(many);
    EXPECT_EQ(small->count(), 20);
    EXPECT_EQ(TArrayTestAccess::capacity(small), 24);
}

TEST_F(TArrayTest, InitWithObjectsGrowsFromOne) {
    // An array made with new has no store until an init call succeeds; a failed one leaves the
    // capacity at 0.
    auto* array = new TArray();
    EXPECT_FALSE(array->initWithObjects(static_cast<Ref*>(nullptr)));
    EXPECT_EQ(TArrayTestAccess::capacity(array), 0) << "no store after a failed init";
    EXPECT_TRUE(array->initWithObjects(a, b, c, nullptr));
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 2}));
    // This init starts with room for one object and doubles as needed: 1, 2, then 4 for the third.
    EXPECT_EQ(TArrayTestAccess::capacity(array), 4);
    array->release();
}

TEST_F(TArrayTest, ReinitialisingLogsAndKeepsEveryReference) {
    TArray* array = TArray::create(a, b, nullptr);
    // The new store is filled from the array itself before the old one goes.
    LogCapture capture;
    array->initWithArray(array);
    EXPECT_TRUE(capture.contains("Assert failed: Array cannot be re-initialized"));
    EXPECT_TRUE(capture.contains("Quillkit/Base/TArray function:initWithArray line:"));
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1}));
    // Still the fixture and one array slot: the new store took a reference and the old store gave
    // one up. A leak would show 3.
    EXPECT_EQ(a->getReferenceCount(), 2u);

    // An object held only by this array survives being handed in again.
    auto* only = new Plain();
    array->addObject(only);
    // From here the array holds the only reference, so letting go of the old store before
    // retaining the object again would destroy it.
    only->release();
    array->initWithObject(only);
    ASSERT_EQ(array->count(), 1);
    EXPECT_EQ(array->getObjectAtIndex(0), only);
    EXPECT_EQ(only->getReferenceCount(), 1u);

    capture.clear();
    // Two complaints come from one call, and it still leaves a usable empty array with the default
    // capacity.
    array->initWithCapacity(-1);
    EXPECT_EQ(capture.count("Array cannot be re-initialized"), 1);
    EXPECT_EQ(capture.count("Invalid capacity"), 1);
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(TArrayTestAccess::capacity(array), 7);
}

TEST_F(TArrayTest, QueriesAndEquality) {
    TArray* ab = TArray::create(a, b, nullptr);
    EXPECT_EQ(ab->getLastObject(), b);
    EXPECT_EQ(ab->getIndexOfObject(b), 1);
    EXPECT_EQ(ab->getIndexOfObject(c), -1);
    EXPECT_TRUE(ab->containsObject(a));
    EXPECT_FALSE(ab->containsObject(c));
    // Equality needs the same length and the same order; a null array is simply unequal.
    EXPECT_FALSE(ab->isEqualToArray(TArray::create(a, b, c, nullptr)));
    EXPECT_TRUE(ab->isEqualToArray(TArray::create(a, b, nullptr)));
    EXPECT_FALSE(ab->isEqualToArray(TArray::create(b, a, nullptr)));
    EXPECT_FALSE(ab->isEqualToArray(nullptr));
    EXPECT_EQ(TArray::create()->getLastObject(), nullptr);
    EXPECT_EQ(TArray::create()->getRandomObject(), nullptr);
}

TEST_F(TArrayTest, RandomObjectTruncatesAndTreatsOneAsZero) {
    TArray* array = filled(4);
    struct Case {
        float random;
        int index;
    };
    // The index is the random value times the count, truncated: 0.2499 * 4 = 0.9996 gives 0, 0.25
    // * 4 = 1 gives 1, and 0.99 * 4 = 3.96 gives 3. A value of exactly 1 would give 4, past the
    // end, so it counts as 0.
    const Case cases[] = {{0.0f, 0}, {0.2499f, 0}, {0.25f, 1}, {0.99f, 3}, {1.0f, 0}};
    for (const Case& test : cases) {
        engine::setRandom01Source([&] { return test.random; });
        EXPECT_EQ(array->getRandomObject(), _objects[test.index]) << test.random;
    }
}

TEST_F(TArrayTest, OutOfRangeIndicesLogAndLeaveTheArrayIntact) {
    TArray* array = filled(2);
    LogCapture capture;
    EXPECT_EQ(array->getObjectAtIndex(2), nullptr);
    EXPECT_EQ(array->getObjectAtIndex(-1), nullptr);
    EXPECT_EQ(capture.count("Assert failed: index out of range in getObjectAtIndex()"), 2);
    capture.clear();
    array->setObject(c, 2);
    array->replaceObjectAtIndex(-1, c);
    array->removeObjectAtIndex(5);
    array->fastRemoveObjectAtIndex(2);
    // Inserting at 2, the count, would be allowed as an append, so 3 is the first index refused
    // here.
    array->insertObject(c, 3);
    EXPECT_EQ(capture.count("Assert failed: Invalid index"), 5) << capture.joined();
    capture.clear();
    array->swap(0, 2);
    array->exchangeObjectAtIndex(-1, 0);
    EXPECT_EQ(capture.count("Assert failed: Invalid indices"), 2);
    capture.clear();
    array->addObject(nullptr);
    array->insertObject(nullptr, 0);
    array->setObject(nullptr, 0);
    EXPECT_EQ(capture.count("Assert failed: Argument must be non-nil"), 3);
    // None of the refused calls may have changed an element or kept a reference to c.
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1}));
    EXPECT_EQ(c->getReferenceCount(), 1u);
}

TEST_F(TArrayTest, ArrayWithoutStoreRefusesToAdd) {
    auto* array = new TArray();
    LogCapture capture;
    array->addObject(a);
    // Even an empty source array is refused when there is no store to add to.
    array->addObjectsFromArray(TArray::create());
    array->insertObject(a, 0);
    EXPECT_EQ(capture.count("Assert failed: Array not initialized"), 3);
    capture.clear();
    array->removeLastObject();
    EXPECT_TRUE(capture.contains("Assert failed: no objects added"));
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->getLastObject(), nullptr);
    array->release();
}

TEST_F(TArrayTest, InsertAndSet) {
    TArray* array = TArray::create(a, c, nullptr);
    array->insertObject(b, 1);
    // 3 is the count at this point, so this insertion appends.
    array->insertObject(d, 3);
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 2, 3}));
    array->setObject(a, 0); // the same object: no change
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // The replaced object gives up the array's reference, which leaves a with the fixture's alone.
    array->setObject(e, 0);
    EXPECT_EQ(contents(array), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(TArrayTest, ReplaceHandsTheOldReferenceToTheCallerWhenAsked) {
    TArray* array = TArray::create(a, b, nullptr);
    auto* x = new Plain();
    array->replaceObjectAtIndex(0, x, false);
    EXPECT_EQ(array->getObjectAtIndex(0), x);
    EXPECT_EQ(array->getObjectAtIndex(1), b);
    EXPECT_EQ(a->getReferenceCount(), 2u) << "the caller now owns the array's reference";
    a->release();
    // With true the array releases the replaced object itself, so x is left with just the
    // reference from its creation.
    array->replaceObjectAtIndex(0, a, true);
    EXPECT_EQ(x->getReferenceCount(), 1u);
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1}));
    x->release();
}

TEST_F(TArrayTest, RemovalsKeepOrderAndReleaseWhenAsked) {
    TArray* array = filled(5);
    array->removeObject(c);
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 3, 4}));
    // With false the element leaves the array but its reference does not, so a stays at 2 and the
    // test has to release it.
    array->removeObjectAtIndex(0, false);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a->release();
    array->removeLastObject(false);
    EXPECT_EQ(e->getReferenceCount(), 2u);
    e->release();
    EXPECT_EQ(contents(array), (std::vector<int>{1, 3}));

    // Absent objects change nothing.
    array->removeObject(a);
    array->fastRemoveObject(a);
    // b is in the array but a is not; one absent object is enough to make the exchange do nothing.
    array->exchangeObject(a, b);
    EXPECT_EQ(contents(array), (std::vector<int>{1, 3}));
}

TEST_F(TArrayTest, FastRemovalMovesTheLastElementIn) {
    TArray* array = filled(4);
    // The last element fills the gap, so nothing else shifts: 0, 1, 2, 3 becomes 3, 1, 2. Order is
    // not kept.
    array->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(contents(array), (std::vector<int>{3, 1, 2}));
    array->fastRemoveObject(b);
    EXPECT_EQ(contents(array), (std::vector<int>{3, 2}));
}

TEST_F(TArrayTest, RemoveObjectsInArrayRemovesOneMatchPerEntry) {
    TArray* array = TArray::create(a, b, a, c, nullptr);
    // The single a in the list removes only the first of the two, and d, which is absent, is
    // ignored. That leaves b and the second a.
    array->removeObjectsInArray(TArray::create(a, c, d, nullptr));
    EXPECT_EQ(contents(array), (std::vector<int>{1, 0}));
    // The array serves as its own list of objects to remove, so the removal must cope with that
    // list shrinking as it goes.
    array->removeObjectsInArray(array);
    EXPECT_EQ(array->count(), 0);
}

TEST_F(TArrayTest, RemoveAllKeepsCapacityAndReduceShrinksIt) {
    TArray* array = filled(5);
    // The source grows while it is being appended: only its original five elements may be copied,
    // and the store is enlarged from 7 to 14 on the way.
    array->addObjectsFromArray(array);
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    EXPECT_EQ(TArrayTestAccess::capacity(array), 14);
    array->reduceMemoryFootprint();
    EXPECT_EQ(TArrayTestAccess::capacity(array), 10);
    array->removeAllObjects();
    EXPECT_EQ(TArrayTestAccess::capacity(array), 10);
    array->reduceMemoryFootprint();
    // Shrinking stops at 1, not 0, because a capacity that grows by doubling could never leave 0.
    // The second object added below then doubles it to 2.
    EXPECT_EQ(TArrayTestAccess::capacity(array), 1);
    array->addObject(a);
    array->addObject(b);
    EXPECT_EQ(TArrayTestAccess::capacity(array), 2);
}

TEST_F(TArrayTest, ReorderingOperations) {
    TArray* one = filled(1);
    one->reverseObjects();
    EXPECT_EQ(contents(one), (std::vector<int>{0}));
    // Odd and even lengths are both tried: with five elements the middle one stays in place, with
    // four every element moves.
    TArray* five = filled(5);
    five->reverseObjects();
    EXPECT_EQ(contents(five), (std::vector<int>{4, 3, 2, 1, 0}));
    five->exchangeObject(e, a);
    EXPECT_EQ(contents(five), (std::vector<int>{0, 3, 2, 1, 4}));
    five->exchangeObjectAtIndex(1, 3);
    // Swapping an index with itself is valid and changes nothing.
    five->swap(2, 2);
    EXPECT_EQ(contents(five), (std::vector<int>{0, 1, 2, 3, 4}));
    TArray* four = filled(4);
    four->reverseObjects();
    EXPECT_EQ(contents(four), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(TArrayTest, CloneCopiesClonableElementsAndDropsTheRest) {
    auto* text = TString::create("card");
    // Three elements: a clonable string, a Plain object that cannot be cloned, and a nested array.
    // Dropping the second moves the nested copy from index 2 to index 1.
    TArray* array = TArray::create(text, a, TArray::create(TString::create("inner"), nullptr), nullptr);
    LogCapture capture;
    TArray* copy = array->clone();
    ASSERT_EQ(copy->count(), 2);
    auto* copiedText = dynamic_cast<TString*>(copy->getObjectAtIndex(0));
    ASSERT_NE(copiedText, nullptr);
    EXPECT_NE(copiedText, text);
    EXPECT_TRUE(copiedText->isEqual(text));
    auto* copiedInner = dynamic_cast<TArray*>(copy->getObjectAtIndex(1));
    ASSERT_NE(copiedInner, nullptr);
    // The copy is deep: the nested array is cloned too, not shared.
    EXPECT_NE(copiedInner, array->getObjectAtIndex(2));
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"clone : (anonymous namespace)::Plain isn't clonable."}));
    EXPECT_TRUE(engine::AutoreleasePool::getCurrent().contains(copy));
    // A clone of an empty array gets room for one element, not the default of 7 that create gives.
    EXPECT_EQ(TArrayTestAccess::capacity(TArray::create()->clone()), 1);

    // Through the clonable base the same copy is made.
    const engine::Clonable* base = array;
    EXPECT_EQ(dynamic_cast<TArray*>(base->clone())->count(), 2);
    // Also yields 2 from three elements, so this function drops what cannot be cloned, unlike
    // initWithArray, which keeps the same objects.
    EXPECT_EQ(TArray::createWithArray(array)->count(), 2);
}

TEST_F(TArrayTest, ReadsAPropertyListFileAsStrings) {
    testing_support::TemporaryFolder folder;
    std::string path = folder.write("list.plist", "<plist><array><string>a</string><integer>3</integer>"
                                                  "<real>0.5</real><true/></array></plist>");
    TArray* array = TArray::createWithContentsOfFile(path);
    std::vector<std::string> texts;
    for (Ref* element : *array) {
        // The cast relies on the reader turning each value into a TString, including the integer,
        // the real and the boolean.
        texts.push_back(static_cast<TString*>(element)->getStdString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "3", "0.5", "true"}));

    TArray* owned = TArray::createWithContentsOfFileThreadSafe(path);
    // This variant stays out of the autorelease pool, so the caller owns the result and must
    // release it.
    EXPECT_FALSE(engine::AutoreleasePool::getCurrent().contains(owned));
    EXPECT_EQ(owned->count(), 4);
    owned->release();

    LogCapture capture;
    // An unreadable path gives an empty array, not null, so the result can be used without a
    // check; the log is the only sign of failure.
    EXPECT_EQ(TArray::createWithContentsOfFile(folder.file("missing.plist"))->count(), 0);
    EXPECT_TRUE(capture.contains("FileUtils: file not found"));
}

TEST_F(TArrayTest, VisitorSeesThePlainObject) {
    struct Visitor : engine::DataVisitor {
        const Ref* seen = nullptr;
        void visitObject(const Ref* object) override { seen = object; }
    } visitor;
    TArray* array = TArray::create();
    // The array passes itself to the general visitObject callback and does not hand over its
    // elements one by one.
    array->acceptVisitor(visitor);
    EXPECT_EQ(visitor.seen, array);
}

TEST_F(TArrayTest, DestructionReleasesEveryElement) {
    auto* array = new TArray();
    // Each slot holds its own reference, so a, stored twice, has 1 + 2 = 3, and the destructor
    // must release it twice.
    array->initWithObjects(a, a, b, nullptr);
    EXPECT_EQ(a->getReferenceCount(), 3u);
    array->release();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

} // namespace
