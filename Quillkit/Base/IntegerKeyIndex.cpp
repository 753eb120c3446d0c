#include "Quillkit/Base/IntegerKeyIndex.h"

#include <new>
#include <utility>

namespace vexlo {

namespace {

// Seven slots: most integer-keyed dictionaries hold a handful of entries.
constexpr unsigned initialLog2SlotCount = 3;

} // namespace

IntegerKeyIndex::IntegerKeyIndex()
    : _slots(hashing::bucketModuli[initialLog2SlotCount].prime),
      _modulus(hashing::bucketModuli[initialLog2SlotCount]), _log2SlotCount(initialLog2SlotCount) {}

IntegerKeyIndex::~IntegerKeyIndex() {
    for (unsigned number = 0; number < _values.size(); ++number) {
        if (_values[number]) {
            entryAt(number)->~Entry();
        }
    }
    for (Entry* chunk : _chunks) {
        ::operator delete(static_cast<void*>(chunk));
    }
}

unsigned IntegerKeyIndex::probeOn(int key) const {
    for (Probe probe(key, _modulus);;) {
        probe.next();
        const Slot& candidate = _slots[probe.slot()];
        if (candidate.entry == freeSlot) {
            return notFound;
        }
        if (candidate.entry >= firstEntry && candidate.key == key) {
            return probe.slot();
        }
    }
}

IntegerKeyIndex::Entry* IntegerKeyIndex::entryOf(int key) const {
    const unsigned slot = slotOf(key);
    return slot == notFound ? nullptr : entryAt(_slots[slot].entry - firstEntry);
}

// The lowest free number is not sought: a removed entry's number is the next one given.
unsigned IntegerKeyIndex::takeNumber() {
    if (!_freeNumbers.empty()) {
        const unsigned number = _freeNumbers.back();
        _freeNumbers.pop_back();
        return number;
    }
    const auto number = static_cast<unsigned>(_values.size());
    _values.push_back(nullptr);
    const unsigned chunk = chunkOf(number);
    if (chunk == _chunks.size()) {
        const unsigned size = chunk < growingChunks ? firstChunkSize << chunk : largestChunkSize;
        _chunks.push_back(static_cast<Entry*>(::operator new (std::size_t{size} * sizeof(Entry))));
    }
    return number;
}

IntegerKeyIndex::Entry* IntegerKeyIndex::add(int key, engine::Ref* object) {
    // At most three slots in four are taken or given back, which keeps probes short and always leaves a
    // free slot to end them. The table is then built again, twice as large when the entries alone fill
    // more than half of it.
    if ((_count + _removedSlots + 1) * 4 > _modulus.prime * 3) {
        unsigned log2SlotCount = _log2SlotCount;
        while ((_count + 1) * 2 > hashing::bucketModuli[log2SlotCount].prime) {
            ++log2SlotCount;
        }
        rebuild(log2SlotCount);
    }
    const unsigned number = takeNumber();
    Entry* entry = new (entryAt(number)) Entry(key, object);
    _values[number] = object;
    insert(key, number + firstEntry);
    ++_count;
    return entry;
}

// A newer entry of a key takes the place of the first older one met, which moves on along the probe: the
// entries of one key stay newest first.
void IntegerKeyIndex::insert(int key, unsigned entry) {
    Slot carried{key, entry};
    for (Probe probe(key, _modulus);; probe.next()) {
        Slot& candidate = _slots[probe.slot()];
        if (candidate.entry < firstEntry) {
            if (candidate.entry == removedSlot) {
                --_removedSlots;
            }
            candidate = carried;
            return;
        }
        if (candidate.key == carried.key) {
            std::swap(candidate, carried);
            _mayHoldDuplicates = true;
        }
    }
}

void IntegerKeyIndex::rebuild(unsigned log2SlotCount) {
    std::vector<Slot> old(hashing::bucketModuli[log2SlotCount].prime);
    old.swap(_slots);
    const hashing::BucketModulus oldModulus = _modulus;
    _modulus = hashing::bucketModuli[log2SlotCount];
    _log2SlotCount = log2SlotCount;
    _removedSlots = 0;
    if (!std::exchange(_mayHoldDuplicates, false)) {
        // In the order of the numbers, mostly the order the keys came in: keys that came in order, or
        // with a stride, then fill the new slots in order too.
        for (unsigned number = 0; number < _values.size(); ++number) {
            if (_values[number]) {
                insert(entryAt(number)->element.getIntKey(), number + firstEntry);
            }
        }
        return;
    }
    std::vector<Slot> group;
    for (unsigned index = 0; index < old.size(); ++index) {
        const Slot& slot = old[index];
        if (slot.entry < firstEntry) {
            continue;
        }
        // The entries of one key, met along their old probe newest first, are placed again oldest first
        // (each newer one taking the place of the older), when their group's newest is reached.
        group.clear();
        for (Probe probe(slot.key, oldModulus); old[probe.slot()].entry != freeSlot; probe.next()) {
            const Slot& other = old[probe.slot()];
            if (other.entry >= firstEntry && other.key == slot.key) {
                group.push_back(other);
            }
        }
        if (group.front().entry != slot.entry) {
            continue;
        }
        for (auto member = group.rbegin(); member != group.rend(); ++member) {
            insert(member->key, member->entry);
        }
    }
}

void IntegerKeyIndex::remove(Entry* entry) {
    const int key = entry->element.getIntKey();
    for (Probe probe(key, _modulus);; probe.next()) {
        Slot& candidate = _slots[probe.slot()];
        if (candidate.entry == freeSlot) {
            return;
        }
        if (candidate.entry >= firstEntry && candidate.key == key &&
            entryAt(candidate.entry - firstEntry) == entry) {
            const unsigned number = candidate.entry - firstEntry;
            candidate.entry = removedSlot;
            ++_removedSlots;
            --_count;
            entry->~Entry();
            _values[number] = nullptr;
            _freeNumbers.push_back(number);
            return;
        }
    }
}

} // namespace vexlo
