#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneManager;
}

namespace platform {

class LocalTourney;

// The executable's tournament options:
//   --tournament        play matches on the local platform
//   --match-file FILE   the match file (default config/matches.json)
struct TourneyOptions {
    static constexpr const char* defaultMatchFile = "config/matches.json";

    bool enabled = false;
    std::filesystem::path matchFile = defaultMatchFile;
    bool matchFileGiven = false;

    struct Parsed {
        bool taken = false;  // args[i] was one of ours
        std::string error;   // empty when it was good
    };
    // Reads args[i] when it is a tournament option, moving i past its value.
    static Parsed parse(const std::vector<std::string>& args, size_t& i, TourneyOptions& options);
    // Once every option is read: an error text, or empty.
    std::string check() const;
    // The lines the executable's usage text lists.
    static std::string usage();

    // Makes the local platform (results in `stateFolder`), installs it as the process's
    // tournament platform and adds its lobby scene to `scenes`. The platform exists whether the
    // tournament switch is on or off, as the game registers its match delegate either way; the
    // match file is read only when it is on.
    std::shared_ptr<LocalTourney> install(engine::SceneManager& scenes,
                                          const std::filesystem::path& stateFolder) const;
};

}  // namespace platform
