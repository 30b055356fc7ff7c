#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the app keeps what it writes: `data` for what the player would miss (records, settings),
// `state` for what merely resumes a session, `cache` for what can be fetched again.
struct DataFolders {
    std::filesystem::path data;
    std::filesystem::path state;
    std::filesystem::path cache;

    // The XDG base folders, each with `appName` appended. An XDG variable that is unset, empty or
    // relative is ignored, as the XDG rules require. Without a usable HOME the folders that would
    // need it go under ./.cardgames (data, state, cache) and a warning is logged.
    // Throws std::invalid_argument when `appName` is empty or not a single plain folder name.
    static DataFolders forApp(std::string_view appName);

    // Everything under one folder (the `--data-dir DIR` option): DIR/data, DIR/state, DIR/cache.
    static DataFolders underRoot(const std::filesystem::path& dir);

    // Creates the three folders and their parents; existing folders are fine.
    // Throws std::runtime_error naming the folder that could not be made.
    void create() const;
};

}  // namespace engine
