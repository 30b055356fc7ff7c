// Whole tournament matches of every game under the seeded random player, many more seeds than
// the tests run: prints how many seeds and matches each game played and every failure with the
// seed that replays it (`--game NAME --first SEED --seeds 1`). Exit status 1 when any failed.
//
//   bench_match_integrity [--seeds N] [--first SEED] [--matches M] [--game NAME] [--fps 60|30]
//                         [--round SECONDS]
// --round replaces the rows' round time; --game may be given more than once.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/MatchGames.h"
#include "tests/support/MatchRun.h"

namespace {

// Settings for one run. The defaults here are what a bare command line gets: seeds 1 to 20 for
// each game, two matches asked for per seed, at 60 frames a second.
struct Options {
    uint64_t first = 1;
    int seeds = 20;
    int matches = 2;
    float frameTime = 1.0f / 60.0f;
    // Zero means no --round was given, and it is passed on to the match settings as it stands.
    // Parsing refuses zero as an explicit value, so the two cases can't be confused.
    float roundTime = 0.0f;
    // Borrowed pointers to the table of games: the entries must outlive the run.
    std::vector<const testing_support::MatchGame*> games;
};

// Reads the arguments as flag and value pairs. A repeated flag overwrites its earlier value,
// except --game, which adds to the list. On false, options may be half filled, so the caller must
// not use them.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Every flag takes a value, so a lone last word such as --help also ends in the usage
        // text.
        if (!value) return false;
        ++i;
        char* end = nullptr;
        if (arg == "--seeds") {
            options.seeds = static_cast<int>(std::strtol(value, &end, 10));
        } else if (arg == "--first") {
            options.first = std::strtoull(value, &end, 10);
        } else if (arg == "--matches") {
            options.matches = static_cast<int>(std::strtol(value, &end, 10));
        } else if (arg == "--fps") {
            const long fps = std::strtol(value, &end, 10);
            if (fps != 30 && fps != 60) return false;
            options.frameTime = 1.0f / static_cast<float>(fps);
        } else if (arg == "--round") {
            options.roundTime = std::strtof(value, &end);
            // Written as a negation so that NaN, which strtof accepts, is refused along with zero
            // and negatives.
            if (!(options.roundTime > 0.0f)) return false;
        } else if (arg == "--game") {
            const auto* game = testing_support::findMatchGame(value);
            if (!game) return false;
            options.games.push_back(game);
            // A name leaves end null, which the number check below the chain would refuse.
            continue;
        } else {
            return false;
        }
        // The whole value must be a number: for "20x" the parser stops at the x and the run is
        // refused.
        if (!end || *end != '\0') return false;
    }
    if (options.seeds < 1 || options.matches < 1) return false;
    if (options.games.empty())
        for (const auto& game : testing_support::matchGames()) options.games.push_back(&game);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--seeds N] [--first SEED] [--matches M] [--game NAME] [--fps 60|30] [--round SECONDS]\n"
                     "games:",
                     argv[0]);
        for (const auto& game : testing_support::matchGames()) std::fprintf(stderr, " \"%s\"", game.name);
        std::fprintf(stderr, "\n");
        // Kept apart from 1, which means that matches failed.
        return 2;
    }
    // The process id keeps runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("match-integrity-" + std::to_string(::getpid()));
    int seeds = 0;
    int matches = 0;
    int ended = 0;
    int failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto* game : options.games) {
        const auto gameStart = std::chrono::steady_clock::now();
        int gameMatches = 0;
        int gameEnded = 0;
        int gameFailures = 0;
        double played = 0.0;
        for (int s = 0; s < options.seeds; ++s) {
            testing_support::MatchRunSettings settings;
            // Seeds are consecutive: --first 7 --seeds 3 plays 7, 8 and 9.
            settings.seed = options.first + static_cast<uint64_t>(s);
            settings.matches = options.matches;
            settings.frameTime = options.frameTime;
            settings.roundTime = options.roundTime;
            settings.folder = root / (std::string(game->name) + "-" + std::to_string(settings.seed));
            // Each seed starts from an empty folder, even when a game is named twice or an earlier
            // process with the same id left files behind.
            std::filesystem::remove_all(settings.folder);
            std::filesystem::create_directories(settings.folder);
            const auto report = testing_support::playMatches(*game, settings);
            gameMatches += report.matches;
            gameEnded += report.ended;
            played += report.playedSeconds;
            // Counts failures, not failing seeds: one seed reporting three adds three.
            gameFailures += static_cast<int>(report.failures.size());
            for (const auto& failure : report.failures) std::printf("FAIL %s\n", failure.c_str());
            // Only a failing seed's folder stays on disk for inspection.
            if (report.failures.empty()) std::filesystem::remove_all(settings.folder);
            // Output to a pipe or file is buffered in blocks; flushing after each seed shows
            // failures during a long run.
            std::fflush(stdout);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - gameStart).count();
        std::printf("%s: %d seeds (%llu to %llu), %d matches, %d ended, %d failures; %.0f s played in %.1f s\n",
                    game->name, options.seeds, static_cast<unsigned long long>(options.first),
                    static_cast<unsigned long long>(options.first + static_cast<uint64_t>(options.seeds) - 1),
                    gameMatches, gameEnded, gameFailures, played, took);
        std::fflush(stdout);
        // Summed over games, so 20 seeds on three games count as 60.
        seeds += options.seeds;
        matches += gameMatches;
        ended += gameEnded;
        failures += gameFailures;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("all: %zu games, %d seeds, %d matches, %d ended, %d failures, %.1f s\n", options.games.size(),
                seeds, matches, ended, failures, took);
    std::error_code ec;
    // The error code overload doesn't throw on a file system error, so a failed cleanup leaves the
    // exit status alone.
    if (failures == 0) std::filesystem::remove_all(root, ec);
    return failures == 0 ? 0 : 1;
}
