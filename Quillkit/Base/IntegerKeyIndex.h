#pragma once

#include "Quillkit/Base/BucketModulus.h"

#include <cstdint>
#include <vector>

namespace engine {
class Ref;
}

namespace vexlo {

class DictElement;

// Finds the entries of an integer-keyed dictionary by their key: an open-addressed table of eight-byte
// slots, each a key and the number of its record; the records (the value and the entry) lie side by side
// in the order they were taken. A lookup reads a slot and a record, never the entry itself: about 30 bytes
// a key against the 40 of a chained node and its bucket.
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
    IntegerKeyIndex();
    ~IntegerKeyIndex();

    IntegerKeyIndex(const IntegerKeyIndex&) = delete;
    IntegerKeyIndex& operator=(const IntegerKeyIndex&) = delete;

    unsigned count() const { return _count; }

    // The value of the newest entry with this key, or null. Inline: it is the whole of a lookup.
    engine::Ref* valueOf(int key) const {
        const unsigned slot = slotOf(key);
        return slot == notFound ? nullptr : _records[_slots[slot].record - firstRecord].value;
    }
    // The newest entry with this key, or null.
    DictElement* elementOf(int key) const;

    // The entry must not be in the index yet; its value must stay the same while it is.
    void add(int key, DictElement* element, engine::Ref* value);
    // Nothing when the entry is not in the index under this key.
    void remove(int key, const DictElement* element);
    // Fetches the key's first slot ahead of a removal or a lookup that will need it.
    void prefetch(int key) const { __builtin_prefetch(&_slots[homeOf(key)], 1); }

private:
    struct Slot {
        int key;
        unsigned record; // freeSlot, removedSlot, or the record's number plus firstRecord
    };
    static constexpr unsigned freeSlot = 0;
    static constexpr unsigned removedSlot = 1; // a slot given back, which probes pass over
    static constexpr unsigned firstRecord = 2;
    static constexpr unsigned notFound = ~0U;

    struct Record {
        engine::Ref* value;
        DictElement* element; // null for a record given back
    };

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
        unsigned slot = homeOf(key);
        if (_slots[slot].record >= firstRecord && _slots[slot].key == key) {
            return slot;
        }
        return _slots[slot].record == freeSlot ? notFound : probeOn(key);
    }
    // The rest of slotOf, past the first slot.
    unsigned probeOn(int key) const;
    void insert(int key, unsigned record);
    void rebuild(unsigned log2SlotCount);
    unsigned takeRecord(DictElement* element, engine::Ref* value);

    std::vector<Slot> _slots; // as many as the prime
    hashing::BucketModulus _modulus;
    unsigned _log2SlotCount;
    unsigned _count = 0;
    unsigned _removedSlots = 0;
    bool _mayHoldDuplicates = false;
    std::vector<Record> _records;
    std::vector<unsigned> _freeRecords; // numbers of records given back, for reuse
};

} // namespace vexlo
