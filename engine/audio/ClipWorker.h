#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes clips' samples on a thread of its own, in the order asked, so that a long clip (a
// music loop) never holds up a frame. The thread starts with the first request; destruction
// drops what has not been started and waits for the clip in hand.
class ClipWorker {
public:
    ClipWorker() = default;
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // Nothing for a clip already made.
    void make(std::shared_ptr<const AudioClip> clip);

private:
    void run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;  // guarded by mutex_
    std::jthread thread_;
};

}  // namespace engine
