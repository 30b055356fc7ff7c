#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/OsService.h"

namespace platform {

// The OS service of a headless run and of tests: it starts nothing and records every call.
// quit() still asks a running engine to quit, so a headless run ends as a windowed one would.
class RecordingOs : public OsService {
public:
    struct OpenRequest {
        std::string url;
        bool allowed = false;
    };

    void quit() override;
    // Judged by the same rules as on the desktop (refusals are logged alike); true when allowed.
    bool openUrl(std::string_view url) override;

    int quitCount() const { return quits_; }
    const std::vector<OpenRequest>& openRequests() const { return requests_; }
    // Only the links that would have reached the browser, in order.
    std::vector<std::string> openedUrls() const;

private:
    int quits_ = 0;
    std::vector<OpenRequest> requests_;
};

}  // namespace platform
