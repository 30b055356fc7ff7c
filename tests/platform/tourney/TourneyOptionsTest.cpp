/*
 * Checks how the tournament arguments are read and what installing the chosen options does to the
 * process. parseAll feeds a whole argument list through parse and then check, and the table
 * compares the options and the first error. The install test goes through solo play, tournament
 * play and removal in turn, because all three share the one current platform.
 */
#include "platform/tourney/TourneyOptions.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/tourney/LocalTourney.h"
#include "tests/platform/tourney/RecordingDelegate.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

using platform::LocalTourney;
using platform::TourneyOptions;
using platform::TourneyPlatform;

namespace {
// Reads every argument as the executable would: ours through parse, anything else is an error.
std::pair<TourneyOptions, std::string> parseAll(const std::vector<std::string>& args) {
    TourneyOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // parse moves i past a value it consumes. Without that, the "m.json" after --match-file
        // would come round as an argument of its own and be reported as not ours.
        auto parsed = TourneyOptions::parse(args, i, options);
        if (!parsed.taken) return {options, "not ours: " + args[i]};
        if (!parsed.error.empty()) return {options, parsed.error};
    }
    // The check waits for the whole list because the switches may come in either order:
    // --match-file ahead of --tournament is valid.
    return {options, options.check()};
}
}  // namespace

TEST(TourneyOptionsTest, ReadsTheTournamentSwitchAndTheMatchFile) {
    struct Case {
        std::vector<std::string> args;
        bool enabled;
        const char* matchFile;
        const char* error;
    };
    // An absent or empty file name is an error and leaves the default path in place, while
    // --match-file without --tournament still stores its path before the check refuses it.
    const Case cases[] = {
        {{}, false, "config/matches.json", ""},
        {{"--tournament"}, true, "config/matches.json", ""},
        {{"--tournament", "--match-file", "my matches.json"}, true, "my matches.json", ""},
        {{"--match-file", "m.json", "--tournament"}, true, "m.json", ""},
        {{"--match-file", "m.json"}, false, "m.json", "--match-file goes with --tournament"},
        {{"--tournament", "--match-file"}, true, "config/matches.json", "--match-file needs a file"},
        {{"--tournament", "--match-file", ""}, true, "config/matches.json", "--match-file needs a file"},
        {{"--frames"}, false, "config/matches.json", "not ours: --frames"},
    };
    for (const auto& c : cases) {
        auto [options, error] = parseAll(c.args);
        std::string context = c.args.empty() ? "(none)" : c.args[0] + " ...";
        EXPECT_EQ(error, c.error) << context;
        EXPECT_EQ(options.enabled, c.enabled) << context;
        EXPECT_EQ(options.matchFile, c.matchFile) << context;
    }
}

TEST(TourneyOptionsTest, InstallMakesTheProcesssPlatformWithItsLobbyAndReadsMatchesOnlyWhenOn) {
    engine::test::TempFolder folder;
    engine::test::writeBytes(folder / "m.json", platform::test::twoMatches);
    testing_support::TestEngine te;
    {
        engine::LogCapture log;
        TourneyOptions off;
        // Names a file that does not exist, so an attempt to read it would show up as a logged
        // error.
        off.matchFile = folder / "missing.json";
        auto solo = off.install(te.engine.scenes(), folder.path());
        EXPECT_EQ(&TourneyPlatform::current(), solo.get());
        EXPECT_TRUE(solo->matches().empty());
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "solo play reads no match file";
    }
    TourneyOptions on;
    on.enabled = true;
    on.matchFile = folder / "m.json";
    auto tourney = on.install(te.engine.scenes(), folder.path());
    // A second install replaces the first, so current() must now be the new object.
    EXPECT_EQ(&TourneyPlatform::current(), tourney.get());
    EXPECT_EQ(tourney->matches().size(), 2u);
    EXPECT_EQ(tourney->resultsPath(), folder / LocalTourney::resultsFileName);
    EXPECT_TRUE(te.engine.scenes().has(LocalTourney::lobbySceneName));

    // The installed platform is process-wide and would outlast this test's engine and folder, so
    // it is taken out here; after that current() throws instead of returning a reference to
    // nothing.
    TourneyPlatform::install(nullptr);
    EXPECT_FALSE(TourneyPlatform::installed());
    EXPECT_THROW(TourneyPlatform::current(), std::logic_error);
}
