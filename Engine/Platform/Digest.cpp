/*
 * Computes message digests with the libcrypto functions that openssl() supplies. The overload that
 * writes to a raw buffer does the work; the vector overload sizes a buffer for it, and hexDigest
 * turns those bytes into text. A failure passes up through them as false, an empty vector and an
 * empty string.
 */
#include "Engine/Platform/Digest.h"

#include "Engine/Platform/OpenSSLFunctions.h"

#include <memory>

namespace engine {

namespace {

// Null also when libcrypto cannot be loaded.
const EVP_MD* messageDigestOf(Digest::Algorithm algorithm) {
    const OpenSSLFunctions* crypto = openssl();
    if (!crypto) {
        return nullptr;
    }
    switch (algorithm) {
    case Digest::Algorithm::Md5:
        return crypto->EVP_md5();
    case Digest::Algorithm::Sha1:
        return crypto->EVP_sha1();
    case Digest::Algorithm::Sha256:
        return crypto->EVP_sha256();
    case Digest::Algorithm::Sha384:
        return crypto->EVP_sha384();
    case Digest::Algorithm::Sha512:
        return crypto->EVP_sha512();
    }
    // Reached only for a value outside the enumeration; compute then returns false.
    return nullptr;
}

struct ContextDeleter {
    // unique_ptr calls this only for a context that is not null, and such a context exists only
    // after openssl() gave a table, so the table is not tested again.
    void operator()(EVP_MD_CTX* context) const { openssl()->EVP_MD_CTX_free(context); }
};

} // namespace

std::size_t Digest::getLength(Algorithm algorithm) {
    switch (algorithm) {
    case Algorithm::Md5:
        return 16;
    case Algorithm::Sha1:
        return 20;
    case Algorithm::Sha256:
        return 32;
    case Algorithm::Sha384:
        return 48;
    case Algorithm::Sha512:
        return 64;
    }
    return 0;
}

bool Digest::compute(Algorithm algorithm, const void* data, std::size_t length, unsigned char* digest) {
    const EVP_MD* messageDigest = messageDigestOf(algorithm);
    // Null data is accepted with length 0, which gives the digest of empty input.
    if (!messageDigest || !digest || (!data && length > 0)) {
        return false;
    }
    const OpenSSLFunctions* crypto = openssl();
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(crypto->EVP_MD_CTX_new());
    if (!context) {
        return false;
    }
    unsigned int written = 0;
    // The steps must run in this order, and the first that fails stops the chain.
    if (crypto->EVP_DigestInit_ex(context.get(), messageDigest, nullptr) != 1 ||
        crypto->EVP_DigestUpdate(context.get(), data, length) != 1 ||
        crypto->EVP_DigestFinal_ex(context.get(), digest, &written) != 1) {
        return false;
    }
    // A count that differs from getLength is a failure, though bytes have then already been
    // written to `digest`.
    return written == getLength(algorithm);
}

std::vector<unsigned char> Digest::compute(Algorithm algorithm, const void* data, std::size_t length) {
    std::vector<unsigned char> digest(getLength(algorithm));
    // An unknown algorithm has length 0 and stops here, before any digest call.
    if (digest.empty() || !compute(algorithm, data, length, digest.data())) {
        return {};
    }
    return digest;
}

std::string Digest::hexDigest(Algorithm algorithm, const void* data, std::size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::vector<unsigned char> digest = compute(algorithm, data, length);
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High half first: the byte 0xa7 gives "a", then "7", so a 32-byte SHA-256 digest becomes
        // 64 characters.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

} // namespace engine
