#pragma once

#include <array>
#include <cstdint>

namespace vexlo::hashing {

constexpr bool isPrime(std::uint32_t number) {
    if (number < 2) {
        return false;
    }
    for (std::uint32_t divisor = 2; divisor <= number / divisor; ++divisor) {
        if (number % divisor == 0) {
            return false;
        }
    }
    return true;
}

// The dictionaries' tables grow by doubling; a key's bucket (or first slot) is its hash modulo the largest
// prime not above the table's power of two, which leaves a few buckets of the top unused. Modulo a prime, a
// run of keys with any stride the prime does not divide meets no collision until the run outgrows the
// buckets, and keys that differ only in their high bits (multiples of a power of two) spread as well as any.
// The remainder comes from two multiplications by a precomputed reciprocal (Lemire's "faster remainder")
// instead of a division.
struct BucketModulus {
    std::uint32_t prime = 1;
    std::uint64_t reciprocal = 0; // 2^64 / prime, rounded up; zero (2^64 wrapped) for one
};

constexpr BucketModulus bucketModulus(unsigned log2BucketCount) {
    if (log2BucketCount == 0) {
        return {};
    }
    auto prime = static_cast<std::uint32_t>(std::uint64_t{1} << log2BucketCount);
    while (!isPrime(prime)) {
        --prime;
    }
    return {prime, ~std::uint64_t{0} / prime + 1};
}

constexpr auto bucketModuli = [] {
    std::array<BucketModulus, 32> moduli{};
    for (unsigned log2 = 0; log2 < moduli.size(); ++log2) {
        moduli[log2] = bucketModulus(log2);
    }
    return moduli;
}();

constexpr unsigned bucketOf(unsigned hash, const BucketModulus& modulus) {
    const std::uint64_t fraction = modulus.reciprocal * hash;
    return static_cast<unsigned>((static_cast<unsigned __int128>(fraction) * modulus.prime) >> 64);
}

// The primes and the reciprocal remainder, checked where a wrong one would lose entries silently.
static_assert(bucketModuli[3].prime == 7 && bucketModuli[17].prime == 131071 &&
              bucketModuli[20].prime == 1048573 && bucketModuli[31].prime == 2147483647U);
static_assert(bucketOf(0, bucketModuli[3]) == 0 && bucketOf(13, bucketModuli[3]) == 6 &&
              bucketOf(0xffffffffU, bucketModuli[20]) == 0xffffffffU % 1048573 &&
              bucketOf(0xfffffffeU, bucketModuli[31]) == 0xfffffffeU % 2147483647U &&
              bucketOf(123456789, bucketModuli[1]) == 1 && bucketOf(123456789, bucketModuli[0]) == 0);

} // namespace vexlo::hashing
