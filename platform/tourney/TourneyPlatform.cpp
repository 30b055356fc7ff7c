/*
 * Keeps the process's one tournament platform in a function-local static, empty until install
 * fills it. The slot shares ownership, a second install replaces the first, and current throws
 * while it is empty.
 */
#include "platform/tourney/TourneyPlatform.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<TourneyPlatform>& currentPlatform() {
    static std::shared_ptr<TourneyPlatform> platform;
    return platform;
}
}  // namespace

TourneyPlatform& TourneyPlatform::current() {
    auto& platform = currentPlatform();
    if (!platform) throw std::logic_error("No tournament platform is installed");
    return *platform;
}

bool TourneyPlatform::installed() { return currentPlatform() != nullptr; }

void TourneyPlatform::install(std::shared_ptr<TourneyPlatform> platform) {
    currentPlatform() = std::move(platform);
}

}  // namespace platform
