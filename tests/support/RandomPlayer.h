#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/base/Random.h"
#include "engine/math/Vec2.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A player who does anything a hand can do to a game scene, through the event system: taps and
// double taps on cards, drags of cards onto other cards, piles or anywhere (slow, fast, held
// while the back key or a trip to the background comes between), taps on whatever button shows
// (the bar, the dialogs, the summary), taps anywhere, the back key, trips to the background and
// waits. An odd seed makes a restless player, who soon finds a way to end the game, an even one a
// patient player, whose games mostly run to their time-up. Every choice comes from one seeded stream, and the engine's own generator is seeded from
// it too, so a seed replays the same game exactly.
class RandomPlayer {
public:
    // `step` runs one frame and says whether to go on; an action stops at the first frame that
    // says no (its finger is lifted first).
    RandomPlayer(TestEngine& t, uint64_t seed, std::function<bool()> step);

    // One action and the frames it takes.
    void act();
    // The last actions, oldest first, for a failure's message.
    std::string trail() const;

private:
    bool frame();
    bool frames(int count);
    bool seconds(float time);
    void note(std::string action);
    int pick(int count) { return random_.range(0, count); }
    bool chance(float p) { return random_.value() < p; }

    void tapCard();
    void doubleTap();
    void dragCard();
    void tapButton();
    void tapAnywhere();
    void backKey();
    void trip();
    void wait();

    // Down at `from`, `steps` moves to `to`, up; something else may happen while it is held.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    bool tapAt(engine::Vec2 at);
    void tripNow();
    void release();
    // Where a random card, pile or button of the scene lies on the screen; false when there is none.
    bool cardPoint(engine::Vec2& at);
    bool pilePoint(engine::Vec2& at);
    bool buttonPoint(engine::Vec2& at);
    engine::Vec2 anywhere();
    engine::Vec2 jitter(engine::Vec2 at, float radius);

    TestEngine& t_;
    engine::Random random_;
    std::function<bool()> step_;
    bool patient_;
    bool held_ = false;
    std::deque<std::string> trail_;
};

}  // namespace testing_support
