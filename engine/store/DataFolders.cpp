/*
 * Resolves three folders, from the environment or from one given root, and makes them on disk as a
 * separate step. Both factories only compute paths, so create() has to run before anything is
 * written there. Each folder is resolved on its own: one may follow its XDG variable while another
 * falls back to HOME.
 */
#include "engine/store/DataFolders.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Only absolute values count: a relative XDG_* or HOME would make the folders depend on
// whatever the current directory happens to be at start-up.
std::optional<fs::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

DataFolders DataFolders::forApp(std::string_view appName) {
    // Joining an absolute path replaces the base and ".." climbs out of it, so either would land
    // outside the base folder.
    if (appName.empty() || appName == "." || appName == ".." || appName.find('/') != std::string_view::npos ||
        appName.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("DataFolders: app name \"" + std::string(appName) +
                                    "\" is not a plain folder name");
    }
    const auto home = absoluteEnv("HOME");
    // Stays empty until a folder needs it, which also tells the check below whether to warn.
    fs::path fallback;

    // With HOME=/home/a, XDG_DATA_HOME=rel and app "chess", data becomes
    // /home/a/.local/share/chess.
    auto pick = [&](const char* variable, const char* homeRelative, const char* fallbackName) {
        if (auto base = absoluteEnv(variable)) return *base / appName;
        if (home) return *home / homeRelative / appName;
        // Absolute, so a later change of directory does not move the folders.
        if (fallback.empty()) fallback = fs::current_path() / ".cardgames";
        return fallback / fallbackName;
    };

    DataFolders folders;
    folders.data = pick("XDG_DATA_HOME", ".local/share", "data");
    folders.state = pick("XDG_STATE_HOME", ".local/state", "state");
    folders.cache = pick("XDG_CACHE_HOME", ".cache", "cache");
    if (!fallback.empty()) {
        Log::warning("DataFolders: HOME is not set to an absolute folder; using " + fallback.string());
    }
    return folders;
}

DataFolders DataFolders::underRoot(const fs::path& dir) {
    return DataFolders{dir / "data", dir / "state", dir / "cache"};
}

void DataFolders::create() const {
    // Stops at the first failure; folders already made stay.
    for (const fs::path* folder : {&data, &state, &cache}) {
        std::error_code ec;
        fs::create_directories(*folder, ec);
        // A file standing where the folder should be is not always reported, so check the result.
        if (!ec && !fs::is_directory(*folder)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            throw std::runtime_error("DataFolders: cannot create folder " + folder->string() + ": " +
                                     ec.message());
        }
    }
}

}  // namespace engine
