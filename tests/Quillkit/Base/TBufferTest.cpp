/*
 * Exercises the byte buffer through its public calls: typed appends and reads, positioned writes,
 * insertion, removal, cloning, comparison and byte replacement. A typed read without an argument
 * advances a read position kept in the buffer, while getBytes copies from the start whatever that
 * position is. So the helper that collects the content can run between typed reads without
 * disturbing them. Content that may hold zero bytes is compared with its size given, not as a C
 * string.
 */
#include "Quillkit/Base/TBuffer.h"

#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexlo::TBuffer;

// The vector is sized first, so getBytes has room for the whole content.
std::vector<unsigned char> bytesOf(TBuffer* buffer) {
    std::vector<unsigned char> bytes(buffer->size());
    buffer->getBytes(reinterpret_cast<char*>(bytes.data()), buffer->size());
    return bytes;
}

class TBufferTest : public testing_support::PoolDrainingTest {};

// The values take 4, 8, 1 and 4 bytes with no padding: the int lies at 0, the double at 4, the
// byte at 12 and the float at 13, which ends the content at 17.
TEST_F(TBufferTest, TypedAppendsWriteLittleEndianBytesBackToBack) {
    TBuffer* buffer = TBuffer::create(0);
    buffer->append(1);
    buffer->append(1.0);
    buffer->append(static_cast<unsigned char>(0xAB));
    buffer->append(-2.5f);
    EXPECT_EQ(bytesOf(buffer),
              (std::vector<unsigned char>{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0,
                                          0x3F, 0xAB, 0x00, 0x00, 0x20, 0xC0}));
    EXPECT_EQ(buffer->get<int>(), 1);
    EXPECT_EQ(buffer->get<double>(), 1.0);
    EXPECT_EQ(buffer->get<unsigned char>(), 0xAB);
    EXPECT_EQ(buffer->get<float>(), -2.5f);
    EXPECT_EQ(buffer->getReadPosition(), 17u);
    // Position 17 is the end, so this read finds no byte left and gives 0.
    EXPECT_EQ(buffer->get<unsigned char>(), 0);
    // With an argument, get reads at that offset: 12 is 4 + 8, just behind the int and the double.
    EXPECT_EQ(buffer->get<unsigned char>(12u), 0xAB);
    EXPECT_EQ(buffer->get<unsigned char>(17u), 0);
}

TEST_F(TBufferTest, ShortReadGivesZeroAndKeepsThePosition) {
    TBuffer* buffer = TBuffer::create("\x07\x08\x09", 3);
    // Three bytes are too few for an int, so the result is 0 and not a partial value. The position
    // stays at 0, and the one-byte read below still finds the 7.
    EXPECT_EQ(buffer->get<int>(), 0);
    EXPECT_EQ(buffer->getReadPosition(), 0u);
    EXPECT_EQ(buffer->get<double>(), 0.0);
    EXPECT_EQ(buffer->get<unsigned char>(), 7);
    EXPECT_EQ(buffer->getReadPosition(), 1u);
    buffer->clear();
    EXPECT_EQ(buffer->size(), 0u);
    EXPECT_EQ(buffer->getReadPosition(), 0u);
}

TEST_F(TBufferTest, PutPastTheEndGrowsWithZeros) {
    TBuffer* buffer = TBuffer::create("abcd", 4);
    // Offset 10 lies six past the end, so bytes 4 to 9 are filled with zeros and the size becomes
    // 12.
    buffer->putBytes("XY", 2, 10);
    EXPECT_EQ(bytesOf(buffer), (std::vector<unsigned char>{'a', 'b', 'c', 'd', 0, 0, 0, 0, 0, 0, 'X', 'Y'}));
    buffer->putBytes("12", 2, 1);
    EXPECT_EQ(std::string(buffer->getBytesNoCopy(), 4), "a12d");
    // Its own bytes as the source, with growth.
    buffer->put(buffer, 6);
    // Twelve bytes written at offset 6 end at 18. Growth may move the storage, so the copy must
    // still take the old content.
    EXPECT_EQ(buffer->size(), 18u);
    EXPECT_EQ(std::string(buffer->getBytesNoCopy() + 6, 4), "a12d");
}

TEST_F(TBufferTest, InsertAppendAndRemove) {
    TBuffer* buffer = TBuffer::create("ace", 3);
    buffer->insertBytes("b", 1, 1);
    buffer->insert(TBuffer::create("d", 1), 3);
    buffer->appendBytes("fg", 2);
    buffer->append(TBuffer::create("h", 1));
    // The earlier insertions use offsets in the text as it has grown: after "abce", offset 3 puts
    // the d before the e.
    buffer->insertBytes("!", 1, 99); // a position past the end inserts at the end
    EXPECT_EQ(std::string(buffer->getBytesNoCopy(), buffer->size()), "abcdefgh!");

    struct Case {
        unsigned position;
        unsigned length;
        std::string expected;
    };
    // The length is cut to what is left, so 100 from offset 2 leaves "ab". A start at 5 or beyond
    // removes nothing.
    const Case cases[] = {{2, 100, "ab"}, {0, 1, "bcde"}, {5, 1, "abcde"}, {9, 3, "abcde"}, {1, 3, "ae"}};
    for (const Case& testCase : cases) {
        TBuffer* fiveBytes = TBuffer::create("abcde", 5);
        fiveBytes->remove(testCase.position, testCase.length);
        EXPECT_EQ(std::string(fiveBytes->getBytesNoCopy(), fiveBytes->size()), testCase.expected)
            << testCase.position << "," << testCase.length;
    }
}

TEST_F(TBufferTest, GetBytesCopiesAtMostTheContentFromTheStart) {
    TBuffer* buffer = TBuffer::create("xyz", 3);
    // Moves the read position to 1, to show that getBytes still begins with the x.
    buffer->get<unsigned char>();
    char destination[6] = {'-', '-', '-', '-', '-', '-'};
    // Room for six but only three bytes of content: the last three dashes stay, with no terminator
    // written.
    buffer->getBytes(destination, sizeof destination);
    EXPECT_EQ(std::string(destination, 6), "xyz---");
    buffer->getBytes(destination, 1);
    buffer->getBytes(nullptr, 3);
    EXPECT_EQ(destination[0], 'x');
}

TEST_F(TBufferTest, CloneCopiesBytesWithReadPositionZero) {
    TBuffer* buffer = TBuffer::create(16);
    buffer->append(3.0);
    buffer->append(4.0);
    buffer->get<double>();
    EXPECT_EQ(buffer->getReadPosition(), 8u);
    TBuffer* copy = buffer->clone();
    EXPECT_NE(copy, buffer);
    EXPECT_EQ(copy->getReadPosition(), 0u);
    EXPECT_TRUE(copy->equals(buffer));
    EXPECT_EQ(copy->get<double>(), 3.0);
}

TEST_F(TBufferTest, EqualsComparesSizeAndEveryByte) {
    TBuffer* abc = TBuffer::create("abc", 3);
    EXPECT_FALSE(abc->equals(nullptr));
    EXPECT_FALSE(abc->equals(TBuffer::create("ab", 2)));
    EXPECT_FALSE(abc->equals(TBuffer::create("abd", 3)));
    EXPECT_TRUE(abc->equals(TBuffer::create("abc", 3)));
    EXPECT_TRUE(TBuffer::create(0)->equals(TBuffer::create(nullptr, 5)));
    TBuffer* resized = TBuffer::create("ab", 2);
    // Growing by resize fills the new bytes with zeros.
    resized->resize(4);
    EXPECT_EQ(bytesOf(resized), (std::vector<unsigned char>{'a', 'b', 0, 0}));
}

TEST_F(TBufferTest, ReplaceScansToTheFirstZeroByteAndComparesUnsignedBytes) {
    struct Case {
        std::string bytes;
        char from;
        char to;
        unsigned start;
        bool firstOnly;
        std::string expected;
    };
    // A zero byte ends the scan, which keeps the last a of the first case, unless zero is the byte
    // looked for: then both zeros are replaced. A start of 7 in three bytes changes nothing.
    const Case cases[] = {
        {std::string("aXa\0a", 5), 'a', 'b', 0, false, std::string("bXb\0a", 5)},
        {"aXaXa", 'a', 'b', 0, true, "bXaXa"},
        {"aXaXa", 'a', 'b', 1, false, "aXbXb"},
        {"aXa", 'a', 'b', 7, false, "aXa"},
        {std::string("a\0b\0", 4), '\0', '-', 0, false, "a-b-"},
        {"\xE9t\xE9", '\xE9', 'e', 0, false, "ete"},
        {"\x80\xFF\x80", '\xFF', '\x01', 0, false, "\x80\x01\x80"},
    };
    for (const Case& testCase : cases) {
        TBuffer* buffer =
            TBuffer::create(testCase.bytes.data(), static_cast<unsigned>(testCase.bytes.size()));
        buffer->replace(testCase.from, testCase.to, testCase.start, testCase.firstOnly);
        EXPECT_EQ(std::string(buffer->getBytesNoCopy(), buffer->size()), testCase.expected);
    }
}

} // namespace
