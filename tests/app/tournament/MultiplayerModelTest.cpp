/*
 * Checks what MultiplayerModel answers and which calls reach the platform, with the tournament
 * switch on and off. The fixture links the switch and the match delegate as functions, so a test
 * changes them between calls, and the fake platform records each call as a line of text. One table
 * covers the operations in both modes; the tests after it take up a missing platform, the delegate
 * given at launch, scores, and the text form of match rules.
 */
#include "app/tournament/MultiplayerModel.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/util/Tools.h"
#include "platform/tourney/SharedRandom.h"
#include "tests/app/tournament/BridgeFixture.h"

using app::MultiplayerModel;
using platform::RuleValue;
using Random = app::MultiplayerModel::Random;

namespace {

// Writes an answer as text, so that operations of different result types fit one table. Floats
// come out in the shortest form that reads back to the same value, so equal text means equal
// floats.
template <class T>
std::string text(T value) {
    // to_chars has no usable overload for bool, so this branch must be chosen at compile time.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // On failure the range is empty and the result is an empty string.
        return std::string(buffer, ec == std::errc() ? end : buffer);
    }
}

// Joins the rules in the map's own order, which is by name: GameMode comes before RoundTime
// although prepareMatch sets it second.
std::string text(const MultiplayerModel::MatchRules& rules) {
    std::string out;
    for (const auto& [name, value] : rules) out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

// To whole numbers, without a sign on zero.
std::string rounded(engine::Vec2 v) {
    // A tiny negative cosine rounds to -0.0, which to_chars would write as "-0"; adding 0.0f turns
    // it into plain 0.
    return text(std::round(v.x) + 0.0f) + " " + text(std::round(v.y) + 0.0f);
}

using Calls = std::vector<std::string>;

// One operation with its expected answer and expected platform calls, first with the switch on,
// then off. Operations that return nothing answer with an empty string through the comma operator.
struct Row {
    const char* operation;
    std::function<std::string()> call;
    std::string onAnswer;
    Calls onCalls;
    std::string offAnswer;
    Calls offCalls;
};

}  // namespace

class MultiplayerModelTest : public app::test::BridgeFixture {
protected:
    // A platform in the middle of a match, with one scripted shared value and range.
    void prepareMatch() {
        // A new fake starts with an empty call record and no leftover scripts, so a row can
        // compare the whole record with its own calls.
        installFreshPlatform();
        fake->matchInProgress = true;
        fake->rules.set("RoundTime", RuleValue::number(240));
        fake->rules.set("GameMode", RuleValue::text("2"));
        fake->scriptedValues = {0.25f};
        fake->scriptedRanges = {7};
    }
};

TEST_F(MultiplayerModelTest, EveryOperationAsksThePlatformWithTheSwitchOnAndOnlyGetPlayerWithItOff) {
    // The scripted 7 serves integer ranges. A float range is expected to be the first draw of a
    // newly made SharedRandom, worked out here on a separate one.
    const float sharedFloatRange = platform::SharedRandom().range(0.0f, 4.0f);
    // What the first draw after SetSeed(7) must be, taken from a generator that is not the shared
    // one.
    const float seven = engine::Random(7).value();
    // With the switch off, each row's engine draw is 0.5; the platform's value is 0.25, its range 7.
    const Row rows[] = {
        {"Launch", [] { return MultiplayerModel::Launch(), std::string(); }, "", {"launch"}, "", {}},
        {"IsMatchInProgress",
         [] { return text(MultiplayerModel::IsMatchInProgress()); },
         "true",
         {"isMatchInProgress"},
         "false",
         {}},
        {"GetMatchRules",
         [] { return text(MultiplayerModel::GetMatchRules()); },
         "GameMode=2 RoundTime=240",
         {"matchRules"},
         "",
         {}},
        {"ReportScore(int)",
         [] { return MultiplayerModel::ReportScore(734), std::string(); },
         "",
         {"reportScore 734"},
         "",
         {}},
        // Unchanged: the float's own double, not 13.
        {"ReportScore(float)",
         [] { return MultiplayerModel::ReportScore(12.6f), std::string(); },
         "",
         {"reportScore 12.600000381469727"},
         "",
         {}},
        {"UpdatePlayersCurrentScore(int)",
         [] { return MultiplayerModel::UpdatePlayersCurrentScore(5), std::string(); },
         "",
         {"updateCurrentScore 5"},
         "",
         {}},
        {"UpdatePlayersCurrentScore(float)",
         [] { return MultiplayerModel::UpdatePlayersCurrentScore(2.5f), std::string(); },
         "",
         {"updateCurrentScore 2.5"},
         "",
         {}},
        {"AbortMatch",
         [] { return MultiplayerModel::AbortMatch(), std::string(); },
         "",
         {"abortMatch"},
         "",
         {}},
        {"GetPlayer",
         [] { return MultiplayerModel::GetPlayer().id; },
         "fake-player",
         {"player"},
         "fake-player",
         {"player"}},
        {"Random::Value", [] { return text(Random::Value()); }, "0.25", {"randomValue"}, "0.5", {}},
        {"Random::Bool", [] { return text(Random::Bool()); }, "false", {"randomValue"}, "true", {}},
        {"Random::ValueInt",
         [] { return text(Random::ValueInt()); },
         "536870911",
         {"randomValue"},
         "1073741823",
         {}},
        {"Random::Range(float)",
         [] { return text(Random::Range(0.0f, 4.0f)); },
         text(sharedFloatRange),
         {"randomRange 0 4"},
         "2",
         {}},
        {"Random::Range(int)", [] { return text(Random::Range(0, 10)); }, "7", {"randomRange 0 10"}, "5", {}},
        {"Random::InsideUnitCircle",
         [] { return rounded(Random::InsideUnitCircle()); },
         "0 1",
         {"randomValue"},
         "-1 0",
         {}},
        // The seeded family and the seed never reach the platform.
        {"Random::SeededValue", [] { return text(Random::SeededValue()); }, "0.5", {}, "0.5", {}},
        {"Random::SeededBool", [] { return text(Random::SeededBool()); }, "true", {}, "true", {}},
        {"Random::SeededValueInt",
         [] { return text(Random::SeededValueInt()); },
         "1073741823",
         {},
         "1073741823",
         {}},
        {"Random::SeededRange(float)",
         [] { return text(Random::SeededRange(0.0f, 4.0f)); },
         "2",
         {},
         "2",
         {}},
        {"Random::SeededRange(int)", [] { return text(Random::SeededRange(0, 10)); }, "5", {}, "5", {}},
        {"Random::SetSeed",
         [] { return Random::SetSeed(7), text(Random::SeededValue()); },
         text(seven),
         {},
         text(seven),
         {}},
    };
    for (const auto& row : rows) {
        // Both modes run on the same setup, so a difference between them can come only from the
        // switch.
        for (bool on : {true, false}) {
            prepareMatch();
            tourneyOn = on;
            // Placed anew for each run, since an earlier row may have drawn from the generator or
            // seeded it. It also makes the seeded rows answer the same in both modes.
            Random::SetState(app::test::stateDrawing(0.5f));
            EXPECT_EQ(row.call(), on ? row.onAnswer : row.offAnswer)
                << row.operation << (on ? " on" : " off");
            // Read after the operation has run, and compared whole, so an extra call to the
            // platform fails the row as much as a missing one.
            EXPECT_EQ(fake->calls(), on ? row.onCalls : row.offCalls)
                << row.operation << (on ? " on" : " off");
        }
    }
}

TEST_F(MultiplayerModelTest, WithTheSwitchOffNothingButGetPlayerNeedsAPlatform) {
    // With no platform installed, an operation that reaches for it throws, which makes a forgotten
    // check of the switch visible.
    platform::TourneyPlatform::install(nullptr);
    tourneyOn = false;
    EXPECT_NO_THROW({
        MultiplayerModel::Launch();
        EXPECT_FALSE(MultiplayerModel::IsMatchInProgress());
        EXPECT_TRUE(MultiplayerModel::GetMatchRules().empty());
        MultiplayerModel::ReportScore(1);
        MultiplayerModel::ReportScore(1.5f);
        MultiplayerModel::UpdatePlayersCurrentScore(1);
        MultiplayerModel::UpdatePlayersCurrentScore(1.5f);
        MultiplayerModel::AbortMatch();
        Random::Range(0, 52);
        Random::Value();
    });
    // GetPlayer asks the platform whatever the switch says, so here it throws even with the switch
    // off.
    EXPECT_THROW(MultiplayerModel::GetPlayer(), std::logic_error);
    // A failure of the platform side reaches the caller unchanged.
    tourneyOn = true;
    EXPECT_THROW(MultiplayerModel::IsMatchInProgress(), std::logic_error);
}

TEST_F(MultiplayerModelTest, LaunchHandsThePlatformTheStartUpDelegate) {
    // Registered directly with the fake, so that the later part can tell the registered delegate
    // from the one passed to Launch.
    fake->registerMatchDelegate(delegate);
    MultiplayerModel::Launch();
    EXPECT_EQ(fake->launchedDelegate, delegate);

    // Before the start-up component has linked its delegate the registered one stays.
    MultiplayerModel::link({[] { return true; }, nullptr});
    // Dropping the earlier calls leaves just the next Launch in the record. The linked delegate
    // function is now empty, so Launch passes null.
    fake->clearCalls();
    MultiplayerModel::Launch();
    EXPECT_EQ(fake->calls(), (Calls{"launch null"}));
    // Launching with null must not wipe out the delegate registered before.
    EXPECT_EQ(fake->registeredDelegate, delegate);

    // Unlinked, the switch reads off.
    MultiplayerModel::link({});
    fake->clearCalls();
    MultiplayerModel::Launch();
    EXPECT_TRUE(fake->calls().empty());
}

// The fake keeps scores as doubles. 12.6f arrives as 12.600000381469727, and 2147483647 arrives
// exactly, which it would not after a detour through float, where it becomes 2147483648.
TEST_F(MultiplayerModelTest, ScoresReachThePlatformUnchanged) {
    MultiplayerModel::ReportScore(734);
    MultiplayerModel::ReportScore(12.6f);
    MultiplayerModel::ReportScore(2147483647);
    EXPECT_EQ(fake->reportedScores, (std::vector<double>{734, static_cast<double>(12.6f), 2147483647}));
}

TEST_F(MultiplayerModelTest, RuleNumbersReadAsTheGamesReadThem) {
    struct Case {
        RuleValue value;
        const char* text;
    };
    // Whole numbers are written out in full digits, even 1e21, which is past the range of a 64-bit
    // integer. Fractions use the shortest text of the double, so a very small one keeps its
    // exponent, and text rules pass through as they are, empty ones included.
    const Case cases[] = {
        {RuleValue::number(240), "240"},
        // Shortest-form text would write these as "1e+05" and "1e+21", which no integer reader takes.
        {RuleValue::number(100000), "100000"},
        {RuleValue::number(1e21), "1000000000000000000000"},
        {RuleValue::number(-300), "-300"},
        {RuleValue::number(0), "0"},
        {RuleValue::number(0.1), "0.1"},
        {RuleValue::number(2.5), "2.5"},
        {RuleValue::number(static_cast<double>(12.6f)), "12.600000381469727"},
        {RuleValue::number(1e-7), "1e-07"},
        {RuleValue::text("2"), "2"},
        {RuleValue::text("three"), "three"},
        {RuleValue::text(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MultiplayerModel::ruleText(c.value), c.text) << c.text;

    // The same conversion from end to end: the numbers go through GetMatchRules and are read back
    // with the helpers from Tools.
    fake->rules.set("MaxScore", RuleValue::number(100000));
    fake->rules.set("RoundTime", RuleValue::number(240));
    fake->rules.set("Bonus", RuleValue::number(1.25));
    auto rules = MultiplayerModel::GetMatchRules();
    // The -1 passed along differs from each expected number, so a rule that was not found or not
    // readable could not pass for a correct one.
    EXPECT_EQ(foundation::Tools::getInt("MaxScore", rules, -1), 100000);
    EXPECT_EQ(foundation::Tools::getInt("RoundTime", rules, -1), 240);
    EXPECT_EQ(foundation::Tools::getFloat("Bonus", rules, -1.0f), 1.25f);
}

TEST_F(MultiplayerModelTest, EveryCallBuildsANewMap) {
    fake->rules.set("RoundTime", RuleValue::number(240));
    fake->rules.set("GameMode", RuleValue::text("2"));
    auto first = MultiplayerModel::GetMatchRules();
    EXPECT_EQ(first, (MultiplayerModel::MatchRules{{"RoundTime", "240"}, {"GameMode", "2"}}));
    // Changing one entry and erasing another in the returned map must leave the platform's rules
    // alone, as the next call shows.
    first["RoundTime"] = "10";
    first.erase("GameMode");
    EXPECT_EQ(MultiplayerModel::GetMatchRules(),
              (MultiplayerModel::MatchRules{{"RoundTime", "240"}, {"GameMode", "2"}}));

    // A platform without rules gives an empty map, not the entries of an earlier call.
    fake->rules = {};
    EXPECT_TRUE(MultiplayerModel::GetMatchRules().empty());
}
