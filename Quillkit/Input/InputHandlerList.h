#pragma once

#include "Engine/Base/Ref.h"
#include "Quillkit/Input/TInputHandler.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace vexlo {

// The input manager's list of one kind of handler, oldest first. Each entry holds one reference to its
// handler when the handler is a reference-counted object.
//
// A walk asks the entries newest first and reads the list afresh at every step: it goes on with the
// newest entry older than the one it asked last, so a handler that adds or removes entries (its own or
// others') inside its callback leaves the walk valid, an entry added meanwhile is not asked for the
// event in progress, and no entry is asked twice.
template <typename Handler>
class InputHandlerList {
public:
    explicit InputHandlerList(std::size_t reserved) { _entries.reserve(reserved); }
    ~InputHandlerList() { clear(); }
    InputHandlerList(const InputHandlerList&) = delete;
    InputHandlerList& operator=(const InputHandlerList&) = delete;

    // Clears the removed mark and appends an entry; a handler added twice has two entries.
    void add(Handler* handler) {
        static_cast<TInputHandler*>(handler)->_removedMark = false;
        engine::Ref* object = dynamic_cast<engine::Ref*>(handler);
        if (object) {
            object->retain();
        }
        _entries.push_back(Entry{handler, object, _nextSerial++});
    }

    // Marks the handler, then erases and releases its oldest entry, if it has one.
    void remove(Handler* handler) {
        static_cast<TInputHandler*>(handler)->_removedMark = true;
        eraseFirstEntryOf(handler);
    }

    void reserve(std::size_t count) { _entries.reserve(count); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    Handler* newest() const { return _entries.empty() ? nullptr : _entries.back().handler; }

    // Offers an event to the handlers, newest first, until `ask` answers true. A marked entry is erased
    // uncalled; a handler that cannot handle events is skipped. The handler is held for the length of its
    // call, so that a removal inside the call cannot free it.
    template <typename Ask>
    bool walk(Ask&& ask) {
        std::uint64_t below = std::numeric_limits<std::uint64_t>::max();
        for (;;) {
            const Entry* next = newestBelow(below);
            if (!next) {
                return false;
            }
            Entry entry = *next;
            below = entry.serial;
            TInputHandler* base = static_cast<TInputHandler*>(entry.handler);
            if (base->_removedMark) {
                eraseFirstEntryOf(entry.handler);
                continue;
            }
            if (!entry.handler->canHandleEvents()) {
                continue;
            }
            if (entry.object) {
                entry.object->retain();
            }
            bool taken = ask(entry.handler);
            if (entry.object) {
                entry.object->release();
            }
            if (taken) {
                return true;
            }
        }
    }

    // Drops every entry without marking; the list is emptied before any handler is released, so a
    // handler's destructor finds nothing of itself here.
    void clear() {
        std::vector<Entry> entries = std::move(_entries);
        _entries.clear();
        for (const Entry& entry : entries) {
            if (entry.object) {
                entry.object->release();
            }
        }
    }

private:
    struct Entry {
        Handler* handler;
        engine::Ref* object;  // the handler as a reference-counted object, or null when it is not one
        std::uint64_t serial; // rises with every add, so the list is ordered by it
    };

    const Entry* newestBelow(std::uint64_t serial) const {
        for (std::size_t index = _entries.size(); index > 0; --index) {
            if (_entries[index - 1].serial < serial) {
                return &_entries[index - 1];
            }
        }
        return nullptr;
    }

    void eraseFirstEntryOf(Handler* handler) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->handler == handler) {
                engine::Ref* object = it->object;
                _entries.erase(it);
                if (object) {
                    object->release();
                }
                return;
            }
        }
    }

    std::vector<Entry> _entries;
    std::uint64_t _nextSerial = 0;
};

} // namespace vexlo
