/*
 * Exercises the ordered dictionary, whose first stored key decides whether it is keyed by integers
 * or by strings. The tests cover insertion order, reference counts, the logged assertions for
 * wrong use, lookups under heavy growth and reuse, changes made while it is being walked or
 * cleared, cloning, and property list files. Log output is captured, since misuse is reported
 * there and not by exceptions. Objects from create belong to the autorelease pool, drained after
 * each test, while those made with new are released by hand where a test needs to control when
 * they die.
 */
#include "Quillkit/Base/TDictionary.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Bool.h"
#include "Engine/Base/Double.h"
#include "Engine/Base/Float.h"
#include "Engine/Base/Integer.h"
#include "Engine/Base/Random.h"
#include "Engine/Platform/FileUtils.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using testing_support::LogCapture;
using vexlo::TArray;
using vexlo::TDictionary;
using vexlo::TString;

// A value that can be neither cloned nor written to a property list.
struct Plain : Ref {};

std::vector<std::string> keyTexts(const TDictionary* dictionary) {
    std::vector<std::string> texts;
    TArray* keys = dictionary->allKeys();
    // A dictionary without entries answers null here, not an empty array.
    if (!keys) {
        return texts;
    }
    for (Ref* key : *keys) {
        if (auto* text = dynamic_cast<TString*>(key)) {
            texts.push_back(text->getStdString());
        } else if (auto* number = dynamic_cast<engine::Integer*>(key)) {
            // Integer keys are turned into text, so one helper shows the order for both kinds of
            // dictionary.
            texts.push_back(std::to_string(number->getValue()));
        }
    }
    return texts;
}

std::string textOf(Ref* object) {
    auto* text = dynamic_cast<TString*>(object);
    // The marker keeps a null or an object of another type from passing as an empty string.
    return text ? text->getStdString() : "<not a string>";
}

class TDictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getCurrent().drain(); }

    // Declared before _folder, which is initialised from its path.
    testing_support::TemporaryFolder _temporary;
    const std::string _folder = _temporary.path();
};

TEST_F(TDictionaryTest, ReplacingAValueMovesItsKeyToTheEnd) {
    TDictionary* dictionary = TDictionary::create();
    TString* values[] = {TString::create("one"), TString::create("two"), TString::create("three")};
    for (int key = 1; key <= 3; ++key) {
        dictionary->setObject(values[key - 1], key);
    }
    // Storing the very object that is already there changes nothing: the key keeps its place and
    // the reference count stays at 2.
    dictionary->setObject(values[1], 2);
    EXPECT_EQ(keyTexts(dictionary), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(values[1]->getReferenceCount(), 2u); // the pool and the dictionary

    TString* replacement = TString::create("deux");
    // A different object replaces the entry: the old one goes, giving up its reference, and the
    // new one is appended at the end.
    dictionary->setObject(replacement, 2);
    EXPECT_EQ(keyTexts(dictionary), (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_EQ(values[1]->getReferenceCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey(2), replacement);
    EXPECT_EQ(dictionary->count(), 3);

    TDictionary* byName = TDictionary::create();
    for (const char* key : {"a", "b", "c"}) {
        byName->setObject(TString::create(key), key);
    }
    byName->setObject(TString::create("B"), "b");
    EXPECT_EQ(keyTexts(byName), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(textOf(byName->objectForKey("b")), "B");
}

TEST_F(TDictionaryTest, NewDictionaryAnswersNothingAndLogsNothing) {
    LogCapture capture;
    TDictionary* dictionary = TDictionary::create();
    // No key has been stored yet, so neither kind is wrong and both lookups give null without an
    // assertion.
    EXPECT_EQ(dictionary->objectForKey("a"), nullptr);
    EXPECT_EQ(dictionary->objectForKey(1), nullptr);
    dictionary->removeObjectForKey("a");
    dictionary->removeObjectForKey(1);
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->allKeys(), nullptr);
    EXPECT_EQ(dictionary->allKeysForObject(dictionary), nullptr);
    EXPECT_EQ(dictionary->randomObject(), nullptr);
    EXPECT_TRUE(capture.lines().empty()) << capture.joined();
}

TEST_F(TDictionaryTest, ContractViolationsLogTheirAssertion) {
    struct Case {
        const char* name;
        // Selects the kind of dictionary prepared for the call, which is the opposite of the key
        // used where a wrong kind is tested.
        bool integerKeyed;
        std::function<void(TDictionary*)> call;
        const char* message;
        const char* function;
    };
    Ref* value = TString::create("v");
    const Case cases[] = {
        {"string lookup", true, [](TDictionary* d) { d->objectForKey("a"); },
         "this dictionary does not use string as key.", "objectForKey"},
        {"integer lookup", false, [](TDictionary* d) { d->objectForKey(1); },
         "this dictionary does not use integer as key.", "objectForKey"},
        {"string store", true, [&](TDictionary* d) { d->setObject(value, "a"); },
         "this dictionary doesn't use string as key.", "setObject"},
        {"integer store", false, [&](TDictionary* d) { d->setObject(value, 1); },
         "this dictionary doesn't use integer as key.", "setObject"},
        {"string removal", true, [](TDictionary* d) { d->removeObjectForKey("a"); },
         "this dictionary doesn't use string as its key", "removeObjectForKey"},
        {"integer removal", false, [](TDictionary* d) { d->removeObjectForKey(1); },
         "this dictionary doesn't use integer as its key", "removeObjectForKey"},
        {"empty key store", false, [&](TDictionary* d) { d->setObject(value, ""); }, "Invalid Argument!",
         "setObject"},
        {"null value store", false, [](TDictionary* d) { d->setObject(nullptr, "b"); }, "Invalid Argument!",
         "setObject"},
        {"null value integer store", true, [](TDictionary* d) { d->setObject(nullptr, 2); },
         "Invalid Argument!", "setObject"},
        {"empty key removal", false, [](TDictionary* d) { d->removeObjectForKey(""); }, "Invalid Argument!",
         "removeObjectForKey"},
    };
    for (const Case& testCase : cases) {
        TDictionary* dictionary = TDictionary::create();
        if (testCase.integerKeyed) {
            // The first store fixes the kind of key for the rest of the dictionary's life.
            dictionary->setObject(value, 7);
        } else {
            dictionary->setObject(value, "k");
        }
        LogCapture capture;
        testCase.call(dictionary);
        // A failed assertion writes two lines: its message and the place it comes from.
        ASSERT_EQ(capture.lines().size(), 2u) << testCase.name << ": " << capture.joined();
        EXPECT_EQ(capture.lines()[0], std::string("Assert failed: ") + testCase.message) << testCase.name;
        // rfind with position 0 tests for a prefix, which leaves the line number at the end open.
        EXPECT_EQ(capture.lines()[1].rfind(
                      std::string("Quillkit/Base/TDictionary function:") + testCase.function + " line:", 0),
                  0u)
            << testCase.name << ": " << capture.lines()[1];
        // The refused call has neither added nor removed an entry.
        EXPECT_EQ(dictionary->count(), 1) << testCase.name;
    }
}

TEST_F(TDictionaryTest, KeyKindOutlivesRemoveAllObjects) {
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObject(TString::create("v"), 1);
    // Empties the dictionary but leaves it integer-keyed, so the string key below is refused.
    dictionary->removeAllObjects();
    LogCapture capture;
    dictionary->setObject(TString::create("v"), "a");
    EXPECT_TRUE(capture.contains("Assert failed: this dictionary doesn't use string as key."));
    EXPECT_EQ(dictionary->count(), 0);
}

TEST_F(TDictionaryTest, EntriesAnswerOnlyTheirOwnKeyKind) {
    TDictionary* byName = TDictionary::create();
    byName->setObject(TString::create("v"), "name");
    TDictionary* byNumber = TDictionary::create();
    byNumber->setObject(TString::create("v"), 42);
    LogCapture capture;
    vexlo::DictElement* named = *byName->begin();
    vexlo::DictElement* numbered = *byNumber->begin();
    EXPECT_STREQ(named->getStrKey(), "name");
    EXPECT_EQ(numbered->getIntKey(), 42);
    EXPECT_TRUE(capture.lines().empty());
    // Asking an entry for the other kind of key gives an empty text or 0 and logs an assertion, so
    // the caller still gets a usable value.
    EXPECT_STREQ(numbered->getStrKey(), "");
    EXPECT_EQ(named->getIntKey(), 0);
    vexlo::DictElement unnamed("", nullptr);
    // Two from the wrong accessors and one from building an entry with an empty string key.
    EXPECT_EQ(capture.count("Assert failed: "), 3);
    EXPECT_TRUE(capture.contains("Assert failed: Should not call this function for integer dictionary"));
    EXPECT_TRUE(capture.contains("Assert failed: Should not call this function for string dictionary"));
    EXPECT_TRUE(capture.contains("Assert failed: Invalid key value."));
}

TEST_F(TDictionaryTest, KeyListsFollowInsertionOrder) {
    TDictionary* dictionary = TDictionary::create();
    TString* shared = TString::create("shared");
    dictionary->setObject(shared, 5);
    dictionary->setObject(TString::create("other"), -3);
    dictionary->setObject(shared, 9);
    TArray* keys = dictionary->allKeys();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->count(), 3);
    EXPECT_NE(dynamic_cast<engine::Integer*>(keys->getObjectAtIndex(0)), nullptr);
    EXPECT_EQ(keyTexts(dictionary), (std::vector<std::string>{"5", "-3", "9"}));

    TArray* sharedKeys = dictionary->allKeysForObject(shared);
    // The search goes through all entries, so an object stored under 5 and 9 yields both keys in
    // insertion order.
    ASSERT_EQ(sharedKeys->count(), 2);
    EXPECT_EQ(static_cast<engine::Integer*>(sharedKeys->getObjectAtIndex(1))->getValue(), 9);
    TArray* absentKeys = dictionary->allKeysForObject(TString::create("absent"));
    // Nothing matches in a dictionary that has entries: the answer is an empty array, whereas an
    // empty dictionary gives null.
    ASSERT_NE(absentKeys, nullptr);
    EXPECT_EQ(absentKeys->count(), 0);

    std::vector<int> walked;
    for (vexlo::DictElement* element : *dictionary) {
        walked.push_back(element->getIntKey());
        // Removes the entry the loop is standing on. The walk must already know its next entry, or
        // it would stop early or read a freed one.
        dictionary->removeObjectForElememt(element);
    }
    EXPECT_EQ(walked, (std::vector<int>{5, -3, 9}));
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->allKeys(), nullptr);
}

TEST_F(TDictionaryTest, ValueForKeyGivesStringsOnly) {
    TDictionary* dictionary = TDictionary::create();
    TString* text = TString::create("text");
    dictionary->setObject(text, "string");
    dictionary->setObject(TArray::create(), "array");
    EXPECT_EQ(dictionary->valueForKey("string"), text);
    for (const char* key : {"array", "missing"}) {
        // An array and a missing key both give an empty string, never null, so callers can use the
        // result without a check.
        TString* value = dictionary->valueForKey(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->length(), 0) << key;
    }
}

TEST_F(TDictionaryTest, ValuesAreRetainedUntilTheirEntryGoes) {
    auto* kept = new Plain();
    auto* removed = new Plain();
    // Made with new and kept out of the pool, so that the release below destroys it at once.
    auto* dictionary = new TDictionary();
    dictionary->setObject(kept, "kept");
    dictionary->setObject(removed, "removed");
    dictionary->setObject(removed, "again");
    // One reference from new and one for each of the two entries that hold the object.
    EXPECT_EQ(removed->getReferenceCount(), 3u);
    TArray* keys = TArray::create();
    keys->addObject(TString::create("removed"));
    keys->addObject(TString::create("again"));
    // A key that was never stored is passed over.
    keys->addObject(TString::create("never there"));
    dictionary->removeObjectsForKeys(keys);
    dictionary->removeObjectsForKeys(nullptr);
    EXPECT_EQ(removed->getReferenceCount(), 1u);
    EXPECT_EQ(dictionary->count(), 1);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    // Destroying the dictionary gives up its reference to the value still inside.
    dictionary->release();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    removed->release();
}

TEST_F(TDictionaryTest, LongKeysAreKeptWhole) {
    const std::string tail(256, 't');
    // Both keys are 300 characters long and differ only in the first 44. Keeping just 256
    // characters from the end would merge them into one entry.
    const std::string first = std::string(44, 'a') + tail;
    const std::string second = std::string(44, 'b') + tail;
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObject(TString::create("first"), first);
    dictionary->setObject(TString::create("second"), second);
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_EQ(textOf(dictionary->objectForKey(first)), "first");
    EXPECT_EQ(textOf(dictionary->objectForKey(second)), "second");
    // The common ending alone is not a key, so a match needs the whole text.
    EXPECT_EQ(dictionary->objectForKey(tail), nullptr);
    EXPECT_EQ(keyTexts(dictionary), (std::vector<std::string>{first, second}));
}

TEST_F(TDictionaryTest, KeysOfEveryShapeAreFoundThroughGrowthRemovalAndReuse) {
    struct Case {
        const char* name;
        std::function<int(int)> integerKey; // null for the text keys
        std::function<std::string(int)> textKey;
    };
    // The shapes are chosen to strain a hash table. Multiples of 2^16 all have 16 zero bits at the
    // bottom. The stride multiplies by an odd number, so its keys stay distinct even after
    // wrapping at 2^32; the arithmetic is unsigned because signed overflow is undefined.
    const Case cases[] = {
        {"small integers", [](int i) { return i; }, nullptr},
        {"negative integers", [](int i) { return -1 - i; }, nullptr},
        {"multiples of 2^16", [](int i) { return static_cast<int>(static_cast<unsigned>(i) << 16); },
         nullptr},
        {"a stride over the whole range",
         [](int i) { return static_cast<int>(static_cast<unsigned>(i) * 7919u * 65537u); }, nullptr},
        // Probes of the one run pass through the other wherever their first slots meet.
        {"two dense runs far apart, interleaved",
         [](int i) { return i % 2 == 0 ? i / 2 : 0x40000000 + i / 2; }, nullptr},
        {"four-byte texts", nullptr,
         [](int i) {
             // The last three characters spell i in a base of 16, so all 3000 texts differ. For i
             // = 273 the parts are 1, 1 and 1, which gives "kbbb".
             return std::string{'k', char('a' + i / 256 % 26), char(i / 16 % 16 + 'a'), char(i % 16 + 'a')};
         }},
        {"texts around the inline length", nullptr,
         [](int i) { return std::string(static_cast<std::size_t>(10 + i % 12), 'x') + std::to_string(i); }},
    };
    constexpr int keyCount = 3000;
    for (const Case& testCase : cases) {
        auto* dictionary = new TDictionary();
        // These three helpers hide the kind of key, so the steps below are the same for integers
        // and texts.
        auto store = [&](int i, Ref* value) {
            if (testCase.integerKey) {
                dictionary->setObject(value, testCase.integerKey(i));
            } else {
                dictionary->setObject(value, testCase.textKey(i));
            }
        };
        auto find = [&](int i) {
            return testCase.integerKey ? dictionary->objectForKey(testCase.integerKey(i))
                                       : dictionary->objectForKey(testCase.textKey(i));
        };
        auto remove = [&](int i) {
            if (testCase.integerKey) {
                dictionary->removeObjectForKey(testCase.integerKey(i));
            } else {
                dictionary->removeObjectForKey(testCase.textKey(i));
            }
        };
        // The second round runs on the same dictionary after removeAllObjects, so it also tests
        // storage that has been used before.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < keyCount; ++i) {
                store(i, TString::create(std::to_string(i)));
            }
            ASSERT_EQ(dictionary->count(), keyCount) << testCase.name;
            // Removing the even keys leaves 1500 entries. Storing every fourth key again brings
            // the count to 2250.
            for (int i = 0; i < keyCount; i += 2) {
                remove(i);
            }
            // The freed entries are reused by the keys stored again.
            for (int i = 0; i < keyCount; i += 4) {
                store(i, TString::create("again " + std::to_string(i)));
            }
            int expected = 0;
            for (int i = 0; i < keyCount; ++i) {
                // Key 1 still has its "1", key 2 is absent and key 4 has "again 4".
                const std::string want =
                    i % 2 == 1 ? std::to_string(i) : (i % 4 == 0 ? "again " + std::to_string(i) : "<absent>");
                Ref* found = find(i);
                ASSERT_EQ(found ? textOf(found) : "<absent>", want) << testCase.name << " key " << i;
                expected += found ? 1 : 0;
            }
            EXPECT_EQ(dictionary->count(), expected) << testCase.name;
            // Odd keys in their order, then the stored-again ones.
            std::vector<std::string> order = keyTexts(dictionary);
            ASSERT_EQ(order.size(), static_cast<std::size_t>(expected)) << testCase.name;
            if (testCase.integerKey) {
                EXPECT_EQ(order.front(), std::to_string(testCase.integerKey(1))) << testCase.name;
                // The last key stored again is the greatest multiple of 4 below 3000: 2999 / 4 * 4
                // = 2996.
                EXPECT_EQ(order.back(), std::to_string(testCase.integerKey((keyCount - 1) / 4 * 4)))
                    << testCase.name;
            } else {
                EXPECT_EQ(order.front(), testCase.textKey(1)) << testCase.name;
                EXPECT_EQ(order.back(), testCase.textKey((keyCount - 1) / 4 * 4)) << testCase.name;
            }
            dictionary->removeAllObjects();
            EXPECT_EQ(dictionary->count(), 0) << testCase.name;
            EXPECT_EQ(find(1), nullptr) << testCase.name;
        }
        dictionary->release();
        // Frees the strings of this case before the next one begins instead of piling them up
        // until the test ends.
        engine::AutoreleasePool::getCurrent().drain();
    }
}

// A value whose destructor acts on the dictionary that held it.
struct Reaching : Ref {
    explicit Reaching(std::function<void()> onDestruction) : onDestruction(std::move(onDestruction)) {}
    // Runs at the moment the last reference goes, which in the test below is in the middle of
    // removeAllObjects.
    ~Reaching() override { onDestruction(); }
    std::function<void()> onDestruction;
};

TEST_F(TDictionaryTest, ClearingSurvivesDestructorsThatChangeTheDictionary) {
    // Enough entries that the clearing reads well ahead of the entry it removes.
    constexpr int entryCount = 40;
    struct Case {
        const char* name;
        // What the destructor of the value under `key` does; `seen` collects the keys it finds.
        std::function<void(TDictionary*, int key, std::vector<int>& seen)> act;
        // The keys found meanwhile: the entries not yet removed, and only those.
        std::vector<int> seenWhenKeyFiveGoes;
    };
    const Case cases[] = {
        {"removes entries further on",
         [](TDictionary* dictionary, int key, std::vector<int>&) {
             // Value 0 removes keys 1 and 9, value 5 removes 6 and 14. These keys are never
             // multiples of 5, so one removal does not set off another chain. Value 35 also asks
             // for 44, which is not there.
             if (key % 5 == 0) {
                 dictionary->removeObjectForKey(key + 1);
                 dictionary->removeObjectForKey(key + 9);
             }
         },
         {}},
        {"stores new entries, reusing freed slots",
         [](TDictionary* dictionary, int key, std::vector<int>&) {
             if (key < entryCount) {
                 auto* added = new Plain();
                 // Clearing has to take these entries too: value 0 adds key 40, value 1 adds 41,
                 // and the count must still end at 0.
                 dictionary->setObject(added, entryCount + key);
                 // Leaves the dictionary as the only owner.
                 added->release();
             }
         },
         {}},
        {"looks up the entries left",
         [](TDictionary* dictionary, int key, std::vector<int>& seen) {
             // Values are destroyed in insertion order and an entry can no longer be found once
             // its value is being destroyed. So value 5 sees the keys 6 to 39 and neither itself
             // nor those before it.
             if (key == 5) {
                 for (int other = 0; other < entryCount; ++other) {
                     if (dictionary->objectForKey(other)) {
                         seen.push_back(other);
                     }
                 }
             }
         },
         {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
          23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {"clears the dictionary itself",
         [](TDictionary* dictionary, int key, std::vector<int>&) {
             if (key == 12) {
                 // A clearing inside a clearing: the inner call empties the rest, and the outer
                 // one must then cope with finding nothing left.
                 dictionary->removeAllObjects();
             }
         },
         {}},
    };
    for (const Case& testCase : cases) {
        auto* dictionary = new TDictionary();
        std::vector<int> destroyed;
        std::vector<int> seen;
        for (int key = 0; key < entryCount; ++key) {
            // The key is captured by value because the loop goes on changing it; the rest is
            // captured by reference and outlives the values.
            auto* value = new Reaching([&, key] {
                destroyed.push_back(key);
                testCase.act(dictionary, key, seen);
            });
            dictionary->setObject(value, key);
            // The dictionary now holds the only reference, so removing the entry runs the
            // destructor at once.
            value->release();
        }
        dictionary->removeAllObjects();
        EXPECT_EQ(dictionary->count(), 0) << testCase.name;
        EXPECT_EQ(dictionary->allKeys(), nullptr) << testCase.name;
        // Together with the empty dictionary this shows that no value was left out or destroyed
        // twice.
        EXPECT_EQ(destroyed.size(), static_cast<std::size_t>(entryCount)) << testCase.name;
        EXPECT_EQ(seen, testCase.seenWhenKeyFiveGoes) << testCase.name;
        // The dictionary is whole afterwards.
        auto* later = new Plain();
        dictionary->setObject(later, 3);
        EXPECT_EQ(dictionary->objectForKey(3), later) << testCase.name;
        later->release();
        dictionary->release();
    }
}

TEST_F(TDictionaryTest, SetObjectUnSafeAppendsWithoutLooking) {
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObjectUnSafe(TString::create("x"), 1);
    // No search is made for an existing key, so the same key now has two entries. It is up to the
    // caller to know that a key is new.
    dictionary->setObjectUnSafe(TString::create("y"), 1);
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_NE(dictionary->objectForKey(1), nullptr);
    LogCapture capture;
    dictionary->setObjectUnSafe(TString::create("z"), "mixed");
    // The kind of key is still checked, and the entry is refused.
    EXPECT_TRUE(capture.contains("Assert failed: Invalid Argument!"));
    EXPECT_EQ(dictionary->count(), 2);
}

TEST_F(TDictionaryTest, EntriesAppendedUnderOneKeyAreFoundNewestFirst) {
    struct Case {
        const char* name;
        std::function<void(TDictionary*, Ref*, int)> append; // without looking, under key number n
        std::function<Ref*(TDictionary*, int)> find;
        std::function<void(TDictionary*, int)> remove;
    };
    const Case cases[] = {
        {"integer keys", [](TDictionary* d, Ref* v, int n) { d->setObjectUnSafe(v, n); },
         [](TDictionary* d, int n) { return d->objectForKey(n); },
         [](TDictionary* d, int n) { d->removeObjectForKey(n); }},
        {"string keys", [](TDictionary* d, Ref* v, int n) { d->setObjectUnSafe(v, "k" + std::to_string(n)); },
         [](TDictionary* d, int n) { return d->objectForKey("k" + std::to_string(n)); },
         [](TDictionary* d, int n) { d->removeObjectForKey("k" + std::to_string(n)); }},
    };
    constexpr int shared = 7;
    for (const Case& testCase : cases) {
        TDictionary* dictionary = TDictionary::create();
        // Other keys in between, enough that the table grows with the three entries in it.
        int other = 100;
        for (const char* text : {"x", "y", "z"}) {
            testCase.append(dictionary, TString::create(text), shared);
            for (int step = 0; step < 200; ++step) {
                // Three rounds of 200 other keys, from 100 upwards, put 603 entries in the
                // dictionary together with the three under key 7.
                testCase.append(dictionary, TString::create("other"), other++);
            }
        }
        EXPECT_EQ(textOf(testCase.find(dictionary, shared)), "z") << testCase.name;
        // Takes away the newest entry only, so the one stored before it comes to light.
        testCase.remove(dictionary, shared);
        EXPECT_EQ(textOf(testCase.find(dictionary, shared)), "y") << testCase.name;
        // The oldest, removed from a walk, leaves the newer one found.
        for (vexlo::DictElement* element : *dictionary) {
            if (textOf(element->getObject()) == "x") {
                // Removal through the entry itself must take exactly this one. A removal by key
                // would take the newest and leave x behind.
                dictionary->removeObjectForElememt(element);
            }
        }
        EXPECT_EQ(textOf(testCase.find(dictionary, shared)), "y") << testCase.name;
        // The 600 other entries and y.
        EXPECT_EQ(dictionary->count(), 601) << testCase.name;
        testCase.remove(dictionary, shared);
        EXPECT_EQ(testCase.find(dictionary, shared), nullptr) << testCase.name;
        EXPECT_EQ(dictionary->count(), 600) << testCase.name;
        // Taking entries out of the table must not cut off the others that share a path with them,
        // so every one is looked up.
        for (int key = 100; key < other; ++key) {
            ASSERT_NE(testCase.find(dictionary, key), nullptr) << testCase.name << " key " << key;
        }
    }
}

TEST_F(TDictionaryTest, RandomObjectPicksThroughTheKeyList) {
    TDictionary* dictionary = TDictionary::create();
    for (const char* key : {"a", "b", "c", "d"}) {
        dictionary->setObject(TString::create(key), key);
    }
    struct Case {
        float random;
        const char* expected;
    };
    // The number is multiplied by the four keys and cut to an index: 0.3 * 4 = 1.2 gives 1, and
    // 0.99 * 4 = 3.96 gives 3.
    const Case cases[] = {{0.0f, "a"}, {0.3f, "b"}, {0.5f, "c"}, {0.99f, "d"}};
    for (const Case& testCase : cases) {
        engine::Random01Source previous = engine::setRandom01Source([&] { return testCase.random; });
        EXPECT_EQ(textOf(dictionary->randomObject()), testCase.expected) << testCase.random;
        // The source in force refers to this pass's row, so the previous one is put back before
        // the loop moves on.
        engine::setRandom01Source(previous);
    }
}

TEST_F(TDictionaryTest, CloneCopiesClonableValuesInOrder) {
    TDictionary* dictionary = TDictionary::create();
    TString* first = TString::create("first");
    dictionary->setObject(first, "z");
    dictionary->setObject(new Plain(), "plain");
    // Gives up the reference from new, leaving the dictionary as the only owner.
    dictionary->objectForKey("plain")->release();
    dictionary->setObject(TString::create("second"), "a");

    LogCapture capture;
    TDictionary* copy = TDictionary::createWithDictionary(dictionary);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, dictionary);
    // The order is that of insertion, z before a. The entry that cannot be cloned is left out and
    // the copying goes on.
    EXPECT_EQ(keyTexts(copy), (std::vector<std::string>{"z", "a"}));
    // The value is a new object with the same text, not a shared one.
    EXPECT_NE(copy->objectForKey("z"), first);
    EXPECT_EQ(textOf(copy->objectForKey("z")), "first");
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"clone : (anonymous namespace)::Plain isn't clonable."});
    EXPECT_EQ(TDictionary::createWithDictionary(nullptr), nullptr);

    TDictionary* numbered = TDictionary::create();
    numbered->setObject(engine::Integer::create(4), 8);
    TDictionary* numberedCopy = numbered->clone();
    EXPECT_EQ(static_cast<engine::Integer*>(numberedCopy->objectForKey(8))->getValue(), 4);
    // Cloning an empty dictionary gives an empty one, while a null source above gives null.
    EXPECT_EQ(TDictionary::create()->clone()->count(), 0);
}

TEST_F(TDictionaryTest, PropertyListRoundTripGivesStringsInKeyOrder) {
    TDictionary* inner = TDictionary::create();
    inner->setObject(engine::Bool::create(true), "flag");
    TArray* list = TArray::create();
    list->addObject(engine::Integer::create(7));
    list->addObject(engine::Double::create(2.5));
    list->addObject(inner);
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObject(TString::create("hello"), "text");
    dictionary->setObject(list, "list");
    // Stored in the order text, list, float, so the order read back shows that it comes from
    // sorting the keys and not from insertion.
    dictionary->setObject(engine::Float::create(0.5f), "float");

    const std::string path = _folder + "/round.plist";
    ASSERT_TRUE(dictionary->writeToFile(path));
    TDictionary* read = TDictionary::createWithContentsOfFile(path);
    EXPECT_EQ(keyTexts(read), (std::vector<std::string>{"float", "list", "text"}));
    EXPECT_EQ(textOf(read->objectForKey("text")), "hello");
    // Numbers and booleans come back as strings at every depth; only arrays and dictionaries keep
    // their type.
    EXPECT_EQ(textOf(read->objectForKey("float")), "0.5");
    auto* readList = dynamic_cast<TArray*>(read->objectForKey("list"));
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->count(), 3);
    EXPECT_EQ(textOf(readList->getObjectAtIndex(0)), "7");
    EXPECT_EQ(textOf(readList->getObjectAtIndex(1)), "2.5");
    auto* readInner = dynamic_cast<TDictionary*>(readList->getObjectAtIndex(2));
    ASSERT_NE(readInner, nullptr);
    EXPECT_EQ(textOf(readInner->objectForKey("flag")), "true");

    TDictionary* owned = TDictionary::createWithContentsOfFileThreadSafe(path);
    // The caller owns this reference and has to release it, since the object is not in the pool.
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    EXPECT_FALSE(engine::AutoreleasePool::getCurrent().contains(owned));
    EXPECT_EQ(owned->count(), 3);
    owned->release();
}

TEST_F(TDictionaryTest, UnsupportedValuesAreWrittenAsNothing) {
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObject(TString::create("kept"), "kept");
    auto* plain = new Plain();
    dictionary->setObject(plain, "plain");
    plain->release();
    const std::string path = _folder + "/unsupported.plist";
    LogCapture capture;
    // A value of an unsupported type does not fail the write. It costs an assertion in the log,
    // and the other entries remain readable.
    EXPECT_TRUE(dictionary->writeToFile(path));
    EXPECT_TRUE(capture.contains("Assert failed: the type isn't suppored."));
    EXPECT_EQ(textOf(TDictionary::createWithContentsOfFile(path)->objectForKey("kept")), "kept");
}

TEST_F(TDictionaryTest, IntegerKeysAreNeverWrittenAsAnEmptyList) {
    TDictionary* numbered = TDictionary::create();
    numbered->setObject(TString::create("v"), 1);
    TDictionary* holder = TDictionary::create();
    holder->setObject(numbered, "numbered");
    // The integer keys are tried at the top and one level down: in both places they stop the whole
    // write.
    for (TDictionary* dictionary : {numbered, holder}) {
        const std::string path = _folder + "/numbered.plist";
        LogCapture capture;
        EXPECT_FALSE(dictionary->writeToFile(path));
        EXPECT_TRUE(capture.contains(
            "TDictionary: a dictionary with integer keys cannot be written as a property list"));
        EXPECT_TRUE(capture.contains("TDictionary::writeToFile: nothing written to " + path));
        // The kind of key is found out before any entry is asked for a string key, as that
        // question would log its own assertion.
        EXPECT_FALSE(capture.contains("Should not call this function"));
        // The refusal comes before anything is put on disk, so no partial file remains.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(TDictionaryTest, SelfContainingDictionaryIsRefusedByTheWriter) {
    TDictionary* dictionary = TDictionary::create();
    dictionary->setObject(dictionary, "self");
    LogCapture capture;
    // Following the dictionary into itself would never end; the limit on depth turns that into a
    // logged failure.
    EXPECT_FALSE(dictionary->writeToFile(_folder + "/loop.plist"));
    EXPECT_TRUE(capture.contains("nested deeper than 256 levels"));
    // The dictionary holds a reference to itself, so draining the pool would not free it. Removing
    // the entry breaks the cycle.
    dictionary->removeAllObjects();
}

TEST_F(TDictionaryTest, MissingDamagedAndDeepFilesGiveWhatCanBeRead) {
    // A file that is not there gives an empty dictionary rather than null, just as the damaged one
    // below does.
    EXPECT_EQ(TDictionary::createWithContentsOfFile(_folder + "/missing.plist")->count(), 0);
    const std::string damaged =
        _temporary.write("damaged.plist", "<plist><dict><key>a</key><string>unterminated");
    LogCapture capture;
    EXPECT_EQ(TDictionary::createWithContentsOfFile(damaged)->count(), 0);
    EXPECT_FALSE(capture.lines().empty());

    engine::ValueMap deep;
    // Each pass wraps the map built so far in a new one under "level", so 300 levels go past the
    // limit of 256.
    for (int level = 0; level < 300; ++level) {
        engine::ValueMap outer;
        outer["level"] = engine::Value(std::move(deep));
        deep = std::move(outer);
    }
    // Drops the messages about the damaged file, so that the count below covers the deep map
    // alone.
    capture.clear();
    TDictionary* read = TDictionary::dictionaryFromPropertyMap(deep);
    // The outer levels are kept and only the part beyond the limit is cut off, with a single
    // message.
    EXPECT_EQ(read->count(), 1);
    EXPECT_EQ(capture.count("nested deeper than 256 levels"), 1);
    // The reference from dictionaryFromPropertyMap belongs to the caller.
    read->release();
}

} // namespace
