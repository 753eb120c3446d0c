/*
 * Registers three functions with the Java class registry under one class path, so a lookup there
 * runs these lambdas. One makes vectors from a counter, one puts a key tag before the data and
 * mixes the data, and one checks that tag and undoes the mixing. Two of the lambdas hold a pointer
 * to the object, so the destructor removes the class before its counters go.
 */
#include "Support/FakeCryptoUtil.h"

#include "Engine/Platform/Bridge/JavaClassRegistry.h"

#include <algorithm>
#include <cstddef>

namespace testing_support {

namespace {

using engine::JavaKind;
using engine::JavaValue;
using engine::JavaValues;

constexpr const char* kClassPath = "com/quillkit/util/CryptoUtil";
constexpr std::size_t kTagLength = 4;

// Null pointers are tested before the sizes are read. The sizes match the modulo steps in mix,
// which would read past a shorter key or vector.
bool usable(const JavaValue::Bytes* key, const JavaValue::Bytes* vector) {
    return key && vector && key->size() == 32 && vector->size() == 16;
}

// XOR undoes itself, so encryption and decryption share this. The index counts from the start of
// the buffer, tag included, so both must pass the same `from` with the tag still in place: byte 36
// takes key byte 4 and vector byte 4 in either direction.
void mix(JavaValue::Bytes& bytes, std::size_t from, const JavaValue::Bytes& key,
         const JavaValue::Bytes& vector) {
    for (std::size_t index = from; index < bytes.size(); ++index) {
        bytes[index] ^= static_cast<std::uint8_t>(key[index % 32] ^ vector[index % 16]);
    }
}

} // namespace

FakeCryptoUtil::FakeCryptoUtil() {
    engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
    registry.registerStaticMethod(kClassPath, "generateRandomIV", "(I)[B", [this](JavaValues& arguments) {
        JavaValue::Bytes vector(static_cast<std::size_t>(arguments[0].asInt()));
        for (std::size_t index = 0; index < vector.size(); ++index) {
            // The first vector runs 0, 1, 2 and so on; the second starts at 31, so successive
            // vectors differ yet repeat from run to run.
            vector[index] = static_cast<std::uint8_t>(_nextVector * 31 + index);
        }
        ++_nextVector;
        return JavaValue::ofByteArray(vector);
    });
    // The output is the key's first bytes, then the data mixed with the key and the vector.
    registry.registerStaticMethod(kClassPath, "aesEncrypt", "([B[B[B)[B", [this](JavaValues& arguments) {
        const JavaValue::Bytes* data = arguments[0].asByteArray();
        const JavaValue::Bytes* key = arguments[1].asByteArray();
        const JavaValue::Bytes* vector = arguments[2].asByteArray();
        if (!data || !usable(key, vector)) {
            return JavaValue::nullOf(JavaKind::ByteArray);
        }
        // Counted after the checks, so refused calls leave encryptions() unchanged.
        ++_encryptions;
        JavaValue::Bytes output(key->begin(), key->begin() + kTagLength);
        output.insert(output.end(), data->begin(), data->end());
        mix(output, kTagLength, *key, *vector);
        return JavaValue::ofByteArray(output);
    });
    registry.registerStaticMethod(kClassPath, "aesDecrypt", "([B[B[B)[B", [](JavaValues& arguments) {
        const JavaValue::Bytes* data = arguments[0].asByteArray();
        const JavaValue::Bytes* key = arguments[1].asByteArray();
        const JavaValue::Bytes* vector = arguments[2].asByteArray();
        // The length test must come before the comparison, which reads four bytes of the data. A
        // bare tag passes and gives an empty array, not null.
        if (!data || !usable(key, vector) || data->size() < kTagLength ||
            !std::equal(key->begin(), key->begin() + kTagLength, data->begin())) {
            return JavaValue::nullOf(JavaKind::ByteArray);
        }
        JavaValue::Bytes output(*data);
        mix(output, kTagLength, *key, *vector);
        return JavaValue::ofByteArray(JavaValue::Bytes(output.begin() + kTagLength, output.end()));
    });
}

FakeCryptoUtil::~FakeCryptoUtil() {
    engine::JavaClassRegistry::getInstance().removeClass(kClassPath);
}

} // namespace testing_support
