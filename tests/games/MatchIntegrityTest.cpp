#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/MatchGames.h"
#include "tests/support/MatchRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::MatchGame;

struct Case {
    MatchGame game;
    uint64_t seed;
};

// One seed a game, so the suite stays quick under the sanitizers, taking turns down the list: a
// patient player in a cash match (seed 2) and a restless one, new to the game, in a points match
// (seed 3). bench_match_integrity plays many more.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& game : testing_support::matchGames()) out.push_back({game, 2 + out.size() % 2});
    return out;
}

class MatchIntegrityTest : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) { *out << c.game.name << ", seed " << c.seed; }

}  // namespace

TEST_P(MatchIntegrityTest, RandomPlayEndsEveryMatchWithOneReportOfTheSummarysScore) {
    engine::test::TempFolder folder;
    testing_support::MatchRunSettings settings;
    settings.seed = GetParam().seed;
    // Short rounds at a slow device's frame rate, for the same reason.
    settings.frameTime = 1.0f / 30.0f;
    settings.roundTime = 10.0f;
    settings.folder = folder.path();
    const auto report = testing_support::playMatches(GetParam().game, settings);
    for (const auto& failure : report.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(report.matches, settings.matches);
    EXPECT_EQ(report.ended, report.matches) << "every match reached its end";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, MatchIntegrityTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char c : std::string(info.param.game.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
