#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class CustomCommand;

// The draw commands of one frame (or one render-to-texture pass). Nodes queue commands while they are
// visited; the queue then runs them sorted by global z-order, lowest first, and within one global z in the
// order they were queued (tree order). A command is a plain function: drawables queue functions that call
// the GL renderer; headless, the same functions run in the same order and draw nothing.
class RenderQueue {
public:
    using Command = std::function<void()>;

    struct Entry {
        float globalZOrder = 0.0f;
        std::size_t treeOrder = 0;
        // Who queued the command (usually a node); only for inspection in tests and debugging.
        const void* source = nullptr;
        Command command;
    };

    void addCommand(float globalZOrder, Command command, const void* source = nullptr);
    void addCommand(const CustomCommand& command, const void* source = nullptr);

    // Sorts stably by global z-order. execute() does this itself.
    void sort();
    // Runs every command in draw order and empties the queue. A command may queue more commands; they run
    // in the same pass, after the ones queued before it, sorted among themselves.
    void execute();
    void clear();

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& getEntries() const { return _entries; }

private:
    std::vector<Entry> _entries;
    std::size_t _nextTreeOrder = 0;
};

} // namespace engine
