#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;

// The main-thread side of every web request: the requests in flight and the hand-over of their
// outcomes. The first request sent creates a kept scene object carrying a WebRequestPump, which
// calls deliverCompleted() in each frame's onFrame, so nothing else has to.
class WebRequests {
public:
    // Hands every finished transfer to its request (sent in an earlier frame) and runs the
    // callbacks whose owners are still alive; drops and cancels those whose owners are gone.
    // Main thread only. Calling it more than once a frame is harmless.
    static void deliverCompleted();

    // The scene whose frames hand outcomes over (the pump lives in it). The engine attaches its
    // scene when it is made and detaches it (null) when it goes; sending needs one attached.
    static void attach(Scene* scene);
    static bool attached();

    // Requests sent and not yet handed over or dropped.
    static size_t inFlight();

    // Runs `action` on the main thread in a later frame unless `owner` is gone by then, through the
    // same hand-over as the requests, for outcomes known at once (a cached download).
    static void deliverLater(Ref<Component> owner, std::function<void()> action);

    struct Entry;

private:
    friend class WebRequest;
    static void track(Entry entry);
    static void ensurePump();
};

}  // namespace engine
