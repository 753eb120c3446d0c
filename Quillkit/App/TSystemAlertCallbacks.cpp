/*
 * Keeps alert callbacks in a process-wide list from add until run finds them by identifier.
 */
#include "Quillkit/App/TSystemAlertCallbacks.h"

#include <list>
#include <utility>

namespace vexlo {

namespace {

struct Pending {
    std::int64_t identifier;
    TSystemAlertCallbacks::Callback callback;
};

struct State {
    std::list<Pending> pending;
    // Identifiers only grow, so a late or repeated report never reaches a newer alert's callback.
    std::int64_t lastIdentifier = 0;
};

State& state() {
    // Allocated once and never deleted, so the list is not destroyed during process exit.
    static State* shared = new State();
    return *shared;
}

} // namespace

std::int64_t TSystemAlertCallbacks::add(Callback callback) {
    if (!callback) {
        return 0;
    }
    State& shared = state();
    // Incrementing first makes 1 the first identifier and leaves 0 to mean "no callback".
    const std::int64_t identifier = ++shared.lastIdentifier;
    shared.pending.push_back({identifier, std::move(callback)});
    return identifier;
}

bool TSystemAlertCallbacks::run(std::int64_t identifier, int button) {
    if (identifier == 0) {
        return false;
    }
    std::list<Pending>& pending = state().pending;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->identifier == identifier) {
            // Because the entry is gone before the callback runs, a second report of the same
            // identifier, even from inside the callback, finds nothing and returns false.
            Callback callback = std::move(it->callback);
            pending.erase(it);
            callback(button);
            return true;
        }
    }
    return false;
}

std::size_t TSystemAlertCallbacks::pendingCount() {
    return state().pending.size();
}

} // namespace vexlo
