#include "Quillkit/Base/TRandom.h"

#include <cstdlib>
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
    return source ? source() : ::arc4random();
}

TRandom::Source TRandom::setSource(Source source) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    Source previous = std::move(replacedSource());
    replacedSource() = std::move(source);
    return previous;
}

} // namespace vexlo
