#pragma once

#include "Engine/Base/Vec2.h"

#include <cstdint>
#include <vector>

namespace vexlo {

class TBuffer;

// The lists in the bodies of the game's messages. Each list is a one-byte count followed by its
// elements; a writer given more than 255 elements logs and writes the first 255. A reader logs a count
// outside its limits and reads on, and answers false, reading no further, when the bytes run out.

// Each number as the 4-byte pattern of a signed 32-bit integer. The limit is 1 to 255 numbers.
void WriteLuckyNumbers(const std::vector<std::uint32_t>& luckyNumbers, TBuffer* output);
bool ReadLuckyNumbers(TBuffer* input, std::vector<std::uint32_t>& luckyNumbers);

// Each line as its low 8 bits, read back as 0 to 255. The limit is 4 lines.
void WriteLines(const std::vector<int>& lines, TBuffer* output);
bool ReadLines(TBuffer* input, std::vector<int>& lines);

// Each cell as WriteCell writes it.
void WriteCells(const std::vector<engine::Vec2>& cells, TBuffer* output);
bool ReadCells(TBuffer* input, std::vector<engine::Vec2>& cells);

// x then y, one byte each: the integer part modulo 256, with NaN, infinite and negative values as 0.
void WriteCell(const engine::Vec2& cell, TBuffer* output);
bool ReadCell(TBuffer* input, engine::Vec2& cell);

} // namespace vexlo
