#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that a crash or power cut cannot leave half-written: a reader sees
// either the previous content or the new one, never a mix or an empty file.
class AtomicFile {
public:
    // Writes `bytes` to a temporary file next to `target` (same folder, so the rename stays on one
    // file system), flushes it to disk, renames it over `target` and flushes the folder so the
    // rename itself survives a power cut. The folder must exist. On failure the temporary file is
    // removed and std::runtime_error names the file and the system's reason.
    static void write(const std::filesystem::path& target, std::string_view bytes);

    // Removes the temporary files that writes of `target` left behind when their process died
    // mid-write: regular files in target's folder named as write names them, whose process no
    // longer runs (or is this one, which is not writing while it calls this). Anything else is
    // left alone, a live writer's file included. Best effort: what cannot be listed or removed stays.
    static void removeStaleTemporaries(const std::filesystem::path& target);

    // The whole content, or nullopt when the file does not exist. Any other failure to read
    // (a folder in its place, no permission, an I/O error) throws std::runtime_error.
    static std::optional<std::string> read(const std::filesystem::path& path);
    // As read(), for a file a user names: only a file or a pipe (a device may never end) of at most
    // `maxBytes`, which is checked by reading no more than one byte past it. Anything else throws
    // std::runtime_error naming the file and why.
    static std::optional<std::string> read(const std::filesystem::path& path, size_t maxBytes);
};

}  // namespace engine
