/*
 * Writes cells, line numbers and lucky numbers with the message format helpers, compares the bytes
 * with fixed values and reads them back. A list travels as one count byte followed by its items,
 * so the cases gather around what a byte can hold. Some call the helpers directly on a buffer,
 * others go through a whole message and ccMsgFromData, which shows that the fields after a list
 * are still found. A LogCapture opened before the call under test catches the lines that odd
 * counts produce.
 */
#include "Classes/Messages/MessageFormat.h"

#include "Classes/Messages/MessageFromData.h"
#include "Classes/Messages/MessageInit.h"
#include "Classes/Messages/MessageUpdate.h"
#include "Engine/Base/AutoreleasePool.h"
#include "Quillkit/Base/TBuffer.h"
#include "Support/LogCapture.h"
#include "Support/MessageTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using testing_support::bufferOf;
using testing_support::bytesOf;
using testing_support::LogCapture;
using vexlo::TBuffer;

class MessageFormatTest : public ::testing::Test {
protected:
    // The tests release none of the buffers and messages they create, so the pool is emptied after
    // each test.
    ~MessageFormatTest() override { engine::AutoreleasePool::getCurrent().drain(); }
};

// A coordinate loses its fraction and then keeps its low byte: 300 gives 300 - 256 = 44 and 511
// gives 255. Negative values do not wrap, so -1 becomes 0 and not 255, and NaN and both infinities
// become 0 too.
TEST_F(MessageFormatTest, CellCoordinatesBecomeTheirIntegerPartModulo256) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float coordinate;
        unsigned char byte;
    } cases[] = {
        {3.7f, 3},  {300.0f, 44},  {255.9f, 255},      {256.0f, 0},   {-1.0f, 0},
        {-0.5f, 0}, {0.0f, 0},     {std::nanf(""), 0}, {infinity, 0}, {-infinity, 0},
        {1e20f, 0}, {511.0f, 255}, {4294967296.0f, 0}, {65.99f, 65},
    };
    for (const auto& row : cases) {
        TBuffer* output = TBuffer::create(2);
        vexlo::WriteCell(engine::Vec2(row.coordinate, 1.0f), output);
        EXPECT_EQ(bytesOf(output), (std::vector<unsigned char>{row.byte, 1})) << row.coordinate;
        engine::Vec2 cell;
        ASSERT_TRUE(vexlo::ReadCell(output, cell));
        EXPECT_EQ(cell.x, static_cast<float>(row.byte)) << row.coordinate;
        EXPECT_EQ(cell.y, 1.0f);
    }
    // One byte is half a cell. The read fails and must leave the caller's value as it was.
    engine::Vec2 untouched(9.0f, 9.0f);
    EXPECT_FALSE(vexlo::ReadCell(bufferOf({0x01}), untouched));
    EXPECT_EQ(untouched.x, 9.0f);
}

TEST_F(MessageFormatTest, LinesTravelAsTheirLowByte) {
    TBuffer* output = TBuffer::create(8);
    // Unlike a cell coordinate, a negative line does wrap: -1 is written as 255. Reading cannot
    // tell it from a real 255, so the list comes back in the range 0 to 255.
    vexlo::WriteLines({-1, 300, 0, 255}, output);
    EXPECT_EQ(bytesOf(output), (std::vector<unsigned char>{4, 255, 44, 0, 255}));
    std::vector<int> lines;
    ASSERT_TRUE(vexlo::ReadLines(output, lines));
    EXPECT_EQ(lines, (std::vector<int>{255, 44, 0, 255}));
}

TEST_F(MessageFormatTest, CountsOutsideTheLimitsAreLoggedAndReadOn) {
    {
        vexlo::UpdateData update;
        // Five lines are one more than the limit of four. The limit leads to a log line on each
        // side, yet all five are written and read.
        update.firstLines = {1, 2, 3, 4, 5};
        LogCapture log;
        TBuffer* data = vexlo::MessageUpdate::create(0, update)->getMsgData();
        EXPECT_EQ(log.count("WriteLines(lines, output) - Number of lines > 4."), 1) << log.joined();
        // Cleared between encoding and decoding, so that the line counted next can come from the
        // read alone.
        log.clear();
        auto* decoded = dynamic_cast<vexlo::MessageUpdate*>(vexlo::ccMsgFromData(data));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(log.count("ReadLines(input) - Invalid number of lines."), 1) << log.joined();
        EXPECT_EQ(decoded->getUpdateData().firstLines, update.firstLines);
    }
    {
        LogCapture log;
        std::vector<std::uint32_t> numbers = {7};
        // A count of 0 is logged but is no failure: the call returns true and the 7 already in the
        // vector is gone.
        EXPECT_TRUE(vexlo::ReadLuckyNumbers(bufferOf({0x00}), numbers));
        EXPECT_TRUE(numbers.empty());
        EXPECT_EQ(log.count("ReadLuckyNumbers(input) - Invalid number of lucky numbers."), 1) << log.joined();
    }
    {
        // A lucky-number list of none still makes a whole message.
        LogCapture log;
        // Six header bytes, a count of 0 and the eight bytes of a double 0.0, which makes 15.
        auto* decoded = dynamic_cast<vexlo::MessageInit*>(
            vexlo::ccMsgFromData(bufferOf({0, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
        ASSERT_NE(decoded, nullptr);
        EXPECT_TRUE(decoded->getLuckyNumbers().empty());
        EXPECT_EQ(decoded->getBaseTime(), 0.0);
    }
}

TEST_F(MessageFormatTest, ListsLongerThan255AreWrittenAsTheirFirst255) {
    {
        std::vector<engine::Vec2> cells;
        for (int index = 0; index < 300; ++index) {
            cells.emplace_back(static_cast<float>(index), 0.0f);
        }
        TBuffer* output = TBuffer::create(8);
        LogCapture log;
        vexlo::WriteCells(cells, output);
        EXPECT_EQ(log.count("WriteCells(cells, output) - Number of cells >= 256."), 1) << log.joined();
        // One count byte and 255 cells of two bytes make 511, far beyond the 8 given to create, so
        // that number does not limit the buffer.
        EXPECT_EQ(output->size(), 1u + 255u * 2u);
        std::vector<engine::Vec2> read;
        ASSERT_TRUE(vexlo::ReadCells(output, read));
        ASSERT_EQ(read.size(), 255u);
        // Cell i has x = i, so 254 in the last place shows that the front of the list was kept and
        // the 45 cells at the end were dropped.
        EXPECT_EQ(read[254].x, 254.0f);
        EXPECT_EQ(output->getReadPosition(), output->size());
    }
    {
        std::vector<std::uint32_t> numbers(300);
        for (std::uint32_t index = 0; index < numbers.size(); ++index) {
            // The high bits are set so that a number cut to fewer than 32 bits would not compare
            // equal.
            numbers[index] = 0xFFFF0000u + index;
        }
        LogCapture log;
        TBuffer* data = vexlo::MessageInit::create(0, numbers, 2.5)->getMsgData();
        EXPECT_EQ(log.count("WriteLuckyNumbers(luckyNumbers, output) - Array size > 256."), 1)
            << log.joined();
        auto* decoded = dynamic_cast<vexlo::MessageInit*>(vexlo::ccMsgFromData(data));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->getLuckyNumbers(),
                  std::vector<std::uint32_t>(numbers.begin(), numbers.begin() + 255));
        // The base time follows the numbers. It would be read from the wrong place if the count
        // byte and the numbers really written disagreed.
        EXPECT_EQ(decoded->getBaseTime(), 2.5);
    }
    {
        LogCapture log;
        TBuffer* output = TBuffer::create(8);
        vexlo::WriteLines(std::vector<int>(256, 9), output);
        // 256 is the first length whose low byte would be 0. The count is held at 255 instead, and
        // 1 + 255 bytes are written.
        EXPECT_EQ(output->size(), 256u);
        EXPECT_EQ(bytesOf(output)[0], 255);
    }
}

} // namespace
