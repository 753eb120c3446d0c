/*
 * Compares Digest with published answers for five algorithms and checks how it treats null
 * pointers. The hexadecimal form, the returned bytes and the form that writes into a caller's
 * buffer are each covered.
 */
#include "Engine/Platform/Digest.h"

#include <gtest/gtest.h>

namespace {

using Algorithm = engine::Digest::Algorithm;

TEST(DigestTest, KnownAnswers) {
    struct Case {
        Algorithm algorithm;
        const char* input;
        const char* hex;
    };
    const Case cases[] = {
        {Algorithm::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {Algorithm::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {Algorithm::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {Algorithm::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {Algorithm::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {Algorithm::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {Algorithm::Sha384, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {Algorithm::Sha512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
         "454d4423643ce80e2a9ac94fa54ca49f"},
    };
    for (const Case& item : cases) {
        // The length leaves out the terminating zero, which would otherwise be hashed too and
        // change every digest.
        const std::size_t length = std::char_traits<char>::length(item.input);
        EXPECT_EQ(engine::Digest::hexDigest(item.algorithm, item.input, length), item.hex) << item.input;
        // The number of raw bytes must agree with getLength, which callers can use to size a
        // buffer.
        EXPECT_EQ(engine::Digest::compute(item.algorithm, item.input, length).size(),
                  engine::Digest::getLength(item.algorithm));
    }
}

TEST(DigestTest, RefusesAMissingInputOrOutput) {
    unsigned char digest[engine::Digest::kMaxLength];
    // A null input is refused only with a length above zero. With length 0 it stands for the empty
    // message, which has a digest.
    EXPECT_FALSE(engine::Digest::compute(Algorithm::Sha256, nullptr, 3, digest));
    EXPECT_FALSE(engine::Digest::compute(Algorithm::Sha256, "abc", 3, nullptr));
    EXPECT_TRUE(engine::Digest::compute(Algorithm::Sha256, nullptr, 0, digest));
    // An empty string can signal failure without ambiguity, since even an empty input gives 32
    // hexadecimal digits for MD5.
    EXPECT_EQ(engine::Digest::hexDigest(Algorithm::Md5, nullptr, 1), "");
}

} // namespace
