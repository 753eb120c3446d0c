/*
 * Draws 32-bit random numbers from a replaceable source, with one mutex guarding both the draw and
 * the swap.
 */
#include "Quillkit/Base/TRandom.h"

#include "Engine/Base/Random.h"

#include <mutex>

namespace vexlo {

namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

TRandom::Source& replacedSource() {
    static TRandom::Source source;
    return source;
}

} // namespace

std::uint32_t TRandom::next() {
    std::lock_guard<std::mutex> lock(sourceMutex());
    TRandom::Source& source = replacedSource();
    // The source runs under the lock, so it must not call next() or setSource() itself: the mutex
    // is not recursive.
    return source ? source() : engine::randomUInt32();
}

TRandom::Source TRandom::setSource(Source source) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    Source previous = std::move(replacedSource());
    replacedSource() = std::move(source);
    return previous;
}

} // namespace vexlo
