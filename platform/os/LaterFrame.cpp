/*
 * Wraps an action in a coroutine that waits one frame, and files it under its owner so that it can
 * be cancelled.
 */
#include "platform/os/LaterFrame.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/routine/Sequence.h"

namespace platform {

namespace {

// The action is taken by value so the suspended coroutine owns it.
engine::Sequence runNextFrame(std::function<void()> action) {
    co_await engine::nextFrame();
    action();
}

std::string describe(const void*) { return "a platform service answer"; }

}  // namespace

void LaterFrame::post(const void* owner, std::function<void()> action) {
    engine::Engine::current().sequences().start(runNextFrame(std::move(action)), owner, describe);
}

void LaterFrame::cancelAll(const void* owner) {
    if (engine::Engine::exists()) engine::Engine::current().sequences().stopAllOf(owner);
}

}  // namespace platform
