/*
 * Records quit and link requests in memory instead of acting on the desktop. Links still pass
 * through UrlPolicy, and its verdict is stored with each one.
 */
#include "platform/os/RecordingOs.h"

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "platform/os/UrlPolicy.h"

namespace platform {

void RecordingOs::quit() {
    ++quits_;
    // Counting works without an engine; only the request needs one.
    if (engine::Engine::exists()) engine::Engine::current().requestQuit();
}

bool RecordingOs::openUrl(std::string_view url) {
    auto verdict = UrlPolicy::check(url);
    // Recorded before the verdict is acted on, so refused links are listed too.
    requests_.push_back({std::string(url), verdict.allowed});
    if (!verdict.allowed) {
        engine::Log::warning("Refused to open a link: " + verdict.reason);
        return false;
    }
    engine::Log::info("Headless run: a " + UrlPolicy::schemeOf(url) + " link would open in the browser");
    return true;
}

std::vector<std::string> RecordingOs::openedUrls() const {
    std::vector<std::string> out;
    for (const auto& r : requests_)
        if (r.allowed) out.push_back(r.url);
    return out;
}

}  // namespace platform
