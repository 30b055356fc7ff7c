/*
 * Checks the exact results of Random's ranges, seeded draws and shapes. With tourneyOn false the
 * values come from the engine's generator, which a test places with stateDrawing or SetSeed; with
 * it true, as the fixture starts, unseeded draws take the fake platform's scripted answers in
 * order. The fixture puts the engine's state back after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/tournament/MultiplayerModel.h"
#include "tests/app/tournament/BridgeFixture.h"

using app::test::stateDrawing;
using Random = app::MultiplayerModel::Random;

namespace {
// The largest value the engine and the platform can draw.
constexpr float largestValue = 1.0f - 1.0f / 16777216.0f;
}  // namespace

class MultiplayerModelRandomTest : public app::test::BridgeFixture {};

TEST_F(MultiplayerModelRandomTest, IntegerRangesScaleTheEngineValueAndNeverReachMax) {
    tourneyOn = false;
    struct Case {
        float value;
        int min;
        int max;
        int result;
    };
    // The result is min plus value times the span, cut toward zero: 0.99 * 10 = 9.9 gives 9, and 5
    // + 0.5 * -2 gives 4. For INT_MAX the span rounds to 2^31 as a float, and times 1 - 2^-24 that
    // is 2^31 - 128 = 2147483520. From INT_MIN the span is 2^32, whose product 4294967040 needs
    // more than 32 bits before min is added.
    const Case cases[] = {
        {0.99f, 0, 10, 9},
        {0.5f, 0, 10, 5},
        {0.0f, 0, 10, 0},
        {0.5f, -5, 5, 0},
        {0.5f, 5, 5, 5},
        // Reversed bounds keep the formula: toward zero from min.
        {0.5f, 5, 3, 4},
        {largestValue, 0, 1, 0},
        {largestValue, 0, 2, 1},
        {largestValue, 0, 52, 51},
        {largestValue, -5, 5, 4},
        // Past 2^24 the span itself rounds in float; the result still stays below max.
        {largestValue, 0, 16777217, 16777215},
        {largestValue, 0, 33554431, 33554430},
        {largestValue, 0, INT_MAX, 2147483520},
        {largestValue, INT_MIN, INT_MAX, 2147483392},
        {largestValue, INT_MAX - 1, INT_MAX, INT_MAX - 1},
    };
    // Switched off, both families must agree. The lambdas pick the int overloads.
    const std::function<int(int, int)> draws[] = {[](int a, int b) { return Random::Range(a, b); },
                                                  [](int a, int b) { return Random::SeededRange(a, b); }};
    for (const auto& draw : draws) {
        for (const auto& c : cases) {
            // Set again before each draw, because drawing moves the generator on.
            Random::SetState(stateDrawing(c.value));
            EXPECT_EQ(draw(c.min, c.max), c.result) << c.value << " in " << c.min << ".." << c.max;
        }
    }
}

TEST_F(MultiplayerModelRandomTest, APlatformRangeOutsideItsBoundsIsRefusedBeforeAnyListIsIndexed) {
    // One answer is used per call: 51 is the last valid index, 52 equals the excluded max, -1 is
    // below min, and 5 goes to the empty span, where it is accepted.
    fake->scriptedRanges = {51, 52, -1, 5};
    EXPECT_EQ(Random::Range(0, 52), 51);
    EXPECT_THROW(Random::Range(0, 52), std::out_of_range);
    EXPECT_THROW(Random::Range(0, 52), std::out_of_range);
    // No bounds to break when there is no span.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(MultiplayerModelRandomTest, SeededDrawsReplayAfterTheSameSeedOrState) {
    for (bool on : {false, true}) {
        tourneyOn = on;
        // Alternates integer ranges and plain values, so a replay has to match across both kinds
        // of draw.
        auto run = [] {
            std::vector<float> values;
            for (int i = 0; i < 20; ++i)
                values.push_back(i % 2 ? Random::SeededValue()
                                       : static_cast<float>(Random::SeededRange(0, 52)));
            return values;
        };
        Random::SetSeed(7);
        auto first = run();
        Random::SetSeed(7);
        EXPECT_EQ(run(), first);
        // The sign of the seed counts: -7 must not give the sequence of 7.
        Random::SetSeed(-7);
        EXPECT_NE(run(), first);

        // Taken after 20 draws, so the replay starts in the middle of a sequence and not at a
        // seed.
        auto state = Random::GetState();
        auto fromState = run();
        Random::SetState(state);
        EXPECT_EQ(run(), fromState);
    }
    EXPECT_TRUE(fake->calls().empty());
    // The empty state is refused; a generator of this xoshiro kind would give zero forever from
    // all zeros.
    EXPECT_THROW(Random::SetState({}), std::invalid_argument);
}

// In a match the shapes are drawn from the platform's values, in the order they are named.
TEST_F(MultiplayerModelRandomTest, ShapesFollowTheirFormulasOnTheDrawnValues) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };

    // Radius 1, theta = pi * 0.5 and phi = 2 pi * 0.25 point straight along y.
    fake->scriptedValues = {1.0f, 0.5f, 0.25f};
    auto sphere = Random::InsideUnitSphere();
    EXPECT_TRUE(near(sphere.x, 0.0f) && near(sphere.y, 1.0f) && near(sphere.z, 0.0f))
        << sphere.x << " " << sphere.y << " " << sphere.z;

    fake->scriptedValues = {0.25f, 0.25f, 0.0f};
    auto rotation = Random::RotationUniform();
    EXPECT_TRUE(near(rotation.x, std::sqrt(0.75f)) && near(rotation.y, 0.0f) && near(rotation.z, 0.0f) &&
                near(rotation.w, 0.5f));

    // The first pair falls outside the unit disc and is drawn again.
    fake->scriptedValues = {0.99f, 0.99f, 0.75f, 0.5f};
    // Empties the call record, so the count below covers this shape alone: two pairs, 4 values.
    fake->clearCalls();
    auto surface = Random::OnUnitSphere();
    // 0.75 and 0.5 map to 0.5 and 0 in the disc, with squared length 0.25. That gives x = 2 * 0.5
    // * sqrt(0.75) and z = 2 * 0.25 - 1 = -0.5.
    EXPECT_TRUE(near(surface.x, std::sqrt(0.75f)) && near(surface.y, 0.0f) && near(surface.z, -0.5f));
    EXPECT_EQ(fake->calls().size(), 4u);

    // A single value is the angle, and the point lies on the circle itself: a quarter turn gives
    // (0, 1).
    fake->scriptedValues = {0.25f};
    auto circle = Random::InsideUnitCircle();
    EXPECT_TRUE(near(circle.x, 0.0f) && near(circle.y, 1.0f));

    // Solo, the same formulas on the engine's values.
    tourneyOn = false;
    Random::SetSeed(3);
    // A separate generator in the same state foretells the three values without moving the shared
    // one.
    engine::Random same(0);
    same.setState(Random::GetState());
    // Declarators in one declaration are evaluated left to right, so the draws come in the order
    // radius, theta, phi.
    const float r = same.value(), theta = 3.14159265f * same.value(), phi = 6.28318531f * same.value();
    sphere = Random::InsideUnitSphere();
    EXPECT_TRUE(near(sphere.x, r * std::cos(phi) * std::sin(theta)) &&
                near(sphere.y, r * std::sin(phi) * std::sin(theta)) && near(sphere.z, r * std::cos(theta)));
    auto state = Random::GetState();
    auto uniform = Random::RotationUniform();
    Random::SetState(state);
    EXPECT_EQ(Random::Rotation(), uniform);
}
