/*
 * Counts init calls and their later completions separately, so a test can observe the frames in
 * between.
 */
#include "platform/social/RecordingSocial.h"

#include "platform/os/LaterFrame.h"

namespace platform {

RecordingSocial::~RecordingSocial() { LaterFrame::cancelAll(this); }

void RecordingSocial::init(InitDone done) {
    ++initCalls_;
    LaterFrame::post(this, [this, done = std::move(done)] {
        ++initCompletions_;
        // A failed init never clears an earlier success.
        if (initSucceeds_) initialised_ = true;
        if (done) done();
    });
}

}  // namespace platform
