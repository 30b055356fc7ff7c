/*
 * Moves values through three stores: a completed fetch fills fetched_, activate() moves that into
 * active_, and getValue() looks in active_ before defaults_.
 */
#include "platform/backend/RemoteConfig.h"

#include "platform/os/LaterFrame.h"

namespace platform {

RemoteConfig::RemoteConfig(Loader loader) : loader_(std::move(loader)) {}

RemoteConfig::~RemoteConfig() { LaterFrame::cancelAll(this); }

void RemoteConfig::setDefaults(ConfigValues defaults) { defaults_ = std::move(defaults); }

void RemoteConfig::fetch(std::chrono::seconds cacheAge, FetchDone done) {
    ++pending_;
    LaterFrame::post(this, [this, cacheAge, done = std::move(done)] { complete(cacheAge, done); });
}

void RemoteConfig::complete(std::chrono::seconds cacheAge, const FetchDone& done) {
    // Lowered before done runs, so a callback of the only outstanding fetch sees fetchPending() as
    // false.
    --pending_;
    auto now = engine::WallClock::utcNow();
    FetchResult result;
    // With a cache age of 60 s, a success 59 s ago is reused and one exactly 60 s ago is not.
    // Failures leave lastFetch_ alone, so they do not start a cache period.
    if (cacheAge.count() > 0 && lastFetch_ && now - *lastFetch_ < cacheAge) {
        result.success = true;
    } else {
        ++serverRequests_;
        FetchedConfig got = loader_ ? loader_() : FetchedConfig::failure("no remote configuration source");
        result.success = got.success;
        result.reason = got.reason;
        if (got.success) {
            fetched_ = std::move(got.values);
            lastFetch_ = now;
        }
    }
    if (done) done(result);
}

bool RemoteConfig::activate() {
    if (!fetched_) return false;
    // Replaces the whole active set; a key missing from the new values falls back to its default.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

RemoteValue RemoteConfig::getValue(std::string_view key) const {
    std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
}

}  // namespace platform
