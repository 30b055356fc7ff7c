#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/tournament/MultiplayerModel.h"
#include "engine/base/Random.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"

namespace app::test {

// A match delegate that only counts what it hears.
struct CountingDelegate : platform::MatchDelegate {
    int begins = 0;
    int exits = 0;
    void onMatchWillBegin(const platform::MatchInfo&) override { ++begins; }
    void onTourneyWillExit() override { ++exits; }
};

// The bridge over a recording platform, with the tournament switch and the match delegate in the
// test's hands. The engine's generator is saved and put back, so no test leaves it moved.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedState_ = engine::Random::shared().state();
        platform::TourneyPlatform::install(fake);
        MultiplayerModel::link({[this] { return tourneyOn; }, [this] { return delegate; }});
    }
    void TearDown() override {
        MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        engine::Random::shared().setState(savedState_);
    }

    // A fresh platform for the next step of a test, installed as the current one.
    void installFreshPlatform() {
        fake = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(fake);
    }

    bool tourneyOn = true;
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();

private:
    engine::Random::State savedState_;
};

// The engine state whose next value() is `value` (a multiple of 2^-24 in [0, 1)), so a test can
// hand the engine's draws an exact value. The generator's output is rotl(s1 * 5, 7) * 9 and
// value() keeps its top 24 bits; this undoes both steps.
inline engine::Random::State stateDrawing(float value) {
    const uint32_t out = static_cast<uint32_t>(value * 16777216.0f) << 8;
    uint32_t x = out * 0x38E38E39u;  // the inverse of 9 modulo 2^32
    x = (x >> 7) | (x << 25);
    return {{1u, x * 0xCCCCCCCDu, 0u, 0u}};  // the inverse of 5
}

}  // namespace app::test
