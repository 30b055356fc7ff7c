/*
 * Checks the hand that shows a new player where to tap, on a real table from Flenz21Table. The tip
 * appears at the end of the deal, waits 2 s, then moves its hand across the four stack markers for
 * tipRepeats cycles and hides itself. A tap on a stack ends it sooner. The tests step time with
 * run(), so their durations are tied to the tip's own timing.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "games/flenz21/Flenz21PregameTipView.h"
#include "tests/games/flenz21/Flenz21Table.h"

using namespace flenz21_testing;
using flenz21::Flenz21PregameTipView;

namespace {

class Flenz21PregameTipViewTest : public Flenz21Table {
protected:
    Flenz21PregameTipView& tip() { return *game->tipView; }
    float handX() { return tip().hand.pointerMover->position().x; }
};

}  // namespace

TEST_F(Flenz21PregameTipViewTest, TheHandTapsTheFourStacksLeftToRightAndTheTipEndsAfterFiveCycles) {
    start();
    ASSERT_TRUE(tip().showing()) << "shown at the end of the deal";
    // The deal's wait has passed; the first cycle starts 2 s after the deal.
    run(1.6f);
    const float y = tip().hand.pointerMover->position().y;
    EXPECT_NEAR(handX(), tip().pointerPos1->transform().position().x, 0.5f);
    run(1.2f);
    EXPECT_NEAR(handX(), tip().pointerPos2->transform().position().x, 0.5f);
    run(1.2f);
    EXPECT_NEAR(handX(), tip().pointerPos3->transform().position().x, 0.5f);
    run(1.2f);
    EXPECT_NEAR(handX(), tip().pointerPos4->transform().position().x, 0.5f);
    EXPECT_NEAR(tip().hand.pointerMover->position().y, y, 1e-3f) << "a level route";
    // 5.2 s have run since start(), and this brings it to 39.0 s. The tip ends at about 2 + 5 x
    // 7.5 = 39.5 s, between this check and the one a second later.
    run(40.0f - 5.7f - 0.5f);
    EXPECT_TRUE(tip().showing()) << "five cycles of 7.5 s";
    run(1.0f);
    EXPECT_FALSE(tip().showing());
}

TEST_F(Flenz21PregameTipViewTest, ATapOnAStackHidesItAndADrawDoesNot) {
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Five)}));
    tapDeck();
    EXPECT_TRUE(tip().showing()) << "a skip leaves it";
    place(0);
    EXPECT_FALSE(tip().showing()) << "a placement hides it";
    // A refused tap hides it too, where busts are off.
    tip().show();
    game->allowBusts = false;
    place(0);
    ASSERT_EQ(table(0)->numCards(), 2);
    // The card placed just before has hidden the tip again, so it must be shown anew for the
    // refusal to be what hides it.
    tip().show();
    tapStack(0);
    run(0.2f);
    EXPECT_FALSE(tip().showing()) << "a refused placement hides it as well";
}

TEST_F(Flenz21PregameTipViewTest, NoCyclesHidesItAfterTheStartDelay) {
    start();
    tip().tipRepeats = 0;
    tip().show();
    run(1.9f);
    EXPECT_TRUE(tip().showing());
    run(0.2f);
    EXPECT_FALSE(tip().showing());
}

TEST_F(Flenz21PregameTipViewTest, MarkersAtDifferentHeightsStillGiveALevelRoute) {
    start();
    // One marker moves up by 90 and another down by 60 before show(). The 4 s sampled below, at
    // 1.2 s a stack, take the hand past both.
    tip().pointerPos2->transform().setPosition(tip().pointerPos2->transform().position() + engine::Vec3{0.0f, 90.0f, 0.0f});
    tip().pointerPos4->transform().setPosition(tip().pointerPos4->transform().position() - engine::Vec3{0.0f, 60.0f, 0.0f});
    tip().show();
    run(2.1f);
    const float y = tip().hand.pointerMover->position().y;
    for (int i = 0; i < 40; ++i) {
        run(0.1f);
        EXPECT_NEAR(tip().hand.pointerMover->position().y, y, 1e-3f);
    }
}
