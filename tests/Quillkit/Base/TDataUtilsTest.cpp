/*
 * Exercises the static helpers for arrays, key=value string lists, hexadecimal text and random
 * numbers. Most tests build a list from C strings, call a helper and turn the result back into
 * standard strings to compare it. Random choices are made predictable by a fixed sequence that is
 * in force while its object lives. Several comparisons are by address on purpose, since they tell
 * a shared element from a copy and the caller's default from a value found.
 */
#include "Quillkit/Base/TDataUtils.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Base/Integer.h"
#include "Quillkit/Base/Comparable.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TString.h"
#include "Support/FixedRandomSequence.h"
#include "Support/LogCapture.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using testing_support::FixedRandomSequence;
using vexlo::TArray;
using vexlo::TDataUtils;
using vexlo::TString;

// Items from texts; nullptr stands for an element that is not a string.
TArray* items(std::initializer_list<const char*> texts) {
    TArray* array = TArray::create();
    for (const char* text : texts) {
        if (text) {
            array->addObject(TString::create(text));
        } else {
            // An Integer is a valid element that the string helpers have to step over.
            array->addObject(engine::Integer::create(0));
        }
    }
    return array;
}

std::vector<std::string> textsOf(const TArray* array) {
    std::vector<std::string> texts;
    for (Ref* element : *array) {
        auto* text = dynamic_cast<TString*>(element);
        // Other elements become "?" instead of being dropped, so positions and counts stay
        // visible.
        texts.push_back(text ? text->getStdString() : "?");
    }
    return texts;
}

// Compares equal to any other Matcher with the same tag.
struct Matcher : Ref, vexlo::Comparable {
    explicit Matcher(int tagValue) : tag(tagValue) {}
    // Two Matchers with tag 1 are equal at different addresses, which separates comparison by
    // content from comparison by identity. The type offers no cloning, so it also serves as the
    // element that cannot be copied.
    bool isEqualToObject(const Ref* object) const override {
        const auto* other = dynamic_cast<const Matcher*>(object);
        return other && other->tag == tag;
    }
    int tag;
};

class TDataUtilsTest : public testing_support::PoolDrainingTest {};

TEST_F(TDataUtilsTest, KeyLookupTakesTheRestOfTheFirstMatchingItem) {
    TArray* list = items({nullptr, "a=1", "ab=2", "ab=3", "empty=", "pad= 4 "});
    TString* fallback = TString::create("fallback");
    struct Case {
        const char* key;
        const char* value; // nullptr: the default
    };
    // The key is a plain prefix and the separator belongs to it: "a" matches "a=1" and leaves
    // "=1", while "a=" leaves "1". Of the two "ab=" items the first wins. An empty key gives the
    // default, although every text starts with it.
    const Case cases[] = {
        {"a", "=1"},     {"a=", "1"},           {"ab=", "2"},  {"empty=", ""},
        {"pad=", " 4 "}, {"missing=", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        TString* found = TDataUtils::getStrValueForKey(c.key, list, fallback);
        if (c.value) {
            // Compared by address, so the empty text found for "empty=" is not mistaken for the
            // default.
            ASSERT_NE(found, fallback) << c.key;
            EXPECT_EQ(found->getStdString(), c.value) << c.key;
        } else {
            EXPECT_EQ(found, fallback) << c.key;
        }
        // The overload with a TString key has to find and miss the same items.
        EXPECT_EQ(TDataUtils::getStrValueForKey(TString::create(c.key), list, nullptr) != nullptr,
                  c.value != nullptr);
    }
    EXPECT_EQ(TDataUtils::getStrValueForKey("a=", nullptr, fallback), fallback);
    EXPECT_EQ(TDataUtils::getStrValueForKey("a=", TArray::create(), nullptr), nullptr);
    // The cast picks the C string overload; a null key gives the default.
    EXPECT_EQ(TDataUtils::getStrValueForKey(static_cast<const char*>(nullptr), list, fallback), fallback);
}

TEST_F(TDataUtilsTest, TypedLookups) {
    TArray* list = items({"a=1", "ab=2", "empty=", "f=2.5", "yes=YES", "true=True", "one=1", "on=on"});
    EXPECT_EQ(TDataUtils::getIntValueForKey("a", list, 9), 0) << "'=1' has no leading digits";
    EXPECT_EQ(TDataUtils::getIntValueForKey("ab=", list, 9), 2);
    // The default is for a missing item only: an item that is there but has no digits reads as 0,
    // not 9.
    EXPECT_EQ(TDataUtils::getIntValueForKey("empty=", list, 9), 0);
    EXPECT_EQ(TDataUtils::getIntValueForKey("absent=", list, 9), 9);
    EXPECT_FLOAT_EQ(TDataUtils::getFloatValueForKey("f=", list, 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(TDataUtils::getFloatValueForKey("absent=", list, 1.0f), 1.0f);
    EXPECT_DOUBLE_EQ(TDataUtils::getDoubleValueForKey(TString::create("f="), list, 1.0), 2.5);
    EXPECT_DOUBLE_EQ(TDataUtils::getDoubleValueForKey("absent=", list, -1.0), -1.0);
    EXPECT_TRUE(TDataUtils::getBoolValueForKey("yes=", list, false));
    EXPECT_TRUE(TDataUtils::getBoolValueForKey("true=", list, false));
    // "1" and "on" count as false even though the default is true, because the item was found.
    // "YES" and "True" above show the words accepted here in different letter cases.
    EXPECT_FALSE(TDataUtils::getBoolValueForKey("one=", list, true));
    EXPECT_FALSE(TDataUtils::getBoolValueForKey("on=", list, true));
    EXPECT_TRUE(TDataUtils::getBoolValueForKey("absent=", list, true));
}

TEST_F(TDataUtilsTest, CheckedIntegerReadRejectsWhatIsNotAWhole32BitNumber) {
    using Result = TDataUtils::ReadResult;
    struct Case {
        const char* item;
        Result result;
        std::int32_t value;
    };
    // The limits of the 32-bit range are accepted and the numbers one beyond them are not. A plus
    // sign and leading zeros are fine, but a blank, a fraction, trailing letters or a lone sign
    // make the item Invalid. Missing is kept apart for a key that no item has.
    const Case cases[] = {
        {"n=42", Result::Found, 42},
        {"n=-2147483648", Result::Found, INT32_MIN},
        {"n=+2147483647", Result::Found, INT32_MAX},
        {"n=007", Result::Found, 7},
        {"n=2147483648", Result::Invalid, 0},
        {"n=-2147483649", Result::Invalid, 0},
        {"n=99999999999999999999999", Result::Invalid, 0},
        {"n=", Result::Invalid, 0},
        {"n=-", Result::Invalid, 0},
        {"n=12abc", Result::Invalid, 0},
        {"n= 12", Result::Invalid, 0},
        {"n=1.5", Result::Invalid, 0},
        {"m=1", Result::Missing, 0},
    };
    for (const Case& c : cases) {
        // A value no row expects, so the check below can show that the output is written only for
        // Found.
        std::int32_t value = 12345;
        EXPECT_EQ(TDataUtils::readInt32ValueForKey("n=", items({c.item}), value), c.result) << c.item;
        EXPECT_EQ(value, c.result == Result::Found ? c.value : 12345) << c.item;
    }
    TString* withNul = TString::create("n=1");
    // The literal is split because "\05" would be one octal escape. The item becomes n=1, a zero
    // byte and a 5: read as a C string it would pass for the number 1, so the whole length has to
    // be checked.
    withNul->append(std::string("\0"
                                "5",
                                2));
    TArray* list = TArray::createWithObject(withNul);
    std::int32_t value = 0;
    EXPECT_EQ(TDataUtils::readInt32ValueForKey(TString::create("n="), list, value), Result::Invalid);
}

TEST_F(TDataUtilsTest, CopiesShareOrCloneElements) {
    auto* plain = new Matcher(1);
    TString* text = TString::create("t");
    // The nullptr ends the argument list and is not an element.
    TArray* source = TArray::create(plain, text, nullptr);
    TArray* shallow = TDataUtils::arrayShallowCopy(source, nullptr);
    EXPECT_TRUE(shallow->isEqualToArray(source));
    // The copies are appended to the array passed in, so its own element stays at index 0 and the
    // source's two follow.
    TArray* deep = TDataUtils::arrayDeepCopy(source, TArray::createWithObject(text));
    ASSERT_EQ(deep->count(), 3);
    EXPECT_EQ(deep->getObjectAtIndex(0), text);
    EXPECT_EQ(deep->getObjectAtIndex(1), plain) << "not clonable: shared";
    EXPECT_NE(deep->getObjectAtIndex(2), text);
    EXPECT_TRUE(static_cast<TString*>(deep->getObjectAtIndex(2))->isEqual(text));
    // A null source gives null even when there is a destination.
    EXPECT_EQ(TDataUtils::arrayShallowCopy(nullptr, shallow), nullptr);
    // Source and destination are the same array. Its two elements are appended once, giving 4, so
    // the walk must not follow the elements it adds.
    TDataUtils::arrayShallowCopy(shallow, shallow);
    EXPECT_EQ(shallow->count(), 4);
    // Gives up the reference that came from new; the arrays hold their own.
    plain->release();
}

TEST_F(TDataUtilsTest, ContentComparisons) {
    auto* m1 = new Matcher(1);
    auto* m1b = new Matcher(1);
    auto* m2 = new Matcher(2);
    TArray* a = TArray::create(m1, m2, nullptr);
    EXPECT_TRUE(TDataUtils::arrayContentsEqual(nullptr, nullptr));
    EXPECT_TRUE(TDataUtils::arrayContentsEqual(a, a));
    EXPECT_FALSE(TDataUtils::arrayContentsEqual(a, nullptr));
    // m1b is another object than m1 with the same tag, so equality of content is enough here.
    EXPECT_TRUE(TDataUtils::arrayContentsEqual(a, TArray::create(m1b, m2, nullptr)));
    EXPECT_FALSE(TDataUtils::arrayContentsEqual(a, TArray::create(m2, m1, nullptr)));
    EXPECT_FALSE(TDataUtils::arrayContentsEqual(a, TArray::create(m1, nullptr)));
    EXPECT_TRUE(TDataUtils::arrayContentsEqualIgnoreOrdinal(a, TArray::create(m2, m1b, nullptr)));
    // Both elements of the second array have an equal in a, but the one with tag 2 has no partner.
    // A check in one direction only would call these equal.
    EXPECT_FALSE(TDataUtils::arrayContentsEqualIgnoreOrdinal(a, TArray::create(m1, m1b, nullptr)));
    EXPECT_FALSE(TDataUtils::arrayContentsEqualIgnoreOrdinal(nullptr, a));

    EXPECT_TRUE(TDataUtils::arrayContainsObject(a, m2));
    EXPECT_FALSE(TDataUtils::arrayContainsObject(nullptr, m2));
    EXPECT_EQ(TDataUtils::arrayIndexOfObject(a, m2), 1);
    // The index search goes by address: m1b equals m1 and is still not found.
    EXPECT_EQ(TDataUtils::arrayIndexOfObject(a, m1b), -1);
    EXPECT_EQ(TDataUtils::arrayIndexOfObject(nullptr, m1), -1);

    EXPECT_TRUE(TDataUtils::stringVectorContentsEqual({"a", "b"}, {"a", "b"}));
    EXPECT_FALSE(TDataUtils::stringVectorContentsEqual({"a", "b"}, {"b", "a"}));
    EXPECT_TRUE(TDataUtils::stringVectorContentsEqualIgnoreOrdinal({"a", "b", "a"}, {"a", "a", "b"}));
    // Same length and same distinct texts, but a and b occur a different number of times, so
    // repeats have to be counted.
    EXPECT_FALSE(TDataUtils::stringVectorContentsEqualIgnoreOrdinal({"a", "b", "b"}, {"a", "a", "b"}));
    EXPECT_FALSE(TDataUtils::stringVectorContentsEqualIgnoreOrdinal({"a"}, {"a", "a"}));
    EXPECT_TRUE(TDataUtils::stringVectorContentsEqualIgnoreOrdinal({}, {}));
    // Draining first lets the arrays give up their references before the test gives up its own.
    engine::AutoreleasePool::getCurrent().drain();
    m1->release();
    m1b->release();
    m2->release();
}

TEST_F(TDataUtilsTest, Sorting) {
    TArray* list = items({"pear", "apple", "Zoo", "fig", "apple"});
    TDataUtils::stringArraySort(list, true);
    // Plain character order puts upper case first: Z is 0x5A and a is 0x61. Equal texts are both
    // kept.
    EXPECT_EQ(textsOf(list), (std::vector<std::string>{"Zoo", "apple", "apple", "fig", "pear"}));
    TDataUtils::arraySort(list, [](Ref* a, Ref* b) {
        // Negative when a is the longer text, so longer texts come first and one of the two
        // "apple" items leads.
        return static_cast<TString*>(b)->length() - static_cast<TString*>(a)->length();
    });
    EXPECT_EQ(textsOf(list).front().size(), 5u);
    TDataUtils::arraySort(nullptr, nullptr);
}

TEST_F(TDataUtilsTest, SubArrays) {
    TArray* abc = items({"a", "b", "c"});
    EXPECT_EQ(textsOf(TDataUtils::getLastItems(abc, 5)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(textsOf(TDataUtils::getLastItems(abc, 2)), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(textsOf(TDataUtils::getFirstItems(abc, 2)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(textsOf(TDataUtils::getSubArray(abc, 1, 1)), (std::vector<std::string>{"b"}));
    // A negative start gives an empty array; it is not moved up to 0.
    EXPECT_EQ(TDataUtils::getSubArray(abc, -1, 2)->count(), 0);
    EXPECT_EQ(TDataUtils::getSubArray(abc, 3, 2)->count(), 0);
    EXPECT_EQ(TDataUtils::getSubArray(abc, 0, -2)->count(), 0);
    // 1 + INT_MAX does not fit in an int, so the length must be cut to the two elements left
    // without forming that sum.
    EXPECT_EQ(TDataUtils::getSubArray(abc, 1, INT_MAX)->count(), 2);
    EXPECT_EQ(TDataUtils::getSubArray(nullptr, 0, 2)->count(), 0);
    EXPECT_EQ(TDataUtils::getLastItems(nullptr, 2)->count(), 0);
    // Subtracting INT_MIN from the count would overflow too. Like other negative counts, it gives
    // an empty array.
    EXPECT_EQ(TDataUtils::getLastItems(abc, INT_MIN)->count(), 0);
}

TEST_F(TDataUtilsTest, RandomItemsFollowTheSource) {
    TArray* abc = items({"a", "b", "c"});
    {
        // Picks index 1 of [a,b,c] (b), then 2 % 2 = 0 of [a,c] (a), then c.
        FixedRandomSequence sequence({1, 2, 7});
        TArray* picked = TDataUtils::getRandomItems(abc, 5, false);
        EXPECT_EQ(textsOf(picked), (std::vector<std::string>{"b", "a", "c"}));
        EXPECT_EQ(abc->count(), 3) << "the source keeps its elements";
        EXPECT_NE(picked->getObjectAtIndex(0), abc->getObjectAtIndex(1)) << "picks are copies";
    }
    {
        // 2 % 3 picks index 2. With true as the last argument the element itself is handed over
        // and leaves the source, hence the comparison by address.
        FixedRandomSequence sequence({2});
        Ref* third = abc->getObjectAtIndex(2);
        TArray* picked = TDataUtils::getRandomItems(abc, 1, true);
        EXPECT_EQ(picked->getObjectAtIndex(0), third);
        EXPECT_EQ(textsOf(abc), (std::vector<std::string>{"a", "b"}));
    }
    EXPECT_EQ(TDataUtils::getRandomItems(nullptr, 3, false)->count(), 0);
    EXPECT_EQ(TDataUtils::getRandomItems(abc, 0, true)->count(), 0);

    TString* x = TString::create("x");
    TString* y = TString::create("y");
    // 5 picks y of [x, y]; then 0 picks x and 5 the y that is left.
    FixedRandomSequence sequence({5, 0});
    EXPECT_EQ(TDataUtils::getRandomItem(x, y, nullptr), y);
    EXPECT_EQ(TDataUtils::getRandomItem(static_cast<Ref*>(nullptr)), nullptr);
    // The two numbers serve three draws, so the sequence starts over: getRandomItem used 5 % 2 =
    // 1, this call uses 0 % 2 and then 5 % 1.
    TArray* both = TDataUtils::getRandomItems(2, x, y, nullptr);
    EXPECT_EQ(textsOf(both), (std::vector<std::string>{"x", "y"}));
}

TEST_F(TDataUtilsTest, NonClonableElementsCannotBePickedFromACopy) {
    auto* plain = new Matcher(3);
    TArray* source = TArray::create(plain, nullptr);
    testing_support::LogCapture capture;
    // Picks are made from a cloned list when the source is to stay whole. An element that cannot
    // be cloned is missing from it, which leaves nothing to pick and one message in the log.
    EXPECT_EQ(TDataUtils::getRandomItems(source, 1, false)->count(), 0);
    EXPECT_TRUE(capture.contains("isn't clonable."));
    engine::AutoreleasePool::getCurrent().drain();
    plain->release();
}

TEST_F(TDataUtilsTest, StringListConversions) {
    // A separator is written only once there is some text before it. The first empty item
    // therefore leaves no trace, while the one after the a does: "a", then "a,", then "a,,b".
    EXPECT_EQ(TDataUtils::stringArrayToString(items({"", "a", "", "b"}), ",")->getStdString(), "a,,b");
    EXPECT_EQ(TDataUtils::stringArrayToString(items({"a", ""}), ",")->getStdString(), "a,");
    // An element that is not a string is skipped together with its separator.
    EXPECT_EQ(TDataUtils::stringArrayToString(items({"a", nullptr, "b"}), "-")->getStdString(), "a-b");
    EXPECT_EQ(TDataUtils::stringArrayToString(nullptr, ",")->getStdString(), "");
    EXPECT_EQ(TDataUtils::stringVectorToString({"", "a", "", "b"}, ",")->getStdString(), "a,,b");
    EXPECT_EQ(TDataUtils::stringVectorToString({"a", "b"}, nullptr)->getStdString(), "ab");

    TString* text = TString::create(",x;y,,z");
    // Each character of the second argument separates on its own, and empty pieces are dropped.
    // With the comma alone, "x;y" stays in one piece.
    EXPECT_EQ(textsOf(TDataUtils::stringToStringArray(text, ",;")),
              (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(TDataUtils::stringToStringVector(text, ","), (std::vector<std::string>{"x;y", "z"}));
    EXPECT_TRUE(TDataUtils::stringToStringVector(nullptr, ",").empty());
    TArray* array = TDataUtils::stringVectorToStringArray({"p", "q"});
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(TDataUtils::stringVectorToStringArray({})->count(), 0);
    EXPECT_EQ(TDataUtils::stringArrayToStringVector(array), (std::vector<std::string>{"p", "q"}));
    EXPECT_TRUE(TDataUtils::stringArrayToStringVector(nullptr).empty());
}

TEST_F(TDataUtilsTest, HexadecimalText) {
    const unsigned char bytes[] = {0x00, 0xAB, 0xFF};
    EXPECT_EQ(TDataUtils::binToHex(bytes, 3), "00ABFF");
    EXPECT_EQ(TDataUtils::binToHex(nullptr, 3), "");
    // Two digits make a byte, so the odd C at the end is dropped.
    EXPECT_EQ(TDataUtils::hexToBytes("ABC"), (std::vector<unsigned char>{0xAB}));
    // A character that is no hexadecimal digit counts as 0 in its half of the byte, which is why
    // "z1" below gives 0x01.
    EXPECT_EQ(TDataUtils::hexToBytes("zz"), (std::vector<unsigned char>{0x00}));
    EXPECT_EQ(TDataUtils::hexToBytes("00abFF"), (std::vector<unsigned char>{0x00, 0xAB, 0xFF}));
    EXPECT_EQ(TDataUtils::hexToBytes("z1"), (std::vector<unsigned char>{0x01}));
    EXPECT_TRUE(TDataUtils::hexToBytes("").empty());
    EXPECT_TRUE(TDataUtils::hexToBytes(nullptr).empty());

    unsigned char buffer[2] = {0x11, 0x22};
    // The text holds four bytes but the limit is one, so the second byte of the buffer keeps its
    // 0x22.
    EXPECT_EQ(TDataUtils::hexToBin("A1B2C3D4", buffer, 1), 1u) << "never beyond the buffer";
    EXPECT_EQ(buffer[0], 0xA1);
    EXPECT_EQ(buffer[1], 0x22);
    EXPECT_EQ(TDataUtils::hexToBin("A1", nullptr, 4), 0u);

    // The buffer form: floor(length / 2) bytes, autoreleased.
    struct BufferCase {
        const char* text;
        std::vector<unsigned char> bytes;
    };
    for (const BufferCase& c : {BufferCase{"00abFF", {0x00, 0xAB, 0xFF}}, BufferCase{"ABC", {0xAB}},
                                BufferCase{"zz", {0x00}}, BufferCase{"", {}}, BufferCase{nullptr, {}}}) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        vexlo::TBuffer* decoded = TDataUtils::hexToBin(c.text);
        ASSERT_NE(decoded, nullptr);
        ASSERT_EQ(decoded->size(), c.bytes.size());
        std::vector<unsigned char> read(decoded->size());
        decoded->getBytes(reinterpret_cast<char*>(read.data()), decoded->size());
        EXPECT_EQ(read, c.bytes);
        // The single reference belongs to the pool. After retain there are two, and the drain
        // takes the pool's away.
        EXPECT_EQ(decoded->getReferenceCount(), 1u);
        decoded->retain();
        engine::AutoreleasePool::getCurrent().drain();
        EXPECT_EQ(decoded->getReferenceCount(), 1u) << "the pool held the creation's reference";
        decoded->release();
    }

    EXPECT_EQ(TDataUtils::hexCharToInt('7'), 7);
    EXPECT_EQ(TDataUtils::hexCharToInt('c'), 12);
    EXPECT_EQ(TDataUtils::hexCharToInt('F'), 15);
    // INT32_MIN marks a character that is no hexadecimal digit; it cannot be taken for a value
    // from 0 to 15.
    EXPECT_EQ(TDataUtils::hexCharToInt('g'), INT32_MIN);
}

TEST_F(TDataUtilsTest, RandomNumbers) {
    // Bounds of 0 and 1 leave 0 as the only answer, so 0 does not lead to a division by zero.
    EXPECT_EQ(TDataUtils::randIntUniform(0), 0u);
    EXPECT_EQ(TDataUtils::randIntUniform(1), 0u);
    {
        // 2^32 mod 3 = 1: the draw 0 is rejected, then 5 gives 5 mod 3.
        FixedRandomSequence sequence({0, 5});
        // Dropping one draw leaves 2^32 - 1 possible ones, a multiple of 3, so each remainder is
        // equally likely.
        EXPECT_EQ(TDataUtils::randIntUniform(3), 2u);
        EXPECT_EQ(sequence.drawn(), 2u);
    }
    // The fixed sequence above has ended with its block, so this seeds the generator that randInt
    // normally uses.
    TDataUtils::seedRandInt(1000);
    std::uint32_t a = 1000;
    std::uint32_t b = 1000 ^ 0x49616E42u;
    for (int i = 0; i < 3; ++i) {
        // Repeats the generator's step with wrapping 32-bit sums. For the seed 1000 this line
        // gives 250 + 4000 = 4250, and adding b, 0x49616DAA, makes the first number 0x49617E44.
        // The order counts, since b takes in the new a.
        a = (a >> 2) + (a << 2);
        a += b;
        b += a;
        EXPECT_EQ(TDataUtils::randInt(), a);
    }
}

} // namespace
