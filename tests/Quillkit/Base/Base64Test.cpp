/*
 * Checks the C-style Base64 functions through two helpers that turn their malloc'd buffers into
 * strings and free them. encode also verifies the reported length, while decode captures standard
 * output, where the decoder prints its complaints, and maps a null result to "(null)". The tests
 * cover known vectors, binary data, malformed text and an exhaustive run over short texts.
 */
#include "Quillkit/Base/Base64.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// The length starts at -1, so a call that never writes it fails the comparison. Building the
// string from the bare pointer stops at the first zero, which proves that the text is terminated
// and that the reported length leaves out the terminator.
std::string encode(const std::string& bytes, int* length = nullptr) {
    int encodedLength = -1;
    char* text = vexlo::base64(bytes.data(), static_cast<int>(bytes.size()), &encodedLength);
    EXPECT_NE(text, nullptr);
    std::string result = text ? std::string(text) : std::string();
    EXPECT_EQ(static_cast<int>(result.size()), encodedLength);
    std::free(text);
    if (length) {
        *length = encodedLength;
    }
    return result;
}

// The decoded bytes, or "(null)"; the decoder's message goes to out.
std::string decode(const std::string& text, std::string* out = nullptr) {
    int decodedLength = -1;
    ::testing::internal::CaptureStdout();
    // Runs while standard output is captured, so the message can be handed to the caller for
    // comparison.
    unsigned char* bytes = vexlo::unbase64(text.data(), static_cast<int>(text.size()), &decodedLength);
    std::string printed = ::testing::internal::GetCapturedStdout();
    if (out) {
        *out = printed;
    }
    if (!bytes) {
        // A refusal must still overwrite the initial -1 with 0.
        EXPECT_EQ(decodedLength, 0);
        return "(null)";
    }
    EXPECT_TRUE(printed.empty()) << printed;
    // Built from pointer and length because decoded bytes may contain zeros.
    std::string result(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(decodedLength));
    std::free(bytes);
    return result;
}

TEST(Base64Test, TheRfcVectorsBothWays) {
    const std::pair<std::string, std::string> vectors[] = {
        {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(encode(plain), text);
        EXPECT_EQ(decode(text), plain);
    }
    // Empty input encodes to an empty text, not null. It is left out of the round trip because the
    // decoder refuses an empty text as too short.
    int length = -1;
    EXPECT_EQ(encode("", &length), "");
    EXPECT_EQ(length, 0);
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    // 37 leaves a remainder of 1 when divided by 3, so the lengths 0, 37, 74, 111 and so on run
    // through all three padding cases. For 37 bytes the text has (37 + 2) / 3 * 4 = 52 characters.
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(0, length);
        const std::string text = encode(part);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        if (!part.empty()) {
            EXPECT_EQ(decode(text), part);
        }
    }
    // Reaches the last two symbols of the alphabet: the bits 111110 111111 1111(00) are the values
    // 62, 63 and 60, giving '+', '/' and '8', then one pad.
    EXPECT_EQ(encode("\xFB\xFF"), "+/8=");
}

TEST(Base64Test, MalformedTextIsRefusedWhole) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The order of checks shows here: "Z" is reported as too short, not as a bad length. Padding
    // is accepted only at the very end, so "Zg==Zm9v" fails although each half is valid. "Zm9="
    // decodes even though '9' (61, binary 111101) leaves nonzero bits that belong to no byte.
    const Case cases[] = {
        {"", "ERROR: You passed an invalid base64 string (too short). You get NULL back.\n"},
        {"Z", "ERROR: You passed an invalid base64 string (too short). You get NULL back.\n"},
        {"Zg",
         "ERROR: You passed an invalid base64 string (length not a multiple of 4). You get NULL back.\n"},
        {"Zm9vY",
         "ERROR: You passed an invalid base64 string (length not a multiple of 4). You get NULL back.\n"},
        {"Zm9v\nYmFy",
         "ERROR: You passed an invalid base64 string (length not a multiple of 4). You get NULL back.\n"},
        {"Zm9*", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"Zm=v", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"Z===", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"====", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"Zg==Zm9v", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"Zm9vYm=y", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
        {"Zm9=", "(none)"},
        {"Zm=9", "ERROR: You passed an invalid base64 string (invalid character). You get NULL back.\n"},
    };
    for (const Case& item : cases) {
        std::string printed;
        std::string result = decode(item.text, &printed);
        // "(none)" marks an entry that must decode, so only a non-null result is required of it.
        if (std::string(item.message) == "(none)") {
            EXPECT_NE(result, "(null)") << item.text;
            continue;
        }
        EXPECT_EQ(result, "(null)") << item.text;
        EXPECT_EQ(printed, item.message) << item.text;
    }
    int decodedLength = -1;
    ::testing::internal::CaptureStdout();
    // Null text is refused even when the given length is plausible.
    EXPECT_EQ(vexlo::unbase64(nullptr, 8, &decodedLength), nullptr);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(decodedLength, 0);
}

TEST(Base64Test, ADecodedLengthIsAlwaysTheBytesWritten) {
    // Every text of four characters from a small mixed set: a result, when there is one, is exact.
    const std::string characters = "A/=z+0*";
    // Seven characters in four places make 2401 texts, mixing valid symbols, padding and one
    // invalid character.
    for (char a : characters) {
        for (char b : characters) {
            for (char c : characters) {
                for (char d : characters) {
                    const std::string text{a, b, c, d};
                    int decodedLength = -1;
                    ::testing::internal::CaptureStdout();
                    unsigned char* bytes = vexlo::unbase64(text.data(), 4, &decodedLength);
                    ::testing::internal::GetCapturedStdout();
                    if (bytes) {
                        // An accepted text with '=' in third place also has it in fourth, so it
                        // holds one byte; '=' only in fourth place means two bytes, and no padding
                        // means three.
                        EXPECT_EQ(decodedLength, text[2] == '=' ? 1 : text[3] == '=' ? 2 : 3) << text;
                        EXPECT_EQ(encode(std::string(reinterpret_cast<char*>(bytes), decodedLength)).size(),
                                  4u);
                    } else {
                        EXPECT_EQ(decodedLength, 0);
                    }
                    // Covers both branches, since free accepts null.
                    std::free(bytes);
                }
            }
        }
    }
}

} // namespace
