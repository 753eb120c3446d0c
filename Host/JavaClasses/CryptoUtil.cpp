/*
 * Provides random bytes and AES-256-CBC through the engine's table of OpenSSL functions and offers
 * them to the Java bridge. Both cipher directions run through runCipher, which checks the lengths,
 * feeds the whole input in one go and returns nothing on any failure. The registered handlers turn
 * that nothing into a null byte array.
 */
#include "Host/JavaClasses/CryptoUtil.h"

#include <climits>
#include <memory>

#include "Engine/Base/Log.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Platform/OpenSSLFunctions.h"

namespace host {

namespace {

// unique_ptr skips the deleter for a null pointer, so the table is used here only after it has
// already supplied a context.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { engine::openssl()->EVP_CIPHER_CTX_free(context); }
};

// The values are passed on as the last argument of EVP_CipherInit_ex, where 1 encrypts and 0
// decrypts, so they must not be renumbered.
enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<CryptoUtil::Bytes> runCipher(Direction direction, const CryptoUtil::Bytes& input,
                                           const CryptoUtil::Bytes& key, const CryptoUtil::Bytes& vector) {
    // OpenSSL gets the key and vector as bare pointers and reads 32 and 16 bytes from them, so the
    // lengths must be checked first. The input limit keeps the casts to int and the sum of written
    // bytes in range.
    if (key.size() != CryptoUtil::kKeyLength || vector.size() != CryptoUtil::kVectorLength ||
        input.size() > static_cast<std::size_t>(INT_MAX - 2 * EVP_MAX_BLOCK_LENGTH)) {
        return std::nullopt;
    }
    const engine::OpenSSLFunctions* crypto = engine::openssl();
    if (!crypto) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(crypto->EVP_CIPHER_CTX_new());
    if (!context || crypto->EVP_CipherInit_ex(context.get(), crypto->EVP_aes_256_cbc(), nullptr, key.data(),
                                              vector.data(), static_cast<int>(direction)) != 1) {
        return std::nullopt;
    }
    // Padding can make the output up to one block longer than the input: 16 bytes encrypt to 32.
    CryptoUtil::Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    if (crypto->EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                 static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    // Encrypting, this writes the padded last block; decrypting, it checks and removes the
    // padding, and fails if that is wrong. It must write behind what the update wrote.
    if (crypto->EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    // Cuts off the spare room. Encrypting 20 bytes, the update writes 16 and the final step 16, so
    // 32 remain.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

// A null array, not an empty one, marks failure, since decrypting can rightly give zero bytes.
engine::JavaValue bytesOrNull(std::optional<CryptoUtil::Bytes> bytes) {
    return bytes ? engine::JavaValue::ofByteArray(std::move(*bytes))
                 : engine::JavaValue::nullOf(engine::JavaKind::ByteArray);
}

} // namespace

std::optional<CryptoUtil::Bytes> CryptoUtil::generateRandomIV(int length) {
    if (length < 0 || length > kMaxRandomLength) {
        engine::log("CryptoUtil: refusing %d random bytes", length);
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(length));
    // A length of 0 succeeds with an empty array and does not need the library at all.
    const engine::OpenSSLFunctions* crypto = length > 0 ? engine::openssl() : nullptr;
    if (length > 0 && (!crypto || crypto->RAND_bytes(bytes.data(), length) != 1)) {
        engine::log("CryptoUtil: the random source failed");
        return std::nullopt;
    }
    return bytes;
}

std::optional<CryptoUtil::Bytes> CryptoUtil::aesEncrypt(const Bytes& data, const Bytes& key,
                                                        const Bytes& vector) {
    return runCipher(Direction::Encrypt, data, key, vector);
}

std::optional<CryptoUtil::Bytes> CryptoUtil::aesDecrypt(const Bytes& cipherText, const Bytes& key,
                                                        const Bytes& vector) {
    return runCipher(Direction::Decrypt, cipherText, key, vector);
}

void CryptoUtil::registerClass() {
    using engine::JavaValues;
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(kClassPath, "generateRandomIV", "(I)[B", [](JavaValues& arguments) {
        return bytesOrNull(generateRandomIV(arguments[0].asInt()));
    });
    // A null argument would be a Java NullPointerException; here it is simply no result.
    auto cipher = [](auto operation) {
        // One wrapper serves both directions because their signatures match. The operation is
        // captured by copy, as the handler outlives registerClass.
        return [operation](JavaValues& arguments) {
            const Bytes* data = arguments[0].asByteArray();
            const Bytes* key = arguments[1].asByteArray();
            const Bytes* vector = arguments[2].asByteArray();
            if (!data || !key || !vector) {
                return bytesOrNull(std::nullopt);
            }
            return bytesOrNull(operation(*data, *key, *vector));
        };
    };
    registry.registerStaticMethod(kClassPath, "aesEncrypt", "([B[B[B)[B", cipher(&aesEncrypt));
    registry.registerStaticMethod(kClassPath, "aesDecrypt", "([B[B[B)[B", cipher(&aesDecrypt));
}

} // namespace host
