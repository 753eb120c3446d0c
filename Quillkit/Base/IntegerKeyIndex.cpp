#include "Quillkit/Base/IntegerKeyIndex.h"

#include "Quillkit/Base/TDictionary.h"

#include <utility>

namespace vexlo {

namespace {

// Seven slots: most integer-keyed dictionaries hold a handful of entries.
constexpr unsigned initialLog2SlotCount = 3;

} // namespace

IntegerKeyIndex::IntegerKeyIndex()
    : _slots(hashing::bucketModuli[initialLog2SlotCount].prime),
      _modulus(hashing::bucketModuli[initialLog2SlotCount]), _log2SlotCount(initialLog2SlotCount) {}

IntegerKeyIndex::~IntegerKeyIndex() = default;

unsigned IntegerKeyIndex::probeOn(int key) const {
    for (Probe probe(key, _modulus);;) {
        probe.next();
        const Slot& candidate = _slots[probe.slot()];
        if (candidate.record == freeSlot) {
            return notFound;
        }
        if (candidate.record >= firstRecord && candidate.key == key) {
            return probe.slot();
        }
    }
}

DictElement* IntegerKeyIndex::elementOf(int key) const {
    const unsigned slot = slotOf(key);
    return slot == notFound ? nullptr : _records[_slots[slot].record - firstRecord].element;
}

unsigned IntegerKeyIndex::takeRecord(DictElement* element, engine::Ref* value) {
    if (_freeRecords.empty()) {
        _records.push_back({value, element});
        return static_cast<unsigned>(_records.size() - 1) + firstRecord;
    }
    const unsigned number = _freeRecords.back();
    _freeRecords.pop_back();
    _records[number] = {value, element};
    return number + firstRecord;
}

void IntegerKeyIndex::add(int key, DictElement* element, engine::Ref* value) {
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
    insert(key, takeRecord(element, value));
    ++_count;
}

// A newer entry of a key takes the place of the first older one met, which moves on along the probe: the
// entries of one key stay newest first.
void IntegerKeyIndex::insert(int key, unsigned record) {
    Slot carried{key, record};
    for (Probe probe(key, _modulus);; probe.next()) {
        Slot& candidate = _slots[probe.slot()];
        if (candidate.record < firstRecord) {
            if (candidate.record == removedSlot) {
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
        // In the order of the records, mostly the order the keys came in: keys that came in order, or
        // with a stride, then fill the new slots in order too.
        for (unsigned number = 0; number < _records.size(); ++number) {
            if (const DictElement* element = _records[number].element) {
                insert(element->getIntKey(), number + firstRecord);
            }
        }
        return;
    }
    std::vector<Slot> group;
    for (unsigned index = 0; index < old.size(); ++index) {
        const Slot& slot = old[index];
        if (slot.record < firstRecord) {
            continue;
        }
        // The entries of one key, met along their old probe newest first, are placed again oldest first
        // (each newer one taking the place of the older), when their group's newest is reached.
        group.clear();
        for (Probe probe(slot.key, oldModulus); old[probe.slot()].record != freeSlot; probe.next()) {
            const Slot& other = old[probe.slot()];
            if (other.record >= firstRecord && other.key == slot.key) {
                group.push_back(other);
            }
        }
        if (group.front().record != slot.record) {
            continue;
        }
        for (auto entry = group.rbegin(); entry != group.rend(); ++entry) {
            insert(entry->key, entry->record);
        }
    }
}

void IntegerKeyIndex::remove(int key, const DictElement* element) {
    for (Probe probe(key, _modulus);; probe.next()) {
        Slot& candidate = _slots[probe.slot()];
        if (candidate.record == freeSlot) {
            return;
        }
        if (candidate.record >= firstRecord && candidate.key == key &&
            _records[candidate.record - firstRecord].element == element) {
            const unsigned number = candidate.record - firstRecord;
            _records[number] = {};
            _freeRecords.push_back(number);
            candidate.record = removedSlot;
            ++_removedSlots;
            --_count;
            return;
        }
    }
}

} // namespace vexlo
