#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "platform/tourney/MatchDelegate.h"
#include "platform/tourney/PlayerInfo.h"
#include "platform/tourney/RuleValue.h"

namespace app {

// The one door from the game code to the tournament platform (platform::TourneyPlatform::current()).
// Every call reads the build's tournament switch first: with it off the game runs as solo
// practice and the platform hears nothing, except from GetPlayer, which asks in either mode.
// Class-wide, main thread only, and nothing is kept between calls; a failure inside the platform
// reaches the caller unchanged.
class MultiplayerModel {
public:
    // Rule names to the text of their values, as the games read them with Tools::getInt/getFloat.
    using MatchRules = std::map<std::string, std::string>;

    // What the bridge reads from its neighbours, set once by the composition root: the build's
    // tournament switch, and the match delegate that the start-up component registered with the
    // platform. Unset, the switch reads off and Launch hands the platform no delegate, so the
    // registered one stays.
    struct Links {
        std::function<bool()> tourneyEnabled;
        std::function<std::shared_ptr<platform::MatchDelegate>()> matchDelegate;
    };
    static void link(Links links);

    class Random;

    // Opens the platform's screens with the match delegate.
    static void Launch();
    static bool IsMatchInProgress();
    // A new map on every call; empty with tournament mode off or without rules.
    static MatchRules GetMatchRules();
    // The score reaches the platform unchanged: no rounding, clamping or conversion.
    static void ReportScore(int score);
    static void ReportScore(float score);
    static void UpdatePlayersCurrentScore(int score);
    static void UpdatePlayersCurrentScore(float score);
    static void AbortMatch();
    static platform::PlayerInfo GetPlayer();

    // How a rule's value reads in GetMatchRules: a text as it is; an integral number with no
    // decimals and no exponent ("240", "100000"), so the games' integer readers take it; any
    // other number as the shortest text that reads back as the same double ("0.1").
    static std::string ruleText(const platform::RuleValue& value);

private:
    static bool tourneyEnabled();
};

// The shared random source. With tournament mode on the draws come from the platform's shared
// sequence, the same for every player of a match; with it off from the engine's generator
// (engine::Random::shared()), so solo practice deals differently every run. The Seeded draws and
// the seed and state always act on the engine's generator, never on the shared sequence.
// Only the list shuffles (app::Tools) draw from here in play: anything else that drew during a
// match would shift every later draw and split the players' deals.
class MultiplayerModel::Random {
public:
    // In [0, 1).
    static float Value();
    static bool Bool();
    // In [0, 2147483647).
    static int32_t ValueInt();
    static float Range(float min, float max);
    // min <= result < max, so a shuffle never indexes past the end of its list; min when
    // max == min. With max < min the engine's formula gives max < result <= min.
    static int Range(int min, int max);

    // The platform shares values, not shapes: in a match these are the formulas below drawn from
    // its shared values, which every player draws alike.
    static engine::Vec3 InsideUnitSphere();
    // A point on the circle, as the system has always drawn it.
    static engine::Vec2 InsideUnitCircle();
    static engine::Vec3 OnUnitSphere();
    static engine::Quat RotationUniform();
    static engine::Quat Rotation();

    static void SetSeed(int seed);
    static engine::Random::State GetState();
    // std::invalid_argument for the all-zero state.
    static void SetState(const engine::Random::State& state);

    static bool SeededBool();
    static float SeededValue();
    static int32_t SeededValueInt();
    static float SeededRange(float min, float max);
    // As Range(int, int), always on the engine's generator.
    static int SeededRange(int min, int max);
};

}  // namespace app
