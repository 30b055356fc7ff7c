#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "support/TestEngine.h"

namespace engine::test {

// Steps frames, with a short real pause between them so the web worker gets on, until `done`
// holds or `limit` of real time has passed. Returns whether `done` held.
inline bool stepUntil(testing_support::TestEngine& e, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        e.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace engine::test
