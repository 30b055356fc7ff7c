#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

// The engine's debug log. Thread-safe: worker threads (web requests) may log too.
// Sinks are called in the order they were added; stderr is a built-in sink that can be muted.
class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    // An exception caught at a callback boundary; `where` names the boundary ("onFrame of Dealer").
    static void exception(const std::exception& e, std::string_view where = {});
    static void exception(std::exception_ptr e, std::string_view where = {});

    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
    static void setStderrEnabled(bool enabled);
    static bool stderrEnabled();
    // The least level stderr shows (everything by default); the file and the sinks get every
    // entry whatever it is. A player's terminal needs only what went wrong.
    static void setStderrLevel(LogLevel minimum);
    // Appends every entry to a file as well; an empty path closes it. A file that cannot be
    // opened is logged as an error (so stderr hears of it) and the log goes on without it.
    static void setFile(const std::filesystem::path& path);

    static const char* levelName(LogLevel level);

private:
    static void write(LogLevel level, std::string_view text);
};

// Collects log entries while it lives, so tests can assert the exact texts.
// By default it mutes stderr for its lifetime, to keep expected errors out of test output.
class LogCapture : public LogSink {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const LogEntry& entry) override;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> texts(LogLevel level) const;
    // True when some entry's text contains `fragment`.
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(LogLevel level) const;
    void clear();

private:
    std::vector<LogEntry> entries_;
    bool restoreStderr_;
    bool wasStderr_;
};

}  // namespace engine
