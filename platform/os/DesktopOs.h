#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/OsService.h"

namespace platform {

// The desktop's OS service: quit ends the engine's loop, links go to the desktop's opener.
// The opener is started directly (posix_spawnp with an argument vector), never through a shell:
// the link is one argument of its own, so nothing in it (";", "$(...)", quotes) is ever
// interpreted. The child is reaped by a detached thread, so a browser that stays in the
// foreground never holds up a frame and leaves no zombie behind.
class DesktopOs : public OsService {
public:
    // `opener` is the command and its leading arguments; the link is appended as the last one.
    // Throws std::invalid_argument when it is empty.
    explicit DesktopOs(std::vector<std::string> opener = {"xdg-open"});

    void quit() override;
    bool openUrl(std::string_view url) override;

    const std::vector<std::string>& opener() const { return opener_; }

private:
    std::vector<std::string> opener_;
};

}  // namespace platform
