#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/MatchGames.h"
#include "tests/support/MatchRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::MatchGame;

struct Case {
    MatchGame game;
    uint64_t seed;
    // The row's own round, as the bench plays it, in place of the short test round.
    bool ownRound = false;
};

// One seed a game, so the suite stays quick under the sanitizers, taking turns down the list:
// with the mouse a patient player in a cash match (2) and a restless one, new to the game, in a
// points match (3); with a finger a patient player in a points match (4) and a restless one in a
// cash match (5). bench_match_integrity plays many more.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& game : testing_support::matchGames()) out.push_back({game, 2 + out.size() % 4});
    // Seeds with which the bench once found a fault, replayed as it played them.
    const std::pair<const char*, uint64_t> replays[] = {
        {"Pyramid", 8},  // a King on the done pile tapped: its throw asked for a tap again, forever
    };
    for (const auto& [name, seed] : replays)
        if (const auto* game = testing_support::findMatchGame(name)) out.push_back({*game, seed, true});
    return out;
}

class MatchIntegrityTest : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) { *out << c.game.name << ", seed " << c.seed; }

std::string caseName(const Case& c) {
    std::string name;
    for (char ch : std::string(c.game.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return c.ownRound ? name + "Seed" + std::to_string(c.seed) : name;
}

}  // namespace

TEST_P(MatchIntegrityTest, RandomPlayEndsEveryMatchWithOneReportOfTheSummarysScore) {
    engine::test::TempFolder folder;
    testing_support::MatchRunSettings settings;
    settings.seed = GetParam().seed;
    // Short rounds at a slow device's frame rate, for the same reason.
    settings.frameTime = 1.0f / 30.0f;
    if (!GetParam().ownRound) settings.roundTime = 10.0f;
    settings.folder = folder.path();
    const auto report = testing_support::playMatches(GetParam().game, settings);
    for (const auto& failure : report.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(report.matches, settings.matches);
    EXPECT_EQ(report.ended, report.matches) << "every match reached its end";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, MatchIntegrityTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); });
