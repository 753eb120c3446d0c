/*
 * Checks the variant value type: its text form, the conversions between kinds, and copying, moving
 * and comparing. Conversions that do not fit fall back to a clamped number, false or an empty
 * container.
 */
#include "Engine/Base/Value.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(ValueTest, TextFormOfEveryKind) {
    struct Case {
        Value value;
        const char* text;
    };
    // Floats print in short form and 100.0 loses its decimals. Text inside a list is not quoted,
    // and map keys come out in order although b is inserted first.
    const Case cases[] = {
        {Value(), ""},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(-42), "-42"},
        {Value(1.5f), "1.5"},
        {Value(0.1f), "0.1"},
        {Value(2.25), "2.25"},
        {Value(100.0), "100"},
        {Value("text"), "text"},
        {Value(ValueVector{Value(1), Value("a")}), "[1, a]"},
        {Value(ValueMap{{"b", Value(2)}, {"a", Value(true)}}), "{a: true, b: 2}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
    }
}

TEST(ValueTest, ScalarConversions) {
    EXPECT_EQ(Value("12abc").asInt(), 12);
    // Numbers beyond the int range are clamped, while a fraction is cut towards zero, so -3.9
    // gives -3.
    EXPECT_EQ(Value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(Value(1e20).asInt(), INT_MAX);
    EXPECT_EQ(Value(-3.9).asInt(), -3);
    EXPECT_DOUBLE_EQ(Value("2.5").asDouble(), 2.5);
    EXPECT_FLOAT_EQ(Value(7).asFloat(), 7.0f);
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("").asBool());
    // Text other than the false forms above counts as true, whatever it says.
    EXPECT_TRUE(Value("no").asBool());
    EXPECT_TRUE(Value(3).asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value(5).asValueVector().empty());
    EXPECT_TRUE(Value("x").asValueMap().empty());
}

TEST(ValueTest, CopiesAreDeepAndSelfAssignmentIsSafe) {
    Value list(ValueVector{Value(ValueVector{Value(1)}), Value("b")});
    Value copy = list;
    EXPECT_EQ(copy, list);
    // Assigning a value's own element to it must not read freed memory.
    list = list.asValueVector()[0];
    EXPECT_EQ(list, Value(ValueVector{Value(1)}));
    EXPECT_EQ(copy.asValueVector().size(), 2u);
    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.asValueVector()[1], Value("b"));
    // Equality compares the kind too, so an int 1 differs from a double 1.0.
    EXPECT_NE(Value(1), Value(1.0));
}

} // namespace
