/*
 * Appends JSON objects to a file, one a line, each stamped with the time. append() opens the file
 * on first use and then keeps it open; the first failure to open or write sets failed_, which
 * stops every later attempt.
 */
#include "platform/os/JsonLinesFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string JsonLinesFile::timestamp() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(engine::WallClock::utcNow().time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division cuts toward zero, so times before 1970 need a borrow: -250 ms gives 0 s and -250,
    // which becomes -1 s and 750.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, millis);
    return out;
}

bool JsonLinesFile::open() {
    if (out_.is_open()) return true;
    if (failed_) return false;
    std::error_code ec;
    // The error code is not examined: if the folder is missing, the open below fails and reports
    // it.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
    if (!out_.is_open()) {
        failed_ = true;
        engine::Log::error("Cannot write the record file " + path_.string() + "; its lines are dropped");
        return false;
    }
    return true;
}

void JsonLinesFile::append(const nlohmann::ordered_json& fields) {
    if (!enabled() || !open()) return;
    nlohmann::ordered_json line;
    line["time"] = timestamp();
    // A field named "time" would replace the stamp but keep its first place.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        // Closing makes the next append() go through open(), where failed_ turns it away without
        // another log line.
        out_.close();
        engine::Log::error("Writing the record file " + path_.string() + " failed; its lines are dropped");
        return;
    }
    ++written_;
}

}  // namespace platform
