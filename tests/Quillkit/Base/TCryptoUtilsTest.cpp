/*
 * Checks digests, Base64 and the password-based AES text format. The AES tests register their own
 * Java-side methods in the class registry, which is a singleton, and run the native service's init
 * after each change to them. Those methods record the key and vector they receive and mask the
 * data with one byte, so a test can take the resulting text apart. The flags of the fixture make
 * the vector too short or the cipher fail.
 */
#include "Quillkit/Base/TCryptoUtils.h"

#include <cstring>

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TNativeService.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaClassRegistry;
using engine::JavaKind;
using engine::JavaValue;
using engine::JavaValues;
using vexlo::TBuffer;
using vexlo::TCryptoUtils;

constexpr const char* kCryptoUtil = "com/quillkit/util/CryptoUtil";

TEST(TCryptoUtilsTest, DigestsAreUpperCaseHex) {
    struct Case {
        // The three hexadecimal functions share one signature, so each row can name the function
        // it tests.
        std::string (*digest)(const char*, unsigned);
        const char* input;
        const char* hex;
    };
    const Case cases[] = {
        {&TCryptoUtils::md5Hex, "", "D41D8CD98F00B204E9800998ECF8427E"},
        {&TCryptoUtils::md5Hex, "abc", "900150983CD24FB0D6963F7D28E17F72"},
        {&TCryptoUtils::sha1Hex, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {&TCryptoUtils::sha1Hex, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {&TCryptoUtils::sha256Hex, "", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {&TCryptoUtils::sha256Hex, "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.digest(item.input, static_cast<unsigned>(std::strlen(item.input))), item.hex);
    }
    // 32 bytes hold the largest of the three digests. MD5 fills 16 and SHA-1 fills 20, so indexes
    // 15 and 19 below are their last bytes.
    char digest[32];
    EXPECT_TRUE(TCryptoUtils::sha256("abc", 3, digest));
    // The cast matters where char is signed: 0xBA would otherwise compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(digest[0]), 0xBA);
    EXPECT_TRUE(TCryptoUtils::md5("abc", 3, digest));
    EXPECT_EQ(static_cast<unsigned char>(digest[15]), 0x72);
    EXPECT_TRUE(TCryptoUtils::sha1("abc", 3, digest));
    EXPECT_EQ(static_cast<unsigned char>(digest[19]), 0x9D);
}

TEST(TCryptoUtilsTest, Base64OfTextsAndBuffers) {
    EXPECT_EQ(TCryptoUtils::base64Encode("foobar", 6), "Zm9vYmFy");
    EXPECT_EQ(TCryptoUtils::base64Encode("", 0), "");
    EXPECT_EQ(TCryptoUtils::base64Encode(nullptr), "");
    EXPECT_EQ(TCryptoUtils::base64Encode(TBuffer::create("fo", 2)), "Zm8=");

    TBuffer* decoded = TCryptoUtils::base64Decode("Zm9vYg==", 8);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::string(decoded->getBytesNoCopy(), decoded->size()), "foob");
    EXPECT_NE(TCryptoUtils::base64Decode(TBuffer::create("Zm8=", 4)), nullptr);
    // The cast selects the overload that takes a buffer.
    EXPECT_EQ(TCryptoUtils::base64Decode(static_cast<TBuffer*>(nullptr)), nullptr);

    ::testing::internal::CaptureStdout();
    // Each of these gives null. "Zm9vY" is one full group of four and a single character, whose 6
    // bits cannot make a byte. The capture keeps what the decoder prints out of the test output.
    EXPECT_EQ(TCryptoUtils::base64Decode("", 0), nullptr);
    EXPECT_EQ(TCryptoUtils::base64Decode("Z", 1), nullptr);
    EXPECT_EQ(TCryptoUtils::base64Decode("Zm9vY", 5), nullptr);
    ::testing::internal::GetCapturedStdout();
    // This test has no fixture to drain the pool, so it does so itself.
    engine::AutoreleasePool::getCurrent().drain();
}

// A stand-in cipher on the Java side: it records what it is given and marks its output so that the
// framework's part of the format (key, vector, layout) can be checked on its own.
class TCryptoUtilsQuickTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.registerStaticMethod(
            kCryptoUtil, "generateRandomIV", "(I)[B", [this](JavaValues& arguments) {
                JavaValue::Bytes vector(static_cast<std::size_t>(arguments[0].asInt()));
                for (std::size_t index = 0; index < vector.size(); ++index) {
                    // The bytes count up from nextVector: the first request for 16 gives 0x40 to
                    // 0x4F and the next starts at 0x41, so two encryptions never share a vector
                    // within these tests.
                    vector[index] = static_cast<std::uint8_t>(nextVector + index);
                }
                ++nextVector;
                if (shortVector) {
                    vector.pop_back();
                }
                return JavaValue::ofByteArray(vector);
            });
        // One function serves both directions, because XOR with the same byte undoes itself. Its
        // arguments are the data, the key and the vector.
        auto cipher = [this](JavaValues& arguments) {
            // Recorded before failCipher is looked at, so an empty key or vector means that the
            // cipher was not called.
            key = *arguments[1].asByteArray();
            vector = *arguments[2].asByteArray();
            if (failCipher) {
                return JavaValue::nullOf(JavaKind::ByteArray);
            }
            JavaValue::Bytes output = *arguments[0].asByteArray();
            for (std::uint8_t& byte : output) {
                byte ^= vector[0];
            }
            return JavaValue::ofByteArray(output);
        };
        registry.registerStaticMethod(kCryptoUtil, "aesEncrypt", "([B[B[B)[B", cipher);
        registry.registerStaticMethod(kCryptoUtil, "aesDecrypt", "([B[B[B)[B", cipher);
        testing_support::LogCapture quiet;
        // Runs after the registrations so that the service works with the methods above.
        vexlo::TNativeService::getInstance()->init();
    }
    void TearDown() override {
        // The registered functions hold this fixture's address, so they must leave the registry
        // before the fixture is destroyed.
        registry.removeClass(kCryptoUtil);
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
        engine::AutoreleasePool::getCurrent().drain();
    }

    JavaClassRegistry& registry = JavaClassRegistry::getInstance();
    JavaValue::Bytes key;
    JavaValue::Bytes vector;
    int nextVector = 0x40;
    bool shortVector = false;
    bool failCipher = false;
};

TEST_F(TCryptoUtilsQuickTest, TheTextIsTheVectorThenTheCiphertextInBase64) {
    // The length is given because of the zero byte in the middle, which has to survive the round
    // trip.
    const std::string plain("one\0two", 7);
    const std::string text = TCryptoUtils::aesQuickEncrypt(plain.data(), 7, "password");
    ASSERT_FALSE(text.empty());

    char expectedKey[32];
    TCryptoUtils::sha256("password", 8, expectedKey);
    // The key is the raw 32-byte SHA-256 digest of the password, not its hexadecimal text.
    EXPECT_EQ(key, JavaValue::Bytes(expectedKey, expectedKey + 32));
    TBuffer* whole = TCryptoUtils::base64Decode(text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(whole, nullptr);
    // The masking cipher adds no padding, so the 7 bytes stay 7 behind the 16 of the vector.
    ASSERT_EQ(whole->size(), 16u + 7u);
    EXPECT_EQ(static_cast<unsigned char>(whole->getBytesNoCopy()[0]), 0x40);
    EXPECT_EQ(static_cast<unsigned char>(whole->getBytesNoCopy()[15]), 0x4F);
    EXPECT_EQ(whole->getBytesNoCopy()[16], 'o' ^ 0x40);

    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt(text.data(), static_cast<unsigned>(text.size()), "password"),
              plain);
    // Decryption took the vector from the text: a newly generated one would start with 0x41 by
    // now.
    EXPECT_EQ(vector[0], 0x40);

    // A fresh vector every time: the same bytes give another text.
    const std::string again = TCryptoUtils::aesQuickEncrypt(plain.data(), 7, "password");
    EXPECT_NE(again, text);
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt(again.data(), static_cast<unsigned>(again.size()), "password"),
              plain);

    // Empty input still makes a text of at least the vector.
    const std::string empty = TCryptoUtils::aesQuickEncrypt("", 0, "password");
    // 16 bytes take six groups of three, the last one padded, and so 6 * 4 = 24 characters.
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt(empty.data(), static_cast<unsigned>(empty.size()), "password"),
              "");
}

TEST_F(TCryptoUtilsQuickTest, AShortVectorOrAFailedCipherGivesAnEmptyText) {
    shortVector = true;
    testing_support::LogCapture log;
    EXPECT_EQ(TCryptoUtils::aesQuickEncrypt("data", 4, "password"), "");
    EXPECT_TRUE(log.contains("TNativeService: generateRandomIV supplied 15 of 16 bytes"));
    EXPECT_TRUE(key.empty()); // nothing was encrypted
    shortVector = false;

    failCipher = true;
    EXPECT_EQ(TCryptoUtils::aesQuickEncrypt("data", 4, "password"), "");
    // 17 bytes are a vector and one byte of ciphertext, the shortest input that reaches the
    // cipher, so its failure is what gives the empty text.
    const std::string seventeen = TCryptoUtils::base64Encode("0123456789abcdefX", 17);
    EXPECT_EQ(
        TCryptoUtils::aesQuickDecrypt(seventeen.data(), static_cast<unsigned>(seventeen.size()), "password"),
        "");

    // With the class gone there is no vector at all, and encryption again ends in an empty text.
    registry.removeClass(kCryptoUtil);
    vexlo::TNativeService::getInstance()->init();
    char iv[16];
    EXPECT_FALSE(TCryptoUtils::generateRandomIV(iv, 16));
    EXPECT_EQ(TCryptoUtils::aesQuickEncrypt("data", 4, "password"), "");
}

TEST_F(TCryptoUtilsQuickTest, ATextOfSixteenBytesOrLessDecryptsToNothing) {
    // Exactly a vector with no ciphertext behind it.
    const std::string sixteen = TCryptoUtils::base64Encode("0123456789abcdef", 16);
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt(sixteen.data(), static_cast<unsigned>(sixteen.size()), "pw"), "");
    EXPECT_TRUE(vector.empty()); // the cipher was not asked
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt("", 0, "pw"), "");
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt("Q", 1, "pw"), "");
    EXPECT_EQ(TCryptoUtils::aesQuickDecrypt("not base64!", 11, "pw"), "");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("ERROR: You passed an invalid base64 string (too short). You get NULL back."),
              std::string::npos);
}

} // namespace
