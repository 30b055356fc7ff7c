/*
 * Turns the tournament command-line options into settings and builds the local platform from them.
 * The caller feeds its arguments to parse one index at a time, and runs check only when all are
 * read, since the two options may come in either order. Then install creates the platform, puts it
 * in the process-wide slot and hands the same object to the lobby scene.
 */
#include "platform/tourney/TourneyOptions.h"

#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyLobby.h"

namespace platform {

TourneyOptions::Parsed TourneyOptions::parse(const std::vector<std::string>& args, size_t& i,
                                             TourneyOptions& options) {
    Parsed parsed;
    const std::string& arg = args[i];
    if (arg == "--tournament") {
        parsed.taken = true;
        options.enabled = true;
    } else if (arg == "--match-file") {
        parsed.taken = true;
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            parsed.error = "--match-file needs a file";
        } else {
            // Leaves i on the value, so the caller's own loop step goes to the next option:
            // {"--match-file", "a.json"} read at 0 ends with i at 1.
            options.matchFile = args[++i];
            options.matchFileGiven = true;
        }
    }
    return parsed;
}

std::string TourneyOptions::check() const {
    if (matchFileGiven && !enabled) return "--match-file goes with --tournament";
    return {};
}

std::string TourneyOptions::usage() {
    return "  --tournament      play tournament matches on the local platform: its lobby lists\n"
           "                    the matches of the match file\n"
           "  --match-file FILE with --tournament: the match file (default config/matches.json;\n"
           "                    see config/matches.example.json)\n";
}

std::shared_ptr<LocalTourney> TourneyOptions::install(engine::SceneManager& scenes,
                                                      const std::filesystem::path& stateFolder) const {
    LocalTourney::Settings settings;
    // With the switch off, the path stays as Settings constructs it.
    if (enabled) settings.matchFile = matchFile;
    settings.stateFolder = stateFolder;
    auto tourney = std::make_shared<LocalTourney>(std::move(settings));
    TourneyPlatform::install(tourney);
    TourneyLobby::registerScene(scenes, tourney);
    return tourney;
}

}  // namespace platform
