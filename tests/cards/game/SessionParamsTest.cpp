/*
 * Feeds values to two small sessions through their parameter tables and checks what ends up in the
 * fields. A table ties each field to its default, its starting value and the test a new value must
 * pass. The session's constructor runs init on its table. After that, read takes text looked up by
 * key, take takes typed values in table order, and useDefaults copies the defaults back. The two
 * ways in must agree, so several tests run the same rows through both.
 */
#include "cards/game/SessionParams.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "cards/game/GameSession.h"

using cards::ParamBound;

namespace {

// A session with one tunable of each kind.
class TinySession : public cards::GameSession {
public:
    int draws{};
    int drawsDefault{};
    int freebies{};
    int freebiesDefault{};
    float points{};
    float pointsDefault{};
    float silent{};
    float silentDefault{};

    TinySession();
};

// The class only declares its constructor, because the table needs the complete class for its
// member pointers and the constructor needs the finished table. Keep the order: class, table,
// constructor.
inline constexpr auto tinyParams = [] {
    using S = TinySession;
    using Param = cards::SessionParam<S>;
    // The order here is the argument order of take: draws, round, freebies, points, silent. The
    // last entry has a null name and so no key for a rule. The tests reach it through init, take
    // and useDefaults instead.
    return cards::sessionParams<S>(
        Param::count("Draws", &S::draws, &S::drawsDefault, 3), Param::round(),
        Param::count("Freebies", &S::freebies, &S::freebiesDefault, 2, ParamBound::AtLeastZero),
        Param::points("Points", &S::points, &S::pointsDefault, 20.0f),
        Param::points(nullptr, &S::silent, &S::silentDefault, 5.0f));
}();

// The solo round of 600 differs from the 300 the tests expect, which shows that a table with the
// plain round entry does not start from the session's own solo round.
TinySession::TinySession() : GameSession(Rounds{.solo = 600.0f}) { tinyParams.init(*this); }

using Rules = std::map<std::string, std::string>;

}  // namespace

TEST(SessionParamsTest, EveryTunableStartsAtItsValueAndDefaultsUndoAMatch) {
    TinySession s;
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.drawsDefault, 3);
    EXPECT_EQ(s.freebiesDefault, 2);
    EXPECT_EQ(s.pointsDefault, 20.0f);
    EXPECT_EQ(s.silent, 5.0f);
    EXPECT_EQ(s.roundTime, 300.0f) << "the round is the base's";

    // Freebies accepts "0" because its bound is AtLeastZero; the same text for Draws would be
    // refused.
    tinyParams.read(s, Rules{{"Draws", "5"}, {"Freebies", "0"}, {"Points", "7.5"}, {"RoundTime", "90"}});
    EXPECT_EQ(s.draws, 5);
    EXPECT_EQ(s.freebies, 0);
    EXPECT_EQ(s.points, 7.5f);
    EXPECT_EQ(s.roundTime, 90.0f);
    EXPECT_EQ(s.drawsDefault, 3) << "a match never changes a default";

    // Both fields are moved off their starting values by hand, so useDefaults has something to
    // undo: silent goes back to 5, while the round must stay at 90.
    s.silent = 1.0f;
    s.roundTime = 90.0f;
    tinyParams.useDefaults(s);
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.freebies, 2);
    EXPECT_EQ(s.points, 20.0f);
    EXPECT_EQ(s.silent, 5.0f);
    EXPECT_EQ(s.roundTime, 90.0f) << "the round's default is the base's round rule";
}

// The positional reader and the rules reader take the same values: the rules read a missing or
// unreadable key as -1.
TEST(SessionParamsTest, EachTestTakesOnlyWhatPassesIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int draws;
        float round;
        int freebies;
        float points;
        int drawsIn;
        float roundIn;
        int freebiesIn;
        float pointsIn;
    };
    // The first four numbers go in and the last four must be in the session afterwards. A refused
    // value leaves 3, 300, 2 or 20. For example, 86401 is one second more than a day (24 * 3600)
    // and leaves the round at 300, while a count of a billion still passes.
    const Case cases[] = {
        {"all taken", 4, 60.0f, 1, 0.0f, 4, 60.0f, 1, 0.0f},
        {"zero: a count refuses, a count from zero and points take it", 0, 0.0f, 0, 0.0f, 3, 300.0f, 0, 0.0f},
        {"negative", -1, -1.0f, -1, -1.0f, 3, 300.0f, 2, 20.0f},
        {"past the bounds", 1'000'000'000, 86401.0f, 1'000'000'000, 10001.0f, 1'000'000'000, 300.0f,
         1'000'000'000, 20.0f},
        {"not a number", 3, nan, 2, nan, 3, 300.0f, 2, 20.0f},
    };
    // Each row gets a fresh session, so a refused value shows the starting value and not one taken
    // by the row before.
    for (const auto& c : cases) {
        TinySession s;
        // The trailing 9 must arrive in every row: a value refused in one place does not stop the
        // ones after it.
        tinyParams.take(s, c.draws, c.round, c.freebies, c.points, 9.0f);
        EXPECT_EQ(s.draws, c.drawsIn) << c.name;
        EXPECT_EQ(s.roundTime, c.roundIn) << c.name;
        EXPECT_EQ(s.freebies, c.freebiesIn) << c.name;
        EXPECT_EQ(s.points, c.pointsIn) << c.name;
        EXPECT_EQ(s.silent, 9.0f) << c.name;
    }
    TinySession s;
    // None of these texts gives a usable value. "2.5" is not cut down to 2 freebies by design of
    // the row: the default is also 2, so the clearer proof for counts is "x" leaving 3.
    tinyParams.read(s, Rules{{"Draws", "x"}, {"Freebies", "2.5"}, {"Points", "inf"}, {"RoundTime", ""}});
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.freebies, 2);
    EXPECT_EQ(s.points, 20.0f);
    EXPECT_EQ(s.roundTime, 300.0f);
}

TEST(SessionParamsTest, AValueOfTheWrongKindIsAFaultOfTheCaller) {
    TinySession s;
    // The values are not converted between int and float. Each call has one argument of the wrong
    // type: 3.0f for a count, then 60 for the round, then 1 for the nameless points. The calls
    // compile and the mismatch shows as an exception at run time, so callers must mind the
    // literal's type.
    EXPECT_THROW(tinyParams.take(s, 3.0f, 60.0f, 1, 0.0f, 1.0f), std::logic_error);
    EXPECT_THROW(tinyParams.take(s, 3, 60, 1, 0.0f, 1.0f), std::logic_error);
    EXPECT_THROW(tinyParams.take(s, 3, 60.0f, 1, 0.0f, 1), std::logic_error)
        << "a tunable without a rule too";
}

namespace {

// A game whose match round falls back to its own, with a switch of each kind.
class SwitchSession : public cards::GameSession {
public:
    bool anyOn{};
    bool anyOnDefault{};
    bool oneOn{};
    bool oneOnDefault{};

    SwitchSession();
};

inline constexpr auto switchParams = [] {
    using S = SwitchSession;
    using Param = cards::SessionParam<S>;
    // The round comes first in this table, so take expects the round, then Any, then One.
    return cards::sessionParams<S>(
        Param::ownRound(), Param::flag("Any", &S::anyOn, &S::anyOnDefault, true, ParamBound::Switch),
        Param::flag("One", &S::oneOn, &S::oneOnDefault, true, ParamBound::SwitchOnOne));
}();

SwitchSession::SwitchSession() : GameSession(Rounds{.tourney = 180.0f, .solo = 600.0f}) {
    switchParams.init(*this);
}

}  // namespace

TEST(SessionParamsTest, ASwitchKeepsItsDefaultOnANegativeValueAndReadsTheRestByItsKind) {
    struct Case {
        const char* text;  // null: the key is missing
        int value;
        bool any;
        bool one;
    };
    // The value column is what take must be given to match the text: a missing key and "1.5" both
    // pair with -1. The row for 2 tells the two kinds apart, since Switch turns on for it and
    // SwitchOnOne turns on for 1 alone.
    const Case cases[] = {
        {nullptr, -1, true, true}, {"-3", -3, true, true}, {"0", 0, false, false},
        {"1", 1, true, true},      {"2", 2, true, false},  {"1.5", -1, true, true},
    };
    for (const Case& c : cases) {
        const std::string row = c.text ? c.text : "(missing)";
        SwitchSession byRules;
        // Both switches start opposite to their default. A negative value must therefore write the
        // default; merely leaving the field alone would fail the first two rows.
        byRules.anyOn = byRules.oneOn = !byRules.anyOnDefault;
        Rules rules;
        if (c.text) rules = {{"Any", c.text}, {"One", c.text}};
        switchParams.read(byRules, rules);
        EXPECT_EQ(byRules.anyOn, c.any) << row;
        EXPECT_EQ(byRules.oneOn, c.one) << row;

        SwitchSession byValues;
        switchParams.take(byValues, 0.0f, c.value, c.value);
        EXPECT_EQ(byValues.anyOn, c.any) << row;
        EXPECT_EQ(byValues.oneOn, c.one) << row;
    }
    SwitchSession s;
    // The defaults are changed after init, and the switches are then turned on. useDefaults must
    // copy the defaults as they are now, not the true given in the table.
    s.anyOnDefault = s.oneOnDefault = false;
    switchParams.take(s, 0.0f, 1, 1);
    switchParams.useDefaults(s);
    EXPECT_FALSE(s.anyOn);
    EXPECT_FALSE(s.oneOn);
}

// A scene may leave another round in the default: the base's round rule keeps it, a game's own
// round sets it back for the mode the defaults were last set for.
TEST(SessionParamsTest, AGamesOwnRoundFallsBackToItsRoundForTheModeInPlay) {
    struct Case {
        const char* name;
        bool tourneyMode;
        const char* round;
        float expected;
    };
    const Case cases[] = {
        {"tournament, no round", true, nullptr, 180.0f},  {"tournament, a round", true, "90", 90.0f},
        {"tournament, no round time", true, "0", 180.0f}, {"solo, no round", false, nullptr, 600.0f},
        {"solo, past a day", false, "90000", 600.0f},
    };
    for (const Case& c : cases) {
        SwitchSession byRules;
        byRules.setRoundDefault(c.tourneyMode);
        // 240 is neither the tournament's 180 nor the solo 600, so a leftover would show at once.
        // It is set after setRoundDefault so that it is what the reader finds.
        byRules.roundTimeDefault = 240.0f;
        Rules rules;
        if (c.round) rules["RoundTime"] = c.round;
        switchParams.read(byRules, rules);
        EXPECT_EQ(byRules.roundTime, c.expected) << c.name;
        // The default is set back even when the match brings a valid round: with "90" in a
        // tournament the round is 90 and the default 180.
        EXPECT_EQ(byRules.roundTimeDefault, c.tourneyMode ? 180.0f : 600.0f) << c.name;

        SwitchSession byValues;
        byValues.setRoundDefault(c.tourneyMode);
        byValues.roundTimeDefault = 240.0f;
        // A positional caller has no missing key, so -1 stands for it, as in the rules reader.
        switchParams.take(byValues, c.round ? std::stof(c.round) : -1.0f, -1, -1);
        EXPECT_EQ(byValues.roundTime, c.expected) << c.name;
    }
    SwitchSession fresh;
    fresh.roundTimeDefault = 240.0f;
    switchParams.read(fresh, Rules{});
    EXPECT_EQ(fresh.roundTime, 600.0f) << "the solo round until a mode is set";

    TinySession base;
    base.roundTimeDefault = 240.0f;
    tinyParams.read(base, Rules{});
    EXPECT_EQ(base.roundTime, 240.0f) << "the base's round rule keeps what the scene left";
}
