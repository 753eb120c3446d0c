#pragma once

#include <cstdint>
#include <vector>

#include "Quillkit/Base/TRandom.h"

namespace testing_support {

// While in scope, TRandom answers the given values in order, starting again after the last.
class FixedRandomSequence {
public:
    explicit FixedRandomSequence(std::vector<std::uint32_t> values) : _values(std::move(values)) {
        _previous = vexlo::TRandom::setSource([this] {
            std::uint32_t value = _values.empty() ? 0 : _values[_next % _values.size()];
            ++_next;
            return value;
        });
    }
    ~FixedRandomSequence() { vexlo::TRandom::setSource(std::move(_previous)); }
    FixedRandomSequence(const FixedRandomSequence&) = delete;
    FixedRandomSequence& operator=(const FixedRandomSequence&) = delete;

    // Number of values drawn so far.
    std::size_t drawn() const { return _next; }

private:
    std::vector<std::uint32_t> _values;
    std::size_t _next = 0;
    vexlo::TRandom::Source _previous;
};

} // namespace testing_support
