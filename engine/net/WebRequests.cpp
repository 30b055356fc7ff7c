/*
 * Holds the list of requests waiting for their outcome and works through it frame by frame.
 * track() stamps an entry with the attached scene and its frame number, stores it and sees to it
 * that a pump exists; deliverCompleted() then drops, keeps or completes each entry. The list, the
 * attached scene and the delivering flag have no lock, so they belong to the main thread.
 */
#include "engine/net/WebRequests.h"

#include <stdexcept>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequestPump.h"
#include "engine/net/WebRequestState.h"
#include "engine/net/WebWorker.h"

namespace engine {

namespace {

std::vector<WebRequests::Entry>& entries() {
    // The worker is made first so that it outlives this list at exit: dropping a request still in
    // the list cancels it through the worker.
    static std::vector<WebRequests::Entry> list = (WebWorker::shared(), std::vector<WebRequests::Entry>{});
    return list;
}

Ref<WebRequestPump>& pump() {
    static Ref<WebRequestPump> ref;
    return ref;
}

bool delivering = false;
Scene* deliveryScene = nullptr;

// Entries from deliverLater have no state and need no cancel. The flag is set before the wake so
// that the worker finds it when it looks.
void abandon(WebRequests::Entry& entry) {
    if (!entry.state || *entry.state->done) return;
    entry.state->cancelled = true;
    entry.state->transfer->cancelled.store(true);
    WebWorker::shared().wake();
}

}  // namespace

void WebRequests::attach(Scene* scene) { deliveryScene = scene; }

bool WebRequests::attached() { return deliveryScene != nullptr; }

void WebRequests::ensurePump() {
    if (pump()) return;
    SceneObject& object = deliveryScene->create("WebRequests");
    object.keepAcrossLoads();
    pump() = &object.addComponent<WebRequestPump>();
}

void WebRequests::track(Entry entry) {
    if (!deliveryScene) throw std::logic_error("WebRequests: no scene to deliver the outcome");
    entry.scene = deliveryScene;
    // Delivery needs a higher frame number: sent in frame 10, an entry is handed over in frame 11
    // at the earliest.
    entry.sentFrame = deliveryScene->clock().frameCount();
    entries().push_back(std::move(entry));
    ensurePump();
}

void WebRequests::deliverLater(Ref<Component> owner, std::function<void()> action) {
    if (!owner) throw std::invalid_argument("WebRequests: a callback needs a live owner");
    Entry entry;
    entry.owned = true;
    entry.owner = owner;
    entry.onDone = std::move(action);
    track(std::move(entry));
}

size_t WebRequests::inFlight() { return entries().size(); }

void WebRequests::deliverCompleted() {
    // A callback that calls this function again returns here.
    if (delivering || !deliveryScene) return;
    delivering = true;
    const Scene& scene = *deliveryScene;
    const int64_t frame = scene.clock().frameCount();
    // The list is moved out first because a callback may send a new request, and a push to the
    // list being walked would invalidate the loop.
    std::vector<Entry> current = std::move(entries());
    entries().clear();
    std::vector<Entry> kept;
    for (auto& entry : current) {
        // An entry of a scene that has since been replaced (tests make an engine per case) has
        // nobody left to deliver to.
        if (entry.scene != &scene || (entry.owned && !entry.owner)) {
            abandon(entry);
            continue;
        }
        if (entry.state && entry.state->cancelled) continue;
        if (frame <= entry.sentFrame) {
            kept.push_back(std::move(entry));
            continue;
        }
        if (auto& state = entry.state) {
            WebTransfer& t = *state->transfer;
            // Acquire pairs with the worker's release store, so the outcome written before it is
            // visible once this reads true.
            if (!t.finished.load(std::memory_order_acquire)) {
                kept.push_back(std::move(entry));
                continue;
            }
            state->status = t.status;
            state->networkError = t.networkError;
            state->error = std::move(t.error);
            state->bytes = std::move(t.bytes);
            *state->done = true;
        }
        if (entry.onDone) {
            try {
                entry.onDone();
            } catch (...) {
                Log::exception(std::current_exception(), "web request callback");
            }
        }
    }
    // Requests sent by callbacks follow those still waiting.
    for (auto& added : entries()) kept.push_back(std::move(added));
    entries() = std::move(kept);
    delivering = false;
}

}  // namespace engine
