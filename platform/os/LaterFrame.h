#pragma once

#include <functional>

namespace platform {

// Outside services answer asynchronously; their stand-ins answer on a later frame, on the main
// thread, through the engine's step sequences. An action never runs in the frame that posted it,
// so callers cannot come to rely on an answer arriving at once.
class LaterFrame {
public:
    // Runs `action` on the next frame (the first frame when posted between frames). `owner` names
    // who is waiting; cancelAll(owner) drops its pending actions, which every service does when it
    // is destroyed so no action outlives what it captured. An exception from the action is logged
    // by the engine and the frame goes on. Needs a running engine.
    static void post(const void* owner, std::function<void()> action);
    static void cancelAll(const void* owner);
};

}  // namespace platform
