#pragma once

#include <functional>

namespace engine {

class RenderQueue;

// Knows whether nodes are being visited (their commands recorded) or recorded commands are running, so
// that state calls made during a visit, such as the scissor box, are recorded and take effect in drawing
// order, while the same calls made from a running command take effect at once.
//
// The director's frame records from the view's beginFrame until its commands start to run; a
// render-texture pass records from begin to end.
class RenderPass {
public:
    // The queue that nodes are being visited into now, or null.
    static RenderQueue* getRecordingQueue();

    // Queues a command. The drawables queue through here so that the director's frame learns when its
    // commands start to run.
    static void addCommand(RenderQueue& queue, float globalZOrder, std::function<void()> command,
                           const void* source = nullptr);

    // The director's frame, from the view.
    static void beginFrame(RenderQueue& frameQueue);
    static void endFrame();

    // A render-texture pass records into its own queue.
    static void push(RenderQueue& queue);
    static void pop();
    // Runs the queue's commands (nothing records meanwhile) and empties it.
    static void execute(RenderQueue& queue);
};

} // namespace engine
