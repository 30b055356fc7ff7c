/*
 * Owns the engine's subsystems and runs them in a fixed order each frame, with one live instance
 * registered in currentEngine. Pause requests pass through a queue that is emptied only outside a
 * frame, so scene code never gets a pause change halfway through one.
 */
#include "engine/loop/Engine.h"

#include <stdexcept>

#include "engine/net/WebRequests.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine()
    : sequences_(clock_),
      scene_(sequences_, device_),
      scenes_(scene_, clock_),
      store_(std::make_unique<KeyValueStore>("")),
      events_(scene_, clock_) {
    // Throwing here leaves the existing engine registered, because the destructor does not run for
    // an object whose constructor failed.
    if (currentEngine) throw std::logic_error("Only one Engine may exist at a time");
    currentEngine = this;
    WebRequests::attach(&scene_);
}

Engine::~Engine() {
    // Objects go first, while current() and the store still work, and the flush after them saves
    // what their teardown wrote.
    scene_.destroyAll();
    sequences_.stopAll();
    store_->flushIfDirty();
    WebRequests::attach(nullptr);
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("No Engine exists");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::setStore(std::unique_ptr<KeyValueStore> store) {
    if (store_) store_->flushIfDirty();
    // Null is replaced by a new store, so store() can always dereference the pointer.
    store_ = store ? std::move(store) : std::make_unique<KeyValueStore>("");
}

void Engine::frame(float unscaledFrameTime) {
    inFrame_ = true;
    clock_.advance(unscaledFrameTime);
    input_.beginFrame();
    events_.process(input_);
    scene_.runFirstFrames();
    scene_.runFrame();
    sequences_.step();
    scene_.runLateFrame();
    scenes_.applyPendingLoad();
    scene_.flushDestroyed();  // last, so nothing in this frame sees a half-gone object
    store_->flushIfDirty();
    inFrame_ = false;
    deliverPendingPauses();
}

void Engine::setAppPaused(bool paused) {
    // Only a repeat of the last queued request is dropped; pause then resume within one frame
    // keeps both.
    if (pendingPauses_.empty() || pendingPauses_.back() != paused) pendingPauses_.push_back(paused);
    if (!inFrame_) deliverPendingPauses();
}

void Engine::deliverPendingPauses() {
    // Taken from the front before delivery, so a handler that asks again joins the same order.
    while (!pendingPauses_.empty()) {
        bool paused = pendingPauses_.front();
        pendingPauses_.pop_front();
        deliverPause(paused);
    }
}

void Engine::deliverPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_.deliverAppPause(paused);
    if (paused) store_->flushIfDirty();  // the system may end a backgrounded app unasked
}

}  // namespace engine
