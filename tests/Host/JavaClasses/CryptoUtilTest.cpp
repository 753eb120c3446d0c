/*
 * Checks AES-256-CBC encryption on two levels. The first tests call CryptoUtil directly with byte
 * vectors and compare the results with a published example, the padding rule and a set of refused
 * inputs. The later ones go through vexlo::TCryptoUtils, whose text is the Base64 form of a
 * 16-byte vector followed by the encrypted blocks, and exchange files with the openssl program, so
 * that an independent implementation confirms both directions. Those need the host classes
 * registered and TNativeService initialised, which their fixture does.
 */
#include "Host/JavaClasses/CryptoUtil.h"

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Base/AutoreleasePool.h"
#include "Host/JavaClasses/JavaClasses.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TCryptoUtils.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TNativeService.h"
#include "Support/LogCapture.h"

// POSIX leaves the declaration of this variable to the program; posix_spawnp needs it to pass the
// environment on.
extern char** environ;

#include <gtest/gtest.h>

namespace {

using Bytes = host::CryptoUtil::Bytes;
using host::CryptoUtil;

// Takes two digits at a time, so "603d" becomes 0x60, 0x3d. The bound is written as index + 1
// because size() - 1 would wrap around for an empty string; an odd last digit is dropped.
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
// 64 bytes, exactly four blocks, so the published result has no padding in it.
const Bytes kPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                             "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kCipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(CryptoUtilTest, MatchesThePublishedVector) {
    std::optional<Bytes> encrypted = CryptoUtil::aesEncrypt(kPlain, kKey, kVector);
    ASSERT_TRUE(encrypted.has_value());
    // Whole blocks get one more block of padding.
    ASSERT_EQ(encrypted->size(), kPlain.size() + 16);
    // In CBC a block depends on itself and the blocks before it, so the padding block at the end
    // leaves the first 64 bytes as published.
    EXPECT_EQ(Bytes(encrypted->begin(), encrypted->begin() + 64), kCipher);
    EXPECT_EQ(CryptoUtil::aesDecrypt(*encrypted, kKey, kVector), std::optional<Bytes>(kPlain));
}

TEST(CryptoUtilTest, PaddingFillsTheLastBlock) {
    // Padding adds 1 to 16 bytes and is never left out: lengths 0 and 15 both encrypt to 16 bytes,
    // 16 and 17 both to 32.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u}) {
        Bytes data(length, 0x41);
        std::optional<Bytes> encrypted = CryptoUtil::aesEncrypt(data, kKey, kVector);
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(CryptoUtil::aesDecrypt(*encrypted, kKey, kVector), std::optional<Bytes>(data));
    }
}

TEST(CryptoUtilTest, AWrongKeyOrDamagedTextGivesNothing) {
    Bytes encrypted = *CryptoUtil::aesEncrypt(kPlain, kKey, kVector);
    // The key must have 32 bytes and the vector 16. A 16-byte key would suit AES-128 but is
    // refused here.
    EXPECT_EQ(CryptoUtil::aesEncrypt(kPlain, Bytes(16, 1), kVector), std::nullopt);
    EXPECT_EQ(CryptoUtil::aesEncrypt(kPlain, kKey, Bytes(15, 1)), std::nullopt);
    // 79 bytes are not a whole number of blocks.
    EXPECT_EQ(CryptoUtil::aesDecrypt(Bytes(encrypted.begin(), encrypted.end() - 1), kKey, kVector),
              std::nullopt);
    // Even empty data encrypts to one block, so empty input cannot be a valid encrypted text.
    EXPECT_EQ(CryptoUtil::aesDecrypt({}, kKey, kVector), std::nullopt);
    Bytes damaged = encrypted;
    damaged.back() ^= 0x01; // breaks the padding of the last block
    EXPECT_EQ(CryptoUtil::aesDecrypt(damaged, kKey, kVector), std::nullopt);
    // A wrong key is caught by the padding check; count how often across many keys it slips through.
    int slipped = 0;
    // A garbled block still ends in valid padding about once in 256 times, since a last byte of 1
    // is enough. For 64 keys that is about 0.25 on average, and the limit of 4 leaves room. All
    // inputs are fixed, so the count is the same on every run.
    for (int round = 0; round < 64; ++round) {
        Bytes key = kKey;
        // round + 1 runs from 1 to 64 and is never 0, so the key always differs from the right
        // one.
        key[0] ^= static_cast<std::uint8_t>(round + 1);
        slipped += CryptoUtil::aesDecrypt(encrypted, key, kVector).has_value() ? 1 : 0;
    }
    EXPECT_LE(slipped, 4);
}

TEST(CryptoUtilTest, RandomVectorsAreFreshAndBounded) {
    std::optional<Bytes> first = CryptoUtil::generateRandomIV(16);
    std::optional<Bytes> second = CryptoUtil::generateRandomIV(16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 16u);
    EXPECT_NE(*first, *second);
    // Zero bytes is a valid request with an empty result, distinct from the nullopt of a refusal.
    EXPECT_EQ(CryptoUtil::generateRandomIV(0), std::optional<Bytes>(Bytes{}));
    testing_support::LogCapture log;
    EXPECT_EQ(CryptoUtil::generateRandomIV(-1), std::nullopt);
    EXPECT_EQ(CryptoUtil::generateRandomIV(CryptoUtil::kMaxRandomLength + 1), std::nullopt);
    EXPECT_TRUE(log.contains("CryptoUtil: refusing -1 random bytes"));
    EXPECT_TRUE(log.contains("CryptoUtil: refusing 1048577 random bytes"));
}

// The password-encrypted text is plain AES-256-CBC: the openssl command line reads and writes it when
// given the SHA-256 of the password as the key and the text's first 16 bytes as the vector.
class PasswordTextTest : public ::testing::Test {
protected:
    // The classes are registered before init, because that is when the framework picks them up.
    void SetUp() override {
        host::registerJavaClasses();
        testing_support::LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("password-text-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        engine::AutoreleasePool::getCurrent().drain();
    }

    // openssl takes a raw key after -K as hex digits, which bypasses its own way of deriving a key
    // from a password. The 32 hash bytes become 64 digits.
    static std::string keyHex(const std::string& password) {
        char key[32];
        vexlo::TCryptoUtils::sha256(password.data(), static_cast<unsigned>(password.size()), key);
        return vexlo::TDataUtils::binToHex(reinterpret_cast<unsigned char*>(key), 32);
    }

    // Runs openssl with the arguments, without a shell; true when it exits with 0.
    static bool runOpenssl(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "openssl");
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // The pointers lead into the strings of arguments, so that vector must not change from
            // here until the program has been started.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        pid_t child = 0;
        // A missing program can show up as an error here or as exit status 127 of the child; both
        // end in false.
        if (posix_spawnp(&child, "openssl", nullptr, nullptr, argv.data(), environ) != 0) {
            return false;
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child) {
            return false;
        }
        // A child killed by a signal has no exit status, so WIFEXITED is asked first.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // openssl opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string readFile(const std::filesystem::path& path) {
        std::ifstream input(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
};

TEST_F(PasswordTextTest, OpensslDecryptsWhatTheFrameworkEncrypts) {
    const std::string password = "s3cr\xC3\xABt password";
    static const char raw[] = "Player=Anna;score=1234\0\xFF tail";
    // The text contains a zero byte, where a plain C string would end. The length therefore comes
    // from the array, less the terminator of the literal.
    const std::string plain(raw, sizeof(raw) - 1);
    const std::string text =
        vexlo::TCryptoUtils::aesQuickEncrypt(plain.data(), static_cast<unsigned>(plain.size()), password);
    ASSERT_FALSE(text.empty());
    vexlo::TBuffer* whole =
        vexlo::TCryptoUtils::base64Decode(text.data(), static_cast<unsigned>(text.size()));
    ASSERT_NE(whole, nullptr);
    ASSERT_GT(whole->size(), 16u);
    const std::string bytes(whole->getBytesNoCopy(), whole->size());
    const std::string vectorHex =
        vexlo::TDataUtils::binToHex(reinterpret_cast<const unsigned char*>(bytes.data()), 16);
    // openssl gets the vector through -iv, so the file must hold only the blocks after it.
    writeFile(folder / "cipher.bin", bytes.substr(16));

    ASSERT_TRUE(runOpenssl({"enc", "-d", "-aes-256-cbc", "-K", keyHex(password), "-iv", vectorHex, "-in",
                            (folder / "cipher.bin").string(), "-out", (folder / "plain.bin").string()}));
    EXPECT_EQ(readFile(folder / "plain.bin"), plain);
}

TEST_F(PasswordTextTest, TheFrameworkDecryptsWhatOpensslEncrypts) {
    const std::string password = "another password";
    const std::string plain = "settings value that spans more than one block of sixteen bytes";
    const unsigned char vector[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                      0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    writeFile(folder / "plain.txt", plain);
    ASSERT_TRUE(runOpenssl({"enc", "-aes-256-cbc", "-K", keyHex(password), "-iv",
                            vexlo::TDataUtils::binToHex(vector, 16), "-in", (folder / "plain.txt").string(),
                            "-out", (folder / "cipher.bin").string()}));
    // Builds by hand the layout the framework expects, vector first. The explicit length of 16
    // matters because the vector begins with a zero byte.
    const std::string whole =
        std::string(reinterpret_cast<const char*>(vector), 16) + readFile(folder / "cipher.bin");
    const std::string text =
        vexlo::TCryptoUtils::base64Encode(whole.data(), static_cast<unsigned>(whole.size()));
    EXPECT_EQ(vexlo::TCryptoUtils::aesQuickDecrypt(text.data(), static_cast<unsigned>(text.size()), password),
              plain);
    // The wrong password fails (or, rarely, gives other bytes); it never gives the plain text.
    EXPECT_NE(vexlo::TCryptoUtils::aesQuickDecrypt(text.data(), static_cast<unsigned>(text.size()), "wrong"),
              plain);
}

TEST_F(PasswordTextTest, EncryptingTwiceGivesTwoTextsThatBothDecrypt) {
    // Each call draws a new vector and stores it in the text, so equal input gives different texts
    // that still decrypt.
    const std::string first = vexlo::TCryptoUtils::aesQuickEncrypt("42", 2, "pw");
    const std::string second = vexlo::TCryptoUtils::aesQuickEncrypt("42", 2, "pw");
    EXPECT_NE(first, second);
    EXPECT_EQ(vexlo::TCryptoUtils::aesQuickDecrypt(first.data(), static_cast<unsigned>(first.size()), "pw"),
              "42");
    EXPECT_EQ(vexlo::TCryptoUtils::aesQuickDecrypt(second.data(), static_cast<unsigned>(second.size()), "pw"),
              "42");
    const std::string empty = vexlo::TCryptoUtils::aesQuickEncrypt("", 0, "pw");
    // 32 bytes in Base64 take 11 groups of 4 characters, the last one padded: 44.
    EXPECT_EQ(empty.size(), 44u); // 16 bytes of vector and one block of padding
}

} // namespace
