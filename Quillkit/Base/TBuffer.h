#pragma once

#include "Engine/Base/Ref.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace vexlo {

// The value types a TBuffer appends and reads: stored as their raw little-endian bytes, with no header,
// length prefix or padding.
template <typename T>
concept TBufferValue = std::same_as<T, unsigned char> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, double>;

// A growable block of bytes with a read position for typed reads. Positions count bytes from the start;
// only the typed reads move the read position.
class TBuffer : public engine::Ref {
public:
    explicit TBuffer(unsigned capacity = 0);
    // Copies length bytes when bytes is not null; otherwise the buffer is empty with that much room.
    TBuffer(const char* bytes, unsigned length);
    ~TBuffer() override;

    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;

    static TBuffer* create(unsigned capacity);
    static TBuffer* create(const char* bytes, unsigned length);

    // Autoreleased copy of the bytes, read position 0.
    TBuffer* clone() const;
    bool equals(const TBuffer* other) const;

    void clear();
    void resize(unsigned size);
    unsigned size() const;
    // Copies the first min(length, size()) bytes from the start of the buffer.
    void getBytes(char* destination, unsigned length) const;
    // Valid until the buffer next changes size.
    char* getBytesNoCopy();
    unsigned getReadPosition() const { return _readPosition; }

    // Overwrites from position, first growing the buffer with zero bytes when the range runs past the end.
    void putBytes(const char* bytes, unsigned length, unsigned position);
    void put(const TBuffer* other, unsigned position);
    // Inserts before position; a position past the end inserts at the end.
    void insertBytes(const char* bytes, unsigned length, unsigned position);
    void insert(const TBuffer* other, unsigned position);
    void appendBytes(const char* bytes, unsigned length);
    void append(const TBuffer* other);
    // Removes up to length bytes from position; a range past the end is cut at the end.
    void remove(unsigned position, unsigned length);
    // Replaces every byte equal to from (compared as unsigned bytes) by to, scanning from start to the end;
    // firstOnly stops after the first replacement, and a non-zero from also stops at the first zero byte.
    void replace(char from, char to, unsigned start, bool firstOnly);

    template <TBufferValue T>
    void append(T value);
    // Reads the value at the read position and moves past it; 0 and no move when too few bytes remain.
    template <TBufferValue T>
    T get();
    // The byte at index, or 0 when index is not less than size().
    template <std::same_as<unsigned char> T>
    T get(unsigned index) const;

private:
    void appendLittleEndian(std::uint64_t bits, unsigned width);
    bool readLittleEndian(unsigned width, std::uint64_t& bits);

    std::vector<char> _bytes;
    unsigned _readPosition = 0;
};

namespace tbuffer_detail {

template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;

} // namespace tbuffer_detail

template <TBufferValue T>
void TBuffer::append(T value) {
    appendLittleEndian(std::bit_cast<tbuffer_detail::BitsOf<T>>(value), sizeof(T));
}

template <TBufferValue T>
T TBuffer::get() {
    std::uint64_t bits = 0;
    if (!readLittleEndian(sizeof(T), bits)) {
        return T{};
    }
    return std::bit_cast<T>(static_cast<tbuffer_detail::BitsOf<T>>(bits));
}

template <std::same_as<unsigned char> T>
T TBuffer::get(unsigned index) const {
    return index < _bytes.size() ? static_cast<unsigned char>(_bytes[index]) : 0;
}

} // namespace vexlo
