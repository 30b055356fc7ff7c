#pragma once

#include <algorithm>
#include <cmath>

namespace foundation {

// A per-frame motion (a spring, a throw) advanced in steps no longer than one frame at 60 per
// second. Its explicit integration is tuned and stable at that rate; a long frame (a loaded
// machine, a sanitizer build, a game held to 10 frames a second) is cut into as many equal
// steps, so the motion moves as it would at 60 and settles at any frame time. At 60 frames a
// second, or faster, a frame is one step and nothing changes.
struct MotionSteps {
    static constexpr float longest = 1.0f / 60.0f;
    // Far beyond the clock's own cap on a frame; it only bounds the work of a bad frame time.
    static constexpr int mostSteps = 240;

    // Calls `step(h)` with h summing to `frameTime`; `step` answers false once the motion has
    // ended, which ends the frame's steps.
    template <class Step>
    static void run(float frameTime, Step&& step) {
        const int count = frameTime > longest
                              ? static_cast<int>(std::min(std::ceil(frameTime / longest), float(mostSteps)))
                              : 1;
        const float h = frameTime / static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            if (!step(h)) return;
    }
};

}  // namespace foundation
