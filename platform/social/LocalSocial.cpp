/*
 * Brings the SDK up on a later frame when there is an app id, and counts and logs app activations
 * from then on.
 */
#include "platform/social/LocalSocial.h"

#include "engine/base/Log.h"
#include "platform/os/LaterFrame.h"

namespace platform {

LocalSocial::LocalSocial(std::string appId) : appId_(std::move(appId)) {}

// The posted callback captures this object, so it must not run after it.
LocalSocial::~LocalSocial() { LaterFrame::cancelAll(this); }

void LocalSocial::init(InitDone done) {
    LaterFrame::post(this, [this, done = std::move(done)] {
        if (appId_.empty())
            engine::Log::warning("Social SDK: no app id is set; it stays uninitialised");
        else
            initialised_ = true;
        // Called without an app id too.
        if (done) done();
    });
}

void LocalSocial::activateApp() {
    if (!initialised_) {
        engine::Log::warning("Social SDK: app activation before initialisation ignored");
        return;
    }
    ++activations_;
    engine::Log::info("Social SDK: app activation reported");
}

}  // namespace platform
