/*
 * Writes and reads the lists that message bodies are made of. Each writer has a reader that
 * mirrors it byte for byte, so the two must change together. The list writers let writeCount()
 * settle how many elements follow. The list readers take that count with readCount(), check that
 * the bytes of the elements are there, and only then clear and fill the caller's list, so a reader
 * that answers false leaves the list as it was, even with the count byte already consumed.
 */
#include "Classes/Messages/MessageFormat.h"

#include "Engine/Base/Log.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Model/TMessageBytes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vexlo {

namespace {

// The largest count that fits the one-byte count in front of a list.
constexpr std::size_t kMaxListSize = 255;
constexpr unsigned kMaxLines = 4;
constexpr std::size_t kCellSize = 2;

// The count byte of a list: a longer list is written cut to the first kMaxListSize elements, so that
// what is written always reads back.
std::size_t writeCount(std::size_t size, TBuffer* output) {
    // Cut before the cast: 300 elements would otherwise give the count byte 44 (300 - 256) with
    // 300 elements behind it, and the reader would take the surplus for the next field.
    const std::size_t count = std::min(size, kMaxListSize);
    output->append(static_cast<unsigned char>(count));
    return count;
}

// Reads the count byte; false when it is missing.
bool readCount(TBuffer* input, unsigned& count) {
    unsigned char byte = 0;
    if (!readMessageValue(input, byte)) {
        return false;
    }
    count = byte;
    return true;
}

unsigned char coordinateByte(float value) {
    if (!std::isfinite(value) || value < 0.0f) {
        return 0;
    }
    // Wrapped before the cast, because converting a floating value too large for unsigned char is
    // undefined. 300.7 truncates to 300 and gives 44; 255.9 gives 255.
    return static_cast<unsigned char>(std::fmod(std::trunc(static_cast<double>(value)), 256.0));
}

} // namespace

void WriteLuckyNumbers(const std::vector<std::uint32_t>& luckyNumbers, TBuffer* output) {
    ENGINE_ASSERT(luckyNumbers.size() <= kMaxListSize,
                  "WriteLuckyNumbers(luckyNumbers, output) - Array size > 256.");
    const std::size_t count = writeCount(luckyNumbers.size(), output);
    for (std::size_t index = 0; index < count; ++index) {
        // Keeps all 32 bits: 4294967295 goes out as -1, and ReadLuckyNumbers() turns it back.
        output->append(std::bit_cast<int>(luckyNumbers[index]));
    }
}

bool ReadLuckyNumbers(TBuffer* input, std::vector<std::uint32_t>& luckyNumbers) {
    unsigned count = 0;
    if (!readCount(input, count)) {
        return false;
    }
    // A count of 0 is logged, yet reading goes on and gives an empty list and true.
    ENGINE_ASSERT(count >= 1 && count <= kMaxListSize,
                  "ReadLuckyNumbers(input) - Invalid number of lucky numbers.");
    // Checked once for the whole list, so the loop can call get() without a check: 3 numbers need
    // 12 bytes.
    if (!hasMessageBytes(input, std::size_t{count} * sizeof(int))) {
        return false;
    }
    luckyNumbers.clear();
    for (unsigned index = 0; index < count; ++index) {
        luckyNumbers.push_back(std::bit_cast<std::uint32_t>(input->get<int>()));
    }
    return true;
}

void WriteLines(const std::vector<int>& lines, TBuffer* output) {
    ENGINE_ASSERT(lines.size() <= kMaxLines, "WriteLines(lines, output) - Number of lines > 4.");
    const std::size_t count = writeCount(lines.size(), output);
    for (std::size_t index = 0; index < count; ++index) {
        // -1 goes out as 255 and 256 as 0.
        output->append(static_cast<unsigned char>(lines[index]));
    }
}

bool ReadLines(TBuffer* input, std::vector<int>& lines) {
    unsigned count = 0;
    if (!readCount(input, count)) {
        return false;
    }
    // A count above 4 is logged only. 6 lines are still read when their 6 bytes are there, which
    // leaves the read position at the field after the list.
    ENGINE_ASSERT(count <= kMaxLines, "ReadLines(input) - Invalid number of lines.");
    if (!hasMessageBytes(input, count)) {
        return false;
    }
    lines.clear();
    for (unsigned index = 0; index < count; ++index) {
        lines.push_back(input->get<unsigned char>());
    }
    return true;
}

void WriteCells(const std::vector<engine::Vec2>& cells, TBuffer* output) {
    ENGINE_ASSERT(cells.size() <= kMaxListSize, "WriteCells(cells, output) - Number of cells >= 256.");
    const std::size_t count = writeCount(cells.size(), output);
    for (std::size_t index = 0; index < count; ++index) {
        WriteCell(cells[index], output);
    }
}

bool ReadCells(TBuffer* input, std::vector<engine::Vec2>& cells) {
    unsigned count = 0;
    if (!readCount(input, count)) {
        return false;
    }
    ENGINE_ASSERT(count <= kMaxListSize, "ReadCells(input) - Invalid number of cells.");
    if (!hasMessageBytes(input, std::size_t{count} * kCellSize)) {
        return false;
    }
    cells.clear();
    for (unsigned index = 0; index < count; ++index) {
        engine::Vec2 cell;
        // The result can be ignored, as the check above has already found 2 bytes for each cell.
        ReadCell(input, cell);
        cells.push_back(cell);
    }
    return true;
}

void WriteCell(const engine::Vec2& cell, TBuffer* output) {
    output->append(coordinateByte(cell.x));
    output->append(coordinateByte(cell.y));
}

bool ReadCell(TBuffer* input, engine::Vec2& cell) {
    if (!hasMessageBytes(input, kCellSize)) {
        return false;
    }
    // Two statements, so that x is taken before y, in the order WriteCell() writes them.
    cell.x = input->get<unsigned char>();
    cell.y = input->get<unsigned char>();
    return true;
}

} // namespace vexlo
