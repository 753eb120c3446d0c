/*
 * Holds raw bytes in a vector. Block writes end in putBytes, which overwrites, or insertBytes,
 * which shifts the tail and also serves the append functions; both copy their source before
 * changing the vector. Typed values pass through the little-endian helpers, which build and split
 * them by shifting, so the stored form does not depend on the host's byte order. Typed reads
 * advance a read position that writes, insertions and removals leave alone and clear resets.
 */
#include "Quillkit/Base/TBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vexlo {

namespace {

// The buffer's size is an unsigned count; a range that would end beyond it is refused.
bool fitsInSize(std::size_t position, std::size_t length) {
    // Added in std::size_t, so where that has 64 bits the sum of two unsigned values cannot wrap
    // before the comparison.
    return position + length <= std::numeric_limits<unsigned>::max();
}

} // namespace

TBuffer::TBuffer(unsigned capacity) {
    _bytes.reserve(capacity);
}

TBuffer::TBuffer(const char* bytes, unsigned length) {
    _bytes.reserve(length);
    if (bytes) {
        _bytes.assign(bytes, bytes + length);
    }
}

TBuffer::~TBuffer() = default;

TBuffer* TBuffer::create(unsigned capacity) {
    auto* buffer = new TBuffer(capacity);
    buffer->autorelease();
    return buffer;
}

TBuffer* TBuffer::create(const char* bytes, unsigned length) {
    auto* buffer = new TBuffer(bytes, length);
    buffer->autorelease();
    return buffer;
}

TBuffer* TBuffer::clone() const {
    // An empty vector may answer null from data(), which the constructor accepts as an empty
    // buffer.
    return create(_bytes.data(), size());
}

bool TBuffer::equals(const TBuffer* other) const {
    return other && other->_bytes == _bytes;
}

void TBuffer::clear() {
    _bytes.clear();
    _readPosition = 0;
}

void TBuffer::resize(unsigned size) {
    // Added bytes are zero. Shrinking does not move the read position, which may then lie past the
    // end; typed reads fail until enough bytes are there again.
    _bytes.resize(size, 0);
}

unsigned TBuffer::size() const {
    return static_cast<unsigned>(_bytes.size());
}

void TBuffer::getBytes(char* destination, unsigned length) const {
    std::size_t count = std::min<std::size_t>(length, _bytes.size());
    if (destination && count > 0) {
        std::memcpy(destination, _bytes.data(), count);
    }
}

char* TBuffer::getBytesNoCopy() {
    return _bytes.data();
}

void TBuffer::putBytes(const char* bytes, unsigned length, unsigned position) {
    if (!bytes || length == 0 || !fitsInSize(position, length)) {
        return;
    }
    // Copied first: the bytes may lie inside this buffer, which the growth can move.
    std::vector<char> copy(bytes, bytes + length);
    // Writing 3 bytes at position 4 of a 5-byte buffer gives an end of 7: the buffer grows by 2
    // and one old byte is overwritten.
    std::size_t end = std::size_t{position} + length;
    if (end > _bytes.size()) {
        _bytes.resize(end, 0);
    }
    std::copy(copy.begin(), copy.end(), _bytes.begin() + static_cast<std::ptrdiff_t>(position));
}

void TBuffer::put(const TBuffer* other, unsigned position) {
    if (other) {
        putBytes(other->_bytes.data(), other->size(), position);
    }
}

void TBuffer::insertBytes(const char* bytes, unsigned length, unsigned position) {
    // Checks the whole size plus length, not the position, because an insertion makes the buffer
    // longer by the full length.
    if (!bytes || length == 0 || !fitsInSize(_bytes.size(), length)) {
        return;
    }
    std::size_t at = std::min<std::size_t>(position, _bytes.size());
    // Copied first: the bytes may lie inside this buffer.
    std::vector<char> copy(bytes, bytes + length);
    _bytes.insert(_bytes.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
}

void TBuffer::insert(const TBuffer* other, unsigned position) {
    if (other) {
        insertBytes(other->_bytes.data(), other->size(), position);
    }
}

void TBuffer::appendBytes(const char* bytes, unsigned length) {
    insertBytes(bytes, length, size());
}

void TBuffer::append(const TBuffer* other) {
    insert(other, size());
}

void TBuffer::remove(unsigned position, unsigned length) {
    if (position >= _bytes.size()) {
        return;
    }
    // The subtraction cannot wrap, as position is below the size here. Removing 10 bytes from
    // position 3 of 5 takes out 2.
    std::size_t count = std::min<std::size_t>(length, _bytes.size() - position);
    auto first = _bytes.begin() + static_cast<std::ptrdiff_t>(position);
    _bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

void TBuffer::replace(char from, char to, unsigned start, bool firstOnly) {
    const auto target = static_cast<unsigned char>(from);
    // The bytes a b 0 a, with a replaced by x, become x b 0 a: the zero byte ends the scan before
    // the second a.
    for (std::size_t index = start; index < _bytes.size(); ++index) {
        const auto byte = static_cast<unsigned char>(_bytes[index]);
        if (byte == target) {
            _bytes[index] = to;
            if (firstOnly) {
                return;
            }
        } else if (byte == 0 && target != 0) {
            return;
        }
    }
}

// The width must not exceed 8, the size of the local array.
void TBuffer::appendLittleEndian(std::uint64_t bits, unsigned width) {
    char bytes[sizeof(std::uint64_t)];
    for (unsigned index = 0; index < width; ++index) {
        // Lowest byte first: 0x01020304 with width 4 is stored as 04 03 02 01.
        bytes[index] = static_cast<char>((bits >> (8 * index)) & 0xFF);
    }
    appendBytes(bytes, width);
}

bool TBuffer::readLittleEndian(unsigned width, std::uint64_t& bits) {
    // Checked before anything is changed, so a failed read leaves both bits and the read position
    // as they were.
    if (std::size_t{_readPosition} + width > _bytes.size()) {
        return false;
    }
    bits = 0;
    for (unsigned index = 0; index < width; ++index) {
        // Goes through unsigned char because a negative char would be sign-extended and set all
        // the higher bits.
        bits |= std::uint64_t{static_cast<unsigned char>(_bytes[_readPosition + index])} << (8 * index);
    }
    _readPosition += width;
    return true;
}

} // namespace vexlo
