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

inline constexpr auto tinyParams = [] {
    using S = TinySession;
    using Param = cards::SessionParam<S>;
    return cards::sessionParams<S>(
        Param::count("Draws", &S::draws, &S::drawsDefault, 3), Param::round(),
        Param::count("Freebies", &S::freebies, &S::freebiesDefault, 2, ParamBound::AtLeastZero),
        Param::points("Points", &S::points, &S::pointsDefault, 20.0f),
        Param::points(nullptr, &S::silent, &S::silentDefault, 5.0f));
}();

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

    tinyParams.read(s, Rules{{"Draws", "5"}, {"Freebies", "0"}, {"Points", "7.5"}, {"RoundTime", "90"}});
    EXPECT_EQ(s.draws, 5);
    EXPECT_EQ(s.freebies, 0);
    EXPECT_EQ(s.points, 7.5f);
    EXPECT_EQ(s.roundTime, 90.0f);
    EXPECT_EQ(s.drawsDefault, 3) << "a match never changes a default";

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
    const Case cases[] = {
        {"all taken", 4, 60.0f, 1, 0.0f, 4, 60.0f, 1, 0.0f},
        {"zero: a count refuses, a count from zero and points take it", 0, 0.0f, 0, 0.0f, 3, 300.0f, 0, 0.0f},
        {"negative", -1, -1.0f, -1, -1.0f, 3, 300.0f, 2, 20.0f},
        {"past the bounds", 1'000'000'000, 86401.0f, 1'000'000'000, 10001.0f, 1'000'000'000, 300.0f,
         1'000'000'000, 20.0f},
        {"not a number", 3, nan, 2, nan, 3, 300.0f, 2, 20.0f},
    };
    for (const auto& c : cases) {
        TinySession s;
        tinyParams.take(s, c.draws, c.round, c.freebies, c.points, 9.0f);
        EXPECT_EQ(s.draws, c.drawsIn) << c.name;
        EXPECT_EQ(s.roundTime, c.roundIn) << c.name;
        EXPECT_EQ(s.freebies, c.freebiesIn) << c.name;
        EXPECT_EQ(s.points, c.pointsIn) << c.name;
        EXPECT_EQ(s.silent, 9.0f) << c.name;
    }
    TinySession s;
    tinyParams.read(s, Rules{{"Draws", "x"}, {"Freebies", "2.5"}, {"Points", "inf"}, {"RoundTime", ""}});
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.freebies, 2);
    EXPECT_EQ(s.points, 20.0f);
    EXPECT_EQ(s.roundTime, 300.0f);
}

TEST(SessionParamsTest, AValueOfTheWrongKindIsAFaultOfTheCaller) {
    TinySession s;
    EXPECT_THROW(tinyParams.take(s, 3.0f, 60.0f, 1, 0.0f, 1.0f), std::logic_error);
    EXPECT_THROW(tinyParams.take(s, 3, 60, 1, 0.0f, 1.0f), std::logic_error);
}
