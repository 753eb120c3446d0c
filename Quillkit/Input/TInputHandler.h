#pragma once

namespace vexlo {

template <typename Handler>
class InputHandlerList;

// Base of the handler interfaces that the input manager asks. The interfaces are mix-ins of engine
// objects (nearly always nodes), which are destroyed through their engine base, never through this one.
class TInputHandler {
public:
    // Whether the handler is asked at all: by default, when it is a node whose own visible flag is set
    // (its ancestors are not consulted). A handler that is not a node answers false unless it overrides.
    virtual bool canHandleEvents();

protected:
    TInputHandler() = default;
    TInputHandler(const TInputHandler&) = default;
    TInputHandler& operator=(const TInputHandler&) = default;
    ~TInputHandler() = default;

private:
    template <typename Handler>
    friend class InputHandlerList;

    // Set by the input manager's remove operations, cleared by its add operations.
    bool _removedMark = false;
};

} // namespace vexlo
