#pragma once

// The OpenSSL entry points the engine and the host use, from libcrypto loaded on first use rather than
// with the program: nothing up to the first frame needs it. Only engine and host code includes this header.

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {

#define ENGINE_OPENSSL_FUNCTIONS(X)                                                                          \
    X(EVP_CIPHER_CTX_free)                                                                                   \
    X(EVP_CIPHER_CTX_new)                                                                                    \
    X(EVP_CipherFinal_ex)                                                                                    \
    X(EVP_CipherInit_ex)                                                                                     \
    X(EVP_CipherUpdate)                                                                                      \
    X(EVP_DigestFinal_ex)                                                                                    \
    X(EVP_DigestInit_ex)                                                                                     \
    X(EVP_DigestUpdate)                                                                                      \
    X(EVP_MD_CTX_free)                                                                                       \
    X(EVP_MD_CTX_new)                                                                                        \
    X(EVP_aes_256_cbc)                                                                                       \
    X(EVP_md5)                                                                                               \
    X(EVP_sha1)                                                                                              \
    X(EVP_sha256)                                                                                            \
    X(EVP_sha384)                                                                                            \
    X(EVP_sha512)                                                                                            \
    X(RAND_bytes)

struct OpenSSLFunctions {
#define ENGINE_OPENSSL_DECLARE(name) decltype(&::name) name = nullptr;
    ENGINE_OPENSSL_FUNCTIONS(ENGINE_OPENSSL_DECLARE)
#undef ENGINE_OPENSSL_DECLARE
};

// The entry points, loaded by the first call of any thread and kept until the process ends; null (with
// one log line) when libcrypto or one of them is missing.
const OpenSSLFunctions* openssl();

} // namespace engine
