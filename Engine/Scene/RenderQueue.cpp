/*
 * Collects draw functions as nodes are visited and runs them in batches, each stably sorted by
 * global z, until a run leaves nothing queued.
 */
#include "Engine/Scene/RenderQueue.h"

#include "Engine/Scene/CustomCommand.h"

#include <algorithm>

namespace engine {

void RenderQueue::addCommand(float globalZOrder, Command command, const void* source) {
    if (!command) {
        return;
    }
    _entries.push_back(Entry{globalZOrder, _nextTreeOrder++, source, std::move(command)});
}

void RenderQueue::addCommand(const CustomCommand& command, const void* source) {
    addCommand(command.getGlobalZOrder(), command.func, source);
}

void RenderQueue::sort() {
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.globalZOrder < b.globalZOrder; });
}

void RenderQueue::execute() {
    while (!_entries.empty()) {
        std::vector<Entry> batch;
        // Emptying _entries first lets a command queue another without disturbing the loop. The
        // new entry waits for the next batch, so one of z -1 queued by a command of z 5 still runs
        // after this whole batch.
        batch.swap(_entries);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Entry& a, const Entry& b) { return a.globalZOrder < b.globalZOrder; });
        for (Entry& entry : batch) {
            entry.command();
        }
    }
    _nextTreeOrder = 0;
}

void RenderQueue::clear() {
    _entries.clear();
    _nextTreeOrder = 0;
}

} // namespace engine
