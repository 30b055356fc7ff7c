/*
 * Stores what callers send in memory and answers from values set beforehand. Dependency answers
 * still take a later frame, so calls made before then are marked as not delivered.
 */
#include "platform/backend/RecordingBackend.h"

#include "platform/os/LaterFrame.h"

namespace platform {

// The loader copies fetch_ each time it is called, so one setting serves repeated fetches.
RecordingBackend::RecordingBackend() : remoteConfig_([this] { return fetch_; }) {}

RecordingBackend::~RecordingBackend() { LaterFrame::cancelAll(this); }

void RecordingBackend::checkDependencies(DependencyDone done) {
    ++checks_;
    LaterFrame::post(this, [this, done = std::move(done)] {
        DependencyStatus status = outcome_;
        if (status == DependencyStatus::Available) initialised_ = true;
        if (done) done(status);
    });
}

void RecordingBackend::logEvent(std::string_view name, std::vector<BackendParameter> parameters) {
    // Dropped events are kept too; the flag holds the state at the time of the call and is not
    // updated later.
    events_.push_back({std::string(name), std::move(parameters), initialised_});
}

void RecordingBackend::logAppOpen() { logEvent(appOpenEvent); }

void RecordingBackend::setUserProperty(std::string_view name, std::string_view value) {
    properties_.push_back({std::string(name), std::string(value), initialised_});
}

std::vector<std::string> RecordingBackend::deliveredEventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.delivered) out.push_back(e.name);
    return out;
}

}  // namespace platform
