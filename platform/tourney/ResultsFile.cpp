/*
 * Adds score reports to a file as JSON lines and finds the newest readable one again. append
 * builds the whole line first, then opens, writes, syncs and closes the file, throwing if any of
 * these four fails. readLast walks back from the end of the text and passes over lines it cannot
 * use. The two share the path and the field names, so a name changed in one must change in the
 * other.
 */
#include "platform/tourney/ResultsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/store/AtomicFile.h"

namespace platform {

namespace {

// The error number comes by value, so calls made while the message is built cannot change it.
[[noreturn]] void fail(const std::filesystem::path& path, const char* step, int error) {
    throw std::runtime_error("cannot save the result in " + path.string() + ": " + step + ": " +
                             std::generic_category().message(error));
}

// Closes its descriptor on every way out of a scope, including the exceptions thrown by fail.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor does not close the same number twice; the result is
    // returned because close can report a late write error.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

void writeAll(int fd, const std::string& bytes, const std::filesystem::path& path) {
    size_t done = 0;
    // write may take fewer bytes than asked, so each turn goes on from done.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(path, "write", errno);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

void ResultsFile::append(const Line& line) const {
    if (!std::isfinite(line.score)) throw std::invalid_argument("a score must be a finite number");
    nlohmann::ordered_json json;
    json["matchId"] = line.matchId;
    json["score"] = line.score;
    json["utc"] = line.utc;
    std::string bytes = json.dump() + "\n";

    std::error_code ec;
    // Asked before open, because O_CREAT would make the answer always true. If the check itself
    // fails, existed is false and the folder is synced anyway.
    const bool existed = std::filesystem::exists(path_, ec);
    // Read access is for the pread below; O_APPEND makes each write land at the current end.
    Descriptor fd(::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0) fail(path_, "open", errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail(path_, "stat", errno);
    if (info.st_size > 0) {
        // A crash in the middle of an earlier append leaves a line without its end; starting a
        // new line keeps this result readable.
        char last = '\n';
        if (::pread(fd.get(), &last, 1, info.st_size - 1) == 1 && last != '\n') bytes.insert(0, "\n");
    }
    writeAll(fd.get(), bytes, path_);
    if (::fsync(fd.get()) != 0) fail(path_, "fsync", errno);
    if (fd.close() != 0) fail(path_, "close", errno);
    if (!existed) {
        // A new file's name lives in its folder, which must reach the disk too.
        auto folder = path_.parent_path().empty() ? std::filesystem::path(".") : path_.parent_path();
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fsync(dir.get()) != 0) fail(path_, "fsync of its folder", errno);
    }
}

std::optional<ResultsFile::Line> ResultsFile::readLast() const {
    auto text = engine::AtomicFile::read(path_);
    if (!text) return std::nullopt;
    size_t end = text->size();
    while (end > 0) {
        size_t start = text->rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::string_view row(text->data() + start, end - start);
        // Steps over the newline before this row. For "a\n" the first row is empty, end becomes 1,
        // and the next row is "a".
        end = start > 0 ? start - 1 : 0;
        if (row.empty()) continue;
        auto json = nlohmann::json::parse(row, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        auto id = json.find("matchId");
        auto score = json.find("score");
        auto utc = json.find("utc");
        if (id == json.end() || !id->is_string() || score == json.end() || !score->is_number()) continue;
        Line line;
        line.matchId = id->get<std::string>();
        line.score = score->get<double>();
        if (utc != json.end() && utc->is_string()) line.utc = utc->get<std::string>();
        return line;
    }
    return std::nullopt;
}

std::string ResultsFile::formatUtc(engine::WallClock::TimePoint time) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Kept in 0..999 for times before 1970 too: -1 ms gives 999, and seconds becomes -1, not 0.
    auto millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
    std::time_t seconds = static_cast<std::time_t>((ms - millis) / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buffer;
}

}  // namespace platform
