#pragma once

#include "Quillkit/Base/BucketModulus.h"
#include "Quillkit/Base/TDictionary.h"

#include <cstdint>
#include <vector>

namespace vexlo {

// The entries of an integer-keyed dictionary, and how they are found by key.
//
// The entries are numbered and kept in chunks (doubling in size up to a limit), so that an entry never
// moves and its number gives its place; their values are kept again side by side, by number. The index is an
// open-addressed table of eight-byte slots, each a key and its entry's number: a lookup reads a slot and
// a value, never the entry, about 25 bytes a key against the 40 of a chained node and its bucket, with
// one dependent read fewer.
//
// A key's first slot is the key modulo a prime, as the standard library places integers, so that keys
// stored and looked up in order (or with any stride) read the slots in order too, and meet no collision
// until they outnumber the slots. A probe goes on through the next slots, mostly on the same cache line,
// and after those by a step that the key's bits pick (double hashing): a dense run of keys then cannot
// make a probe walk the whole run, as it would with steps of one.
//
// When several entries hold one key (appended without looking), the newest is met first, and the next
// newest once it goes. Owned by the dictionary; main thread only.
class IntegerKeyIndex {
public:
    // An entry and its links in insertion order, which the dictionary keeps as uthash keeps a string
    // table's: void pointers to the entries themselves.
    struct Entry {
        Entry(int key, engine::Ref* object) : element(key, object) {}

        DictElement element;
        void* previous = nullptr;
        void* next = nullptr;
    };

    IntegerKeyIndex();
    ~IntegerKeyIndex();

    IntegerKeyIndex(const IntegerKeyIndex&) = delete;
    IntegerKeyIndex& operator=(const IntegerKeyIndex&) = delete;

    unsigned count() const { return _count; }

    // The value of the newest entry with this key, or null. Inline: it is the whole of a lookup.
    engine::Ref* valueOf(int key) const {
        const unsigned slot = slotOf(key);
        return slot == notFound ? nullptr : _values[_slots[slot].entry - firstEntry];
    }
    // The newest entry with this key, or null.
    Entry* entryOf(int key) const;

    // A new entry, not yet linked in order.
    Entry* add(int key, engine::Ref* object);
    // Destroys the entry, which must be one of these; the value is left as it is.
    void remove(Entry* entry);
    // Fetches the key's first slot ahead of a removal or a lookup that will need it.
    void prefetch(int key) const { __builtin_prefetch(&_slots[homeOf(key)], 1); }

private:
    struct Slot {
        int key;
        unsigned entry; // freeSlot, removedSlot, or the entry's number plus firstEntry
    };
    static constexpr unsigned freeSlot = 0;
    static constexpr unsigned removedSlot = 1; // a slot given back, which probes pass over
    static constexpr unsigned firstEntry = 2;
    static constexpr unsigned notFound = ~0U;

    // The first chunks double from firstChunkSize entries up to largestChunkSize, which every later
    // chunk holds: small enough that the allocator keeps and reuses their memory rather than mapping it
    // afresh. Chunk c < growingChunks holds the numbers from firstChunkSize * (2^c - 1) on.
    static constexpr unsigned firstChunkSize = 8;
    static constexpr unsigned growingChunks = 7;
    static constexpr unsigned largestChunkSize = firstChunkSize << growingChunks; // 1024
    static constexpr unsigned numbersInGrowingChunks = firstChunkSize * ((1U << growingChunks) - 1);
    static unsigned chunkOf(unsigned number) {
        if (number < numbersInGrowingChunks) {
            return 31 - static_cast<unsigned>(__builtin_clz(number / firstChunkSize + 1));
        }
        return growingChunks + (number - numbersInGrowingChunks) / largestChunkSize;
    }
    static unsigned firstNumberOf(unsigned chunk) {
        return chunk < growingChunks ? firstChunkSize * ((1U << chunk) - 1)
                                     : numbersInGrowingChunks + (chunk - growingChunks) * largestChunkSize;
    }
    Entry* entryAt(unsigned number) const {
        const unsigned chunk = chunkOf(number);
        return _chunks[chunk] + (number - firstNumberOf(chunk));
    }

    static unsigned homeOf(int key, const hashing::BucketModulus& modulus) {
        return hashing::bucketOf(static_cast<std::uint32_t>(key), modulus);
    }
    // From 1 to the prime less one, so that a probe visits every slot before it comes back.
    static unsigned stepOf(int key, const hashing::BucketModulus& modulus) {
        const auto mixed = static_cast<std::uint32_t>(
            (std::uint64_t{static_cast<std::uint32_t>(key)} * 0x9e3779b97f4a7c15ULL) >> 32);
        return 1 + static_cast<unsigned>((std::uint64_t{mixed} * (modulus.prime - 1)) >> 32);
    }
    // The slots a key's probe visits, in order; every slot comes before any comes again.
    class Probe {
    public:
        Probe(int key, const hashing::BucketModulus& modulus)
            : _slot(homeOf(key, modulus)), _key(key), _modulus(modulus) {}
        unsigned slot() const { return _slot; }
        void next() {
            if (_neighboursTaken < neighbourSlots) {
                ++_neighboursTaken;
                _slot = _slot + 1 == _modulus.prime ? 0 : _slot + 1;
                return;
            }
            if (_step == 0) {
                _step = stepOf(_key, _modulus);
            }
            _slot += _step;
            _slot = _slot >= _modulus.prime ? _slot - _modulus.prime : _slot;
        }

    private:
        static constexpr unsigned neighbourSlots = 7;
        unsigned _slot;
        int _key;
        unsigned _neighboursTaken = 0;
        unsigned _step = 0;
        const hashing::BucketModulus& _modulus;
    };
    unsigned homeOf(int key) const { return homeOf(key, _modulus); }
    // The slot of the newest entry with this key, or notFound.
    unsigned slotOf(int key) const {
        const unsigned slot = homeOf(key);
        if (_slots[slot].entry >= firstEntry && _slots[slot].key == key) {
            return slot;
        }
        return _slots[slot].entry == freeSlot ? notFound : probeOn(key);
    }
    // The rest of slotOf, past the first slot.
    unsigned probeOn(int key) const;
    void insert(int key, unsigned entry);
    void rebuild(unsigned log2SlotCount);
    unsigned takeNumber();

    std::vector<Slot> _slots; // as many as the prime
    hashing::BucketModulus _modulus;
    unsigned _log2SlotCount;
    unsigned _count = 0;
    unsigned _removedSlots = 0;
    bool _mayHoldDuplicates = false;
    std::vector<Entry*> _chunks;
    std::vector<engine::Ref*> _values;  // by number; null for a number that names no entry now
    std::vector<unsigned> _freeNumbers; // of entries removed, for reuse
};

} // namespace vexlo
