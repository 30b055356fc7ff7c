#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) { return std::generic_category().message(error); }

[[noreturn]] void failWrite(const fs::path& target, const char* step, const fs::path& file, int error) {
    throw std::runtime_error("AtomicFile: cannot write " + target.string() + ": " + step + " " +
                             file.string() + ": " + errnoText(error));
}

[[noreturn]] void failRead(const fs::path& path, int error) {
    throw std::runtime_error("AtomicFile: cannot read " + path.string() + ": " + errnoText(error));
}

// Closes on every path out, so a throw never leaks a descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Returns close()'s result: on some file systems a deferred write error only shows up here.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A directory fails as the system would fail it; a device, such as /dev/zero, may never end.
void requireFileOrPipe(const fs::path& path, const struct stat& info) {
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode)) return;
    if (S_ISDIR(info.st_mode)) failRead(path, EISDIR);
    throw std::runtime_error("AtomicFile: cannot read " + path.string() + ": not a file or a pipe");
}

// -1 when there is no such file.
int openToRead(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) failRead(path, errno);
    return fd;
}

// Stops one byte past `maxBytes`, so that a longer content is known without reading it all.
std::string readUpTo(int fd, const fs::path& path, size_t maxBytes) {
    std::string content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        content.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes));
    char buffer[16384];
    while (content.size() <= maxBytes) {
        size_t room = maxBytes - content.size();
        ssize_t got = ::read(fd, buffer, room < sizeof buffer ? room + 1 : sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            failRead(path, errno);
        }
        if (got == 0) return content;
        content.append(buffer, static_cast<size_t>(got));
    }
    throw std::runtime_error("AtomicFile: cannot read " + path.string() + ": larger than " +
                             std::to_string(maxBytes) + " bytes");
}

constexpr std::string_view kTemporaryMark = ".tmp-";

fs::path temporaryPathFor(const fs::path& target) {
    // The pid keeps two processes apart (and a forked child from its parent); the counter keeps
    // apart two writes of one process.
    static std::atomic<unsigned long> counter{0};
    fs::path temp = target;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temp;
}

// The writer's pid when `name` is exactly what temporaryPathFor makes of `targetName`.
std::optional<pid_t> writerOfTemporary(std::string_view name, std::string_view targetName) {
    auto number = [](std::string_view& text, unsigned long& value) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end == text.data()) return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        return true;
    };
    if (!name.starts_with(targetName)) return std::nullopt;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTemporaryMark)) return std::nullopt;
    name.remove_prefix(kTemporaryMark.size());
    unsigned long pid = 0, counter = 0;
    if (!number(name, pid) || !name.starts_with('-')) return std::nullopt;
    name.remove_prefix(1);
    if (!number(name, counter) || !name.empty() || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool runsElsewhere(pid_t pid) {
    if (pid == ::getpid()) return false;
    // EPERM: it runs, under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

void writeAll(int fd, std::string_view bytes, const fs::path& target, const fs::path& file) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            failWrite(target, "writing", file, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void syncFolder(const fs::path& target, const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) failWrite(target, "opening folder", folder, errno);
    // Some file systems cannot sync a folder at all; the rename is done, there is nothing to retry.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        failWrite(target, "syncing folder", folder, errno);
    }
}

}  // namespace

void AtomicFile::write(const fs::path& target, std::string_view bytes) {
    const fs::path temp = temporaryPathFor(target);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) failWrite(target, "creating", temp, errno);
    try {
        writeAll(fd.get(), bytes, target, temp);
        if (::fsync(fd.get()) != 0) failWrite(target, "syncing", temp, errno);
        if (fd.close() != 0) failWrite(target, "closing", temp, errno);
        if (::rename(temp.c_str(), target.c_str()) != 0) failWrite(target, "renaming", temp, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    fs::path folder = target.parent_path();
    syncFolder(target, folder.empty() ? fs::path(".") : folder);
}

void AtomicFile::removeStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string targetName = target.filename();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename();
        auto writer = writerOfTemporary(name, targetName);
        if (!writer || runsElsewhere(*writer)) continue;
        std::error_code typeError;
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        ::unlink(it->path().c_str());
    }
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    FileDescriptor fd(openToRead(path));
    if (fd.get() < 0) return std::nullopt;
    return readUpTo(fd.get(), path, std::numeric_limits<size_t>::max());
}

std::optional<std::string> AtomicFile::read(const fs::path& path, size_t maxBytes) {
    // Looked at before opening as well as after: opening a device can block or act on its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        failRead(path, errno);
    }
    requireFileOrPipe(path, info);
    FileDescriptor fd(openToRead(path));
    if (fd.get() < 0) return std::nullopt;
    if (::fstat(fd.get(), &info) != 0) failRead(path, errno);
    requireFileOrPipe(path, info);
    return readUpTo(fd.get(), path, maxBytes);
}

}  // namespace engine
