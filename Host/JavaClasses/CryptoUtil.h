#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

// The desktop's com/quillkit/util/CryptoUtil: random vectors and AES-256-CBC with PKCS#7 padding.
class CryptoUtil {
public:
    static constexpr const char* kClassPath = "com/quillkit/util/CryptoUtil";
    static constexpr std::size_t kKeyLength = 32;
    static constexpr std::size_t kVectorLength = 16;
    // Larger random blocks are refused rather than allocated.
    static constexpr int kMaxRandomLength = 1 << 20;

    using Bytes = std::vector<std::uint8_t>;

    static void registerClass();

    // length bytes from the system's cryptographic random source; nothing for a negative or
    // oversized length or when the source fails.
    static std::optional<Bytes> generateRandomIV(int length);
    // Nothing unless the key has 32 bytes and the vector 16.
    static std::optional<Bytes> aesEncrypt(const Bytes& data, const Bytes& key, const Bytes& vector);
    // Nothing also for a ciphertext that is not whole blocks or whose padding is wrong (a damaged
    // text or, nearly always, a wrong key).
    static std::optional<Bytes> aesDecrypt(const Bytes& cipherText, const Bytes& key, const Bytes& vector);
};

} // namespace host
