/*
 * Sends each entry to stderr when that is enabled and the level is high enough, then to the log
 * file if one is open, then to the registered sinks. One mutex guards both this delivery and the
 * settings that steer it. LogCapture is a sink that registers itself for its lifetime and reads
 * its entries back under the same mutex.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    // Not owned: a sink has to be removed before it is destroyed, or the next entry calls through
    // a dangling pointer.
    std::vector<LogSink*> sinks;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::ofstream file;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// Sinks run under the log mutex; a capture sink therefore needs no lock of its own
// for writes, but reads of it from tests go through the same mutex.
std::mutex& sinkMutex() { return state().mutex; }

}  // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Held until the last sink returns, which keeps entries in the same order everywhere. The
    // mutex is not recursive, so a sink must not call Log from its write().
    std::lock_guard lock(s.mutex);
    LogEntry entry{level, std::string(text)};
    if (s.toStderr && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), entry.text.c_str());
    }
    if (s.file.is_open()) {
        s.file << '[' << levelName(level) << "] " << entry.text << '\n';
        // Flushed after each entry, so the last lines are out of the stream's buffer if the
        // process crashes.
        s.file.flush();
    }
    for (auto* sink : s.sinks) sink->write(entry);
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::exception(const std::exception& e, std::string_view where) {
    std::string text = where.empty() ? std::string(e.what()) : std::string(where) + ": " + e.what();
    write(LogLevel::Exception, text);
}

// An exception_ptr can only be inspected by rethrowing it; what does not derive from
// std::exception has no text to show and is logged as unknown.
void Log::exception(std::exception_ptr e, std::string_view where) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        exception(ex, where);
    } catch (...) {
        write(LogLevel::Exception,
              where.empty() ? std::string("unknown exception") : std::string(where) + ": unknown exception");
    }
}

void Log::addSink(LogSink* sink) {
    std::lock_guard lock(sinkMutex());
    state().sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    std::lock_guard lock(sinkMutex());
    auto& sinks = state().sinks;
    // Drops every registration of the sink, even if it was added twice; one that was never added
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(sinkMutex());
    state().toStderr = enabled;
}

void Log::setStderrLevel(LogLevel minimum) {
    std::lock_guard lock(sinkMutex());
    state().stderrLevel = minimum;
}

bool Log::stderrEnabled() {
    std::lock_guard lock(sinkMutex());
    return state().toStderr;
}

void Log::setFile(const std::filesystem::path& path) {
    std::string failure;
    {
        // This scope ends before the failure is logged, because write() locks the same mutex.
        std::lock_guard lock(sinkMutex());
        auto& s = state();
        if (s.file.is_open()) s.file.close();
        if (path.empty()) return;
        // Cleared so that a code left by an earlier call is not reported as the reason.
        errno = 0;
        s.file.open(path, std::ios::app);
        if (!s.file.is_open())
            failure = "cannot open log file " + path.string() +
                      (errno ? ": " + std::string(std::strerror(errno)) : "");
    }
    // Said once, here: later entries simply go without the file.
    if (!failure.empty()) write(LogLevel::Error, failure);
}

// The old stderr setting is read before muting, so nested captures restore correctly when they end
// in reverse order.
LogCapture::LogCapture(bool muteStderr) : restoreStderr_(muteStderr), wasStderr_(Log::stderrEnabled()) {
    if (muteStderr) Log::setStderrEnabled(false);
    Log::addSink(this);
}

LogCapture::~LogCapture() {
    // Once this returns, no other thread can still be delivering an entry here, since delivery
    // holds the mutex.
    Log::removeSink(this);
    if (restoreStderr_) Log::setStderrEnabled(wasStderr_);
}

void LogCapture::write(const LogEntry& entry) { entries_.push_back(entry); }

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(sinkMutex());
    return entries_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(sinkMutex());
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(sinkMutex());
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(sinkMutex());
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::count(LogLevel level) const {
    std::lock_guard lock(sinkMutex());
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::clear() {
    std::lock_guard lock(sinkMutex());
    entries_.clear();
}

}  // namespace engine
