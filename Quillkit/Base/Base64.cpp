/*
 * Encodes bytes as padded Base64 text and decodes such text, refusing foreign characters, line
 * breaks included. base64 checks its arguments, allocates the result and leaves the conversion to
 * base64EncodeInto, which writes into a buffer the caller provides. unbase64 looks characters up
 * in a table built at compile time from the same alphabet. Both allocating functions return malloc
 * memory that the caller has to free; on failure they return null and leave the reported length at
 * 0.
 */
#include "Quillkit/Base/Base64.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Engine/Base/Log.h"

namespace vexlo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are negative, so one sign test tells them from the digit values 0 to 63, while
// their difference lets the last group tell '=' from a foreign character.
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kPadding = -2;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so entries left at zero would make foreign bytes decode as 'A'.
    for (auto& entry : table) {
        entry = kInvalid;
    }
    for (int index = 0; index < 64; ++index) {
        table[static_cast<unsigned char>(kAlphabet[index])] = static_cast<std::int8_t>(index);
    }
    table[static_cast<unsigned char>('=')] = kPadding;
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = makeDecodeTable();

void reportInvalid(const char* reason) {
    std::printf("ERROR: You passed an invalid base64 string (%s). You get NULL back.\n", reason);
}

void reportNoMemory(const char* who) {
    std::printf("ERROR: %s could not allocate enough memory.\n", who);
    std::printf("I must stop because I could not get enough\n");
}

} // namespace

// Writes four characters for each started group of three bytes, without a terminator, and returns
// their count. The output needs room for (length + 2) / 3 * 4 characters; length 0 writes nothing.
std::size_t base64EncodeInto(const void* data, std::size_t length, char* output) {
    const auto* in = static_cast<const unsigned char*>(data);
    // The end of the last complete group: for length 8 the loop takes 6 bytes and leaves 2 for the
    // tail.
    const unsigned char* const wholeEnd = in + length / 3 * 3;
    char* out = output;
    // Locals and a local table: stores through a char pointer could otherwise alias the input and
    // the alphabet and make the compiler load them again after every character.
    char alphabet[64];
    for (int index = 0; index < 64; ++index) {
        alphabet[index] = kAlphabet[index];
    }
    while (in != wholeEnd) {
        // The bytes 4D 61 6E form 0x4D616E, which splits into the 6-bit values 19, 22, 5 and 46
        // and gives "TWFu".
        const std::uint32_t triple = (static_cast<std::uint32_t>(in[0]) << 16) |
                                     (static_cast<std::uint32_t>(in[1]) << 8) |
                                     static_cast<std::uint32_t>(in[2]);
        const char first = alphabet[triple >> 18];
        const char second = alphabet[(triple >> 12) & 0x3F];
        const char third = alphabet[(triple >> 6) & 0x3F];
        const char fourth = alphabet[triple & 0x3F];
        out[0] = first;
        out[1] = second;
        out[2] = third;
        out[3] = fourth;
        in += 3;
        out += 4;
    }
    const std::size_t rest = length % 3;
    if (rest > 0) {
        const std::uint32_t first = in[0];
        // The second byte is read just when it exists, since in[1] would otherwise lie past the
        // input. A single byte 4D gives the values 19 and 16, so the output is "TQ==".
        const std::uint32_t second = rest == 2 ? in[1] : 0;
        const std::uint32_t pair = (first << 16) | (second << 8);
        out[0] = alphabet[(pair >> 18) & 0x3F];
        out[1] = alphabet[(pair >> 12) & 0x3F];
        out[2] = rest == 2 ? alphabet[(pair >> 6) & 0x3F] : '=';
        out[3] = '=';
        out += 4;
    }
    return static_cast<std::size_t>(out - output);
}

char* base64(const void* data, int length, int* encodedLength) {
    if (encodedLength) {
        *encodedLength = 0;
    }
    ENGINE_ASSERT(data || length <= 0, "base64 needs its data");
    // Null data with length 0 is accepted and yields an allocated empty string, not null.
    if ((!data && length > 0) || length < 0) {
        return nullptr;
    }
    // Computed in long long because length + 2 and groups * 4 can exceed an int. The limit also
    // leaves room for the terminator, so the longest accepted input is 1610612733 bytes.
    const long long groups = (static_cast<long long>(length) + 2) / 3;
    if (groups * 4 > INT_MAX - 1) {
        reportNoMemory("base64");
        return nullptr;
    }
    const int outputLength = static_cast<int>(groups * 4);
    auto* output = static_cast<char*>(std::malloc(static_cast<std::size_t>(outputLength) + 1));
    if (!output) {
        reportNoMemory("base64");
        return nullptr;
    }
    if (length > 0) {
        base64EncodeInto(data, static_cast<std::size_t>(length), output);
    }
    output[outputLength] = '\0';
    if (encodedLength) {
        *encodedLength = outputLength;
    }
    return output;
}

unsigned char* unbase64(const char* text, int length, int* decodedLength) {
    if (decodedLength) {
        *decodedLength = 0;
    }
    // This check comes first because the padding count below reads the last two characters. Empty
    // text is refused as well, so the empty result of base64 does not decode back.
    if (!text || length <= 1) {
        reportInvalid("too short");
        return nullptr;
    }
    if (length % 4 != 0) {
        reportInvalid("length not a multiple of 4");
        return nullptr;
    }
    // Read as unsigned so that bytes above 127 index the table's upper half instead of becoming
    // negative indexes.
    const auto* characters = reinterpret_cast<const unsigned char*>(text);
    // "TQ==" has padding 2 and gives 4 / 4 * 3 - 2 = 1 byte. For "TW=u" the count is 1, and the
    // last group's check then fails because its final character is not '='.
    const int padding = (text[length - 1] == '=' ? 1 : 0) + (text[length - 2] == '=' ? 1 : 0);
    const int outputLength = length / 4 * 3 - padding;
    auto* output = static_cast<unsigned char*>(
        std::malloc(outputLength > 0 ? static_cast<std::size_t>(outputLength) : 1));
    if (!output) {
        reportNoMemory("unbase64");
        return nullptr;
    }
    // Every failure after the allocation has to go through here, or the buffer would leak.
    auto fail = [output](const char* reason) -> unsigned char* {
        std::free(output);
        reportInvalid(reason);
        return nullptr;
    };
    unsigned char* out = output;
    const int lastGroup = length - 4;
    for (int index = 0; index < lastGroup; index += 4) {
        const std::int8_t a = kDecode[characters[index]];
        const std::int8_t b = kDecode[characters[index + 1]];
        const std::int8_t c = kDecode[characters[index + 2]];
        const std::int8_t d = kDecode[characters[index + 3]];
        // The sign bit of any negative value survives the OR, so one test covers all four. It
        // refuses '=' too, which may stand in the last group alone.
        if ((a | b | c | d) < 0) {
            return fail("invalid character");
        }
        const std::uint32_t quad = (static_cast<std::uint32_t>(a) << 18) |
                                   (static_cast<std::uint32_t>(b) << 12) |
                                   (static_cast<std::uint32_t>(c) << 6) | static_cast<std::uint32_t>(d);
        out[0] = static_cast<unsigned char>(quad >> 16);
        out[1] = static_cast<unsigned char>(quad >> 8);
        out[2] = static_cast<unsigned char>(quad);
        out += 3;
    }
    // The last group carries the padding: "xx==" holds one byte, "xxx=" two.
    std::int8_t values[4];
    for (int offset = 0; offset < 4; ++offset) {
        values[offset] = kDecode[characters[lastGroup + offset]];
        // With padding 2, places 2 and 3 must hold '=' and places 0 and 1 must hold digits.
        const bool isPaddingPlace = offset >= 4 - padding;
        if (isPaddingPlace ? values[offset] != kPadding : values[offset] < 0) {
            return fail("invalid character");
        }
    }
    // Padded places contribute 0 instead of their marker, whose negative value would set the high
    // bits and spoil the bytes. For "TQ==" this gives 0x4D0000, of which just the top byte 4D is
    // written.
    const std::uint32_t quad = (static_cast<std::uint32_t>(values[0]) << 18) |
                               (static_cast<std::uint32_t>(values[1]) << 12) |
                               (padding < 2 ? static_cast<std::uint32_t>(values[2]) << 6 : 0u) |
                               (padding < 1 ? static_cast<std::uint32_t>(values[3]) : 0u);
    *out++ = static_cast<unsigned char>(quad >> 16);
    if (padding < 2) {
        *out++ = static_cast<unsigned char>(quad >> 8);
    }
    if (padding < 1) {
        *out++ = static_cast<unsigned char>(quad);
    }
    if (decodedLength) {
        *decodedLength = static_cast<int>(out - output);
    }
    return output;
}

} // namespace vexlo
