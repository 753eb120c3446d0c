#pragma once

#include <string>

namespace vexlo {

class TBuffer;

// Digests, Base64 and AES for the framework. The password-encrypted text made by aesQuickEncrypt is
// the Base64 of a fresh 16-byte vector followed by the AES-256-CBC ciphertext (PKCS#7 padding) under
// the SHA-256 of the password.
class TCryptoUtils {
public:
    // The digest bytes (16, 20 and 32) written to digest; true.
    static bool md5(const char* data, unsigned length, char* digest);
    static bool sha1(const char* data, unsigned length, char* digest);
    static bool sha256(const char* data, unsigned length, char* digest);
    // Upper-case hexadecimal digests; empty when the digest fails.
    static std::string md5Hex(const char* data, unsigned length);
    static std::string sha1Hex(const char* data, unsigned length);
    static std::string sha256Hex(const char* data, unsigned length);

    // Empty for no bytes or a null buffer.
    static std::string base64Encode(const char* data, unsigned length);
    static std::string base64Encode(TBuffer* buffer);
    // Autoreleased; null when the text is not well-formed Base64 or decodes to nothing.
    static TBuffer* base64Decode(const char* text, unsigned length);
    static TBuffer* base64Decode(TBuffer* buffer);

    // True when the Java side supplied all length random bytes.
    static bool generateRandomIV(char* iv, unsigned length);
    // Autoreleased, or null; the vector is 16 bytes.
    static TBuffer* aesEncrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                               const char* iv);
    static TBuffer* aesDecrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                               const char* iv);

    // The password-encrypted text; empty on any failure (no full random vector, no cipher).
    static std::string aesQuickEncrypt(const char* data, unsigned length, const std::string& password);
    // The plain bytes (any values) of such a text; empty on failure. A wrong password is not detected
    // here: it fails or gives other bytes.
    static std::string aesQuickDecrypt(const char* text, unsigned length, const std::string& password);
};

} // namespace vexlo
