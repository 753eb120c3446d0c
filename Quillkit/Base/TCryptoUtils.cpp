#include "Quillkit/Base/TCryptoUtils.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "Engine/Platform/Digest.h"
#include "Quillkit/Base/Base64.h"
#include "Quillkit/Base/TBuffer.h"
#include "Quillkit/Base/TDataUtils.h"
#include "Quillkit/Base/TNativeService.h"

namespace vexlo {

namespace {

using engine::Digest;

constexpr unsigned kVectorLength = 16;
constexpr unsigned kKeyLength = 32;

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

bool digestInto(Digest::Algorithm algorithm, const char* data, unsigned length, char* digest) {
    return Digest::compute(algorithm, data, length, reinterpret_cast<unsigned char*>(digest));
}

std::string digestHex(Digest::Algorithm algorithm, const char* data, unsigned length) {
    unsigned char digest[Digest::kMaxLength];
    if (!Digest::compute(algorithm, data, length, digest)) {
        return {};
    }
    return TDataUtils::binToHex(digest, Digest::getLength(algorithm));
}

} // namespace

bool TCryptoUtils::md5(const char* data, unsigned length, char* digest) {
    return digestInto(Digest::Algorithm::Md5, data, length, digest);
}

bool TCryptoUtils::sha1(const char* data, unsigned length, char* digest) {
    return digestInto(Digest::Algorithm::Sha1, data, length, digest);
}

bool TCryptoUtils::sha256(const char* data, unsigned length, char* digest) {
    return digestInto(Digest::Algorithm::Sha256, data, length, digest);
}

std::string TCryptoUtils::md5Hex(const char* data, unsigned length) {
    return digestHex(Digest::Algorithm::Md5, data, length);
}

std::string TCryptoUtils::sha1Hex(const char* data, unsigned length) {
    return digestHex(Digest::Algorithm::Sha1, data, length);
}

std::string TCryptoUtils::sha256Hex(const char* data, unsigned length) {
    return digestHex(Digest::Algorithm::Sha256, data, length);
}

std::string TCryptoUtils::base64Encode(const char* data, unsigned length) {
    if (length == 0 || length > static_cast<unsigned>(INT_MAX)) {
        return {};
    }
    if (!data) {
        return {};
    }
    // Straight into the result: the codec's own allocation would be one more copy of the whole text.
    std::string text((static_cast<std::size_t>(length) + 2) / 3 * 4, '\0');
    text.resize(base64EncodeInto(data, length, text.data()));
    return text;
}

std::string TCryptoUtils::base64Encode(TBuffer* buffer) {
    if (!buffer) {
        return {};
    }
    return base64Encode(buffer->getBytesNoCopy(), buffer->size());
}

TBuffer* TCryptoUtils::base64Decode(const char* text, unsigned length) {
    int decodedLength = 0;
    const int textLength = length > static_cast<unsigned>(INT_MAX) ? -1 : static_cast<int>(length);
    std::unique_ptr<unsigned char, FreeDeleter> bytes(unbase64(text, textLength, &decodedLength));
    if (!bytes || decodedLength <= 0) {
        return nullptr;
    }
    return TBuffer::create(reinterpret_cast<const char*>(bytes.get()), static_cast<unsigned>(decodedLength));
}

TBuffer* TCryptoUtils::base64Decode(TBuffer* buffer) {
    if (!buffer) {
        return nullptr;
    }
    return base64Decode(buffer->getBytesNoCopy(), buffer->size());
}

bool TCryptoUtils::generateRandomIV(char* iv, unsigned length) {
    return TNativeService::getInstance()->generateRandomIV(iv, length);
}

TBuffer* TCryptoUtils::aesEncrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                  const char* iv) {
    return TNativeService::getInstance()->aesEncrypt(data, length, key, keyLength, iv);
}

TBuffer* TCryptoUtils::aesDecrypt(const char* data, unsigned length, const char* key, unsigned keyLength,
                                  const char* iv) {
    return TNativeService::getInstance()->aesDecrypt(data, length, key, keyLength, iv);
}

std::string TCryptoUtils::aesQuickEncrypt(const char* data, unsigned length, const std::string& password) {
    char key[kKeyLength];
    if (!sha256(password.data(), static_cast<unsigned>(password.size()), key)) {
        return {};
    }
    char vector[kVectorLength];
    if (!generateRandomIV(vector, kVectorLength)) {
        return {};
    }
    TBuffer* cipherText = aesEncrypt(data, length, key, kKeyLength, vector);
    if (!cipherText) {
        return {};
    }
    auto* whole = TBuffer::create(vector, kVectorLength);
    whole->append(cipherText);
    return base64Encode(whole);
}

std::string TCryptoUtils::aesQuickDecrypt(const char* text, unsigned length, const std::string& password) {
    char key[kKeyLength];
    if (!sha256(password.data(), static_cast<unsigned>(password.size()), key)) {
        return {};
    }
    TBuffer* whole = base64Decode(text, length);
    if (!whole || whole->size() <= kVectorLength) {
        return {};
    }
    const char* bytes = whole->getBytesNoCopy();
    TBuffer* plain = aesDecrypt(bytes + kVectorLength, whole->size() - kVectorLength, key, kKeyLength, bytes);
    if (!plain) {
        return {};
    }
    return std::string(plain->getBytesNoCopy(), plain->size());
}

} // namespace vexlo
