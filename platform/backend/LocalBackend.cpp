/*
 * Implements the back-end on local files. A dependency check posts its answer to a later frame,
 * and an Available answer there opens the gate that accept() guards. Events and user properties
 * pass that gate before they become JSON objects appended to one shared file. Remote configuration
 * bypasses the gate and reads its file at each request.
 */
#include "platform/backend/LocalBackend.h"

#include "engine/base/Log.h"
#include "platform/os/LaterFrame.h"
#include "platform/os/TypedJson.h"

namespace platform {

namespace {

nlohmann::ordered_json parameterJson(const BackendParameter& p) { return typedJson(p.name, p.value); }

}  // namespace

LocalBackend::LocalBackend(Options options)
    : options_(std::move(options)),
      events_(options_.eventsFile),
      remoteConfig_([file = options_.remoteConfigFile] { return RemoteConfigFile::read(file); }) {}

// Posted checks capture this, so those still waiting must be cancelled before the members go.
LocalBackend::~LocalBackend() { LaterFrame::cancelAll(this); }

void LocalBackend::checkDependencies(DependencyDone done) {
    LaterFrame::post(this, [this, done = std::move(done)] {
        // Read when the frame runs, so an outcome set after checkDependencies() but before that
        // frame still counts.
        DependencyStatus status = options_.dependencyOutcome;
        // Set before done runs, so the callback can already log events. A later failing check does
        // not clear it.
        if (status == DependencyStatus::Available) initialised_ = true;
        if (level_ == BackendLogLevel::Debug)
            engine::Log::info(std::string("Back-end dependency check: ") + dependencyStatusName(status));
        if (done) done(status);
    });
}

// The log level decides only what is printed, not whether the call is accepted.
bool LocalBackend::accept(std::string_view what, std::string_view name) {
    if (initialised_) {
        if (level_ == BackendLogLevel::Debug)
            engine::Log::info("Back-end " + std::string(what) + " '" + std::string(name) + "'");
        return true;
    }
    if (level_ == BackendLogLevel::Debug)
        engine::Log::info("Back-end not initialised; dropped " + std::string(what) + " '" +
                          std::string(name) + "'");
    return false;
}

void LocalBackend::logEvent(std::string_view name, std::vector<BackendParameter> parameters) {
    if (!accept("event", name)) return;
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    // Creates the array up front so that an event without parameters still writes an empty list.
    line["params"] = nlohmann::ordered_json::array();
    for (const auto& p : parameters) line["params"].push_back(parameterJson(p));
    events_.append(line);
}

void LocalBackend::logAppOpen() { logEvent(appOpenEvent); }

void LocalBackend::setUserProperty(std::string_view name, std::string_view value) {
    if (!accept("user property", name)) return;
    nlohmann::ordered_json line;
    line["userProperty"] = std::string(name);
    line["value"] = std::string(value);
    events_.append(line);
}

}  // namespace platform
