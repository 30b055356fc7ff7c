#pragma once

#include <vector>

#include "platform/social/Social.h"

namespace platform {

// The social SDK for tests: records every call; init succeeds unless told otherwise and, like
// the SDK, completes on a later frame.
class RecordingSocial : public Social {
public:
    ~RecordingSocial() override;

    void init(InitDone done) override;
    bool isInitialised() const override { return initialised_; }
    void activateApp() override { activations_.push_back(initialised_); }

    void setInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }

    int initCalls() const { return initCalls_; }
    int initCompletions() const { return initCompletions_; }
    // One entry per activation report: whether the SDK was initialised when it came.
    const std::vector<bool>& activations() const { return activations_; }

private:
    bool initSucceeds_ = true;
    bool initialised_ = false;
    int initCalls_ = 0;
    int initCompletions_ = 0;
    std::vector<bool> activations_;
};

}  // namespace platform
