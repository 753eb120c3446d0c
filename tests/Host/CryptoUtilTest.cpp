/*
 * Checks AES-256 in CBC mode with padding against a published example, then the refusal of bad
 * input and the random bytes for initialisation vectors. Results come back as optionals: nullopt
 * means refused or failed, while an empty Bytes is a valid result. Encrypting and decrypting are
 * checked as a pair, so the padding added by one must be removed by the other.
 */
#include "Host/CryptoUtil.h"

#include <string>

#include "Host/JavaClasses.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Bytes = host::CryptoUtil::Bytes;
using host::CryptoUtil;

// Reads two digits per byte. A single digit left at the end is dropped, and a pair that does not
// start with a hex digit makes std::stoi throw.
Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(index, 2), nullptr, 16)));
    }
    return bytes;
}

// The CBC-AES256 example of NIST SP 800-38A, F.2.5 and F.2.6.
const Bytes kKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kVector = fromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                             "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kCipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(CryptoUtilTest, MatchesThePublishedVector) {
    std::optional<Bytes> encrypted = CryptoUtil::aesEncrypt(kPlain, kKey, kVector);
    ASSERT_TRUE(encrypted.has_value());
    // Whole blocks get one more block of padding.
    ASSERT_EQ(encrypted->size(), kPlain.size() + 16);
    // In CBC a block depends only on itself and those before it, so the added padding leaves the
    // first 64 bytes equal to the published text.
    EXPECT_EQ(Bytes(encrypted->begin(), encrypted->begin() + 64), kCipher);
    EXPECT_EQ(CryptoUtil::aesDecrypt(*encrypted, kKey, kVector), std::optional<Bytes>(kPlain));
}

TEST(CryptoUtilTest, PaddingFillsTheLastBlock) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u}) {
        Bytes data(length, 0x41);
        std::optional<Bytes> encrypted = CryptoUtil::aesEncrypt(data, kKey, kVector);
        ASSERT_TRUE(encrypted.has_value());
        // There is at least one byte of padding: lengths 0, 1 and 15 give 16 bytes, while 16 and
        // 17 give 32.
        EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(CryptoUtil::aesDecrypt(*encrypted, kKey, kVector), std::optional<Bytes>(data));
    }
}

TEST(CryptoUtilTest, AWrongKeyOrDamagedTextGivesNothing) {
    Bytes encrypted = *CryptoUtil::aesEncrypt(kPlain, kKey, kVector);
    // AES-256 needs a key of 32 bytes and a vector of 16, so 16 and 15 are refused.
    EXPECT_EQ(CryptoUtil::aesEncrypt(kPlain, Bytes(16, 1), kVector), std::nullopt);
    EXPECT_EQ(CryptoUtil::aesEncrypt(kPlain, kKey, Bytes(15, 1)), std::nullopt);
    EXPECT_EQ(CryptoUtil::aesDecrypt(Bytes(encrypted.begin(), encrypted.end() - 1), kKey, kVector),
              std::nullopt);
    // Even empty data encrypts to one block, so an empty text cannot be a result of aesEncrypt.
    EXPECT_EQ(CryptoUtil::aesDecrypt({}, kKey, kVector), std::nullopt);
    Bytes damaged = encrypted;
    damaged.back() ^= 0x01; // breaks the padding of the last block
    EXPECT_EQ(CryptoUtil::aesDecrypt(damaged, kKey, kVector), std::nullopt);
    // A wrong key is caught by the padding check; count how often across many keys it slips through.
    int slipped = 0;
    for (int round = 0; round < 64; ++round) {
        Bytes key = kKey;
        // The mask runs from 1 to 64 and is never 0, so each round has a key that differs from the
        // right one.
        key[0] ^= static_cast<std::uint8_t>(round + 1);
        slipped += CryptoUtil::aesDecrypt(encrypted, key, kVector).has_value() ? 1 : 0;
    }
    // Wrongly decrypted bytes can end in valid padding by chance, hence a bound instead of zero.
    // All inputs are fixed, so the count is the same on each run.
    EXPECT_LE(slipped, 4);
}

TEST(CryptoUtilTest, RandomVectorsAreFreshAndBounded) {
    std::optional<Bytes> first = CryptoUtil::generateRandomIV(16);
    std::optional<Bytes> second = CryptoUtil::generateRandomIV(16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 16u);
    EXPECT_NE(*first, *second);
    // Zero bytes is a valid request with an empty answer, unlike the negative and too large
    // lengths below.
    EXPECT_EQ(CryptoUtil::generateRandomIV(0), std::optional<Bytes>(Bytes{}));
    testing_support::LogCapture log;
    EXPECT_EQ(CryptoUtil::generateRandomIV(-1), std::nullopt);
    EXPECT_EQ(CryptoUtil::generateRandomIV(CryptoUtil::kMaxRandomLength + 1), std::nullopt);
    EXPECT_TRUE(log.contains("CryptoUtil: refusing -1 random bytes"));
    EXPECT_TRUE(log.contains("CryptoUtil: refusing 1048577 random bytes"));
}

} // namespace
