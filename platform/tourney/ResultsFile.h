#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Clock.h"

namespace platform {

// The local platform's record of reported scores: one JSON line per report,
//   {"matchId":"k-points","score":734.0,"utc":"2024-05-01T12:34:56.789Z"}
// appended and flushed to disk before the report returns. Earlier lines are never rewritten.
class ResultsFile {
public:
    struct Line {
        std::string matchId;
        double score = 0.0;
        std::string utc;

        bool operator==(const Line&) const = default;
    };

    explicit ResultsFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // Creates the file when missing (its folder must exist). Throws std::runtime_error naming the
    // file and the system's reason; throws std::invalid_argument for a score that is not finite,
    // which JSON cannot hold.
    void append(const Line& line) const;

    // The last whole line that reads as a result, skipping any line a crash cut short;
    // nullopt for a missing or empty file. Throws std::runtime_error when the file cannot be read.
    std::optional<Line> readLast() const;

    // "2024-05-01T12:34:56.789Z".
    static std::string formatUtc(engine::WallClock::TimePoint time);

private:
    std::filesystem::path path_;
};

}  // namespace platform
