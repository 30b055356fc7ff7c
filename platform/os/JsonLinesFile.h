#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// An append-only record file, one JSON object a line, for the analytics stand-ins. Each line is
// flushed as it is written, so a crash loses nothing that was logged before it. Earlier sessions'
// lines are kept: the file is opened for appending, never truncated.
class JsonLinesFile {
public:
    // An empty path switches the file off: lines are accepted and dropped.
    explicit JsonLinesFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    bool enabled() const { return !path_.empty(); }

    // Writes {"time": <UTC now>, ...fields}. The file and its folder are made on the first line.
    // A file that cannot be written is reported once in the log and its lines are dropped, so a
    // full disk never stops the game. Text that is not valid UTF-8 is written with U+FFFD in
    // place of the bad bytes rather than refused.
    void append(const nlohmann::ordered_json& fields);

    int64_t linesWritten() const { return written_; }

    // UTC with milliseconds, "2024-05-01T12:30:00.250Z", from the engine's wall clock.
    static std::string timestamp();

private:
    bool open();

    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
    int64_t written_ = 0;
};

}  // namespace platform
