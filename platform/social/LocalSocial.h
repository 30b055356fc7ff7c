#pragma once

#include <string>

#include "platform/social/Social.h"

namespace platform {

// The social SDK on a desktop: it comes up when it has an app id and reports activations as an
// info line in the log. The app id is kept in memory only and never logged.
class LocalSocial : public Social {
public:
    explicit LocalSocial(std::string appId);
    ~LocalSocial() override;

    void init(InitDone done) override;
    bool isInitialised() const override { return initialised_; }
    void activateApp() override;

    int activations() const { return activations_; }

private:
    std::string appId_;
    bool initialised_ = false;
    int activations_ = 0;
};

}  // namespace platform
