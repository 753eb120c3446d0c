#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The message digests of the engine's digest kit.
class Digest {
public:
    enum class Algorithm { Md5, Sha1, Sha256, Sha384, Sha512 };

    static constexpr std::size_t kMaxLength = 64;

    // 16, 20, 32, 48 or 64 bytes.
    static std::size_t getLength(Algorithm algorithm);

    // Writes getLength(algorithm) bytes to digest; false when the digest could not be computed.
    static bool compute(Algorithm algorithm, const void* data, std::size_t length, unsigned char* digest);
    // The digest bytes; empty on failure.
    static std::vector<unsigned char> compute(Algorithm algorithm, const void* data, std::size_t length);
    // The digest as lower-case hexadecimal text; empty on failure.
    static std::string hexDigest(Algorithm algorithm, const void* data, std::size_t length);
};

} // namespace engine
