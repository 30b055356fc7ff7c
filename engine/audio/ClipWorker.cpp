/*
 * Hands clips from the caller to a single background thread through a mutex-guarded queue, and
 * calls samples() there with the lock released, so a new request does not wait for the clip being
 * made.
 */
#include "engine/audio/ClipWorker.h"

#include <exception>

#include "engine/base/Log.h"

namespace engine {

ClipWorker::~ClipWorker() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void ClipWorker::make(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    // thread_ is read and set outside mutex_, so calls have to come from one thread at a time.
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    wake_.notify_one();
}

void ClipWorker::run(std::stop_token stop) {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            clip->samples();
        } catch (const std::exception& e) {
            // The clip stays unmade and silent; the log is for the main thread's eyes later.
            Log::error("Audio clip '" + clip->name() + "' could not be made: " + e.what());
        }
    }
}

}  // namespace engine
