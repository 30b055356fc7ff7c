/*
 * Plays a table by taps and checks what a column's view puts on screen: its total, its hint arrow
 * and the flare that sweeps over it. A stacked deck fixes the cards in advance, so each total can
 * be worked out by hand. The arrow and flare checks depend on how much time run and step have let
 * pass, so changing one wait shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/games/flenz21/Flenz21Table.h"

using namespace flenz21_testing;

namespace {

class Flenz21StackViewTest : public Flenz21Table {
protected:
    // What the view shows: "t" for a hard total, "low/high" for a soft one.
    std::string shown(int i) {
        auto& v = view(i);
        if (v.scoreSplitParent->activeSelf()) return text(v.scoreSplitLow) + "/" + text(v.scoreSplitHi);
        return text(v.scoreLabel);
    }
    bool arrow(int i) { return view(i).hintShown(); }
    float arrowAlpha(int i) { return view(i).hintArrow->color().a; }
};

}  // namespace

TEST_F(Flenz21StackViewTest, TotalsShowSoftWhileAnAceCanCountEleven) {
    // The first card listed is dealt to the waste and each placement brings up the next. Ace, five
    // and king on stack 0 make 1 or 11, then 6 or 16, then 16 alone, because 26 would bust.
    start(deckStarting({C(Value::Ace), C(Value::Five), C(Value::King), C(Value::Ace, Suit::Spades),
                        C(Value::Ace, Suit::Clubs)}));
    EXPECT_EQ(shown(0), "0") << "an empty stack";
    place(0);
    EXPECT_EQ(shown(0), "1/11");
    place(0);
    EXPECT_EQ(shown(0), "6/16");
    place(0);
    EXPECT_EQ(shown(0), "16") << "the king makes it hard";
    // Only one of two aces can count eleven, since 22 would bust: 1 + 1 or 1 + 11.
    place(1);
    place(1);
    EXPECT_EQ(shown(1), "2/12");
}

TEST_F(Flenz21StackViewTest, AnArrowShowsOnlyAfterThreeSecondsAsALegalTarget) {
    start(deckStarting({C(Value::Two), C(Value::Three)}));
    tapDeck();
    // tapDeck has already run 0.2 s, so this ends about 2.8 s after the tap and the next run
    // passes 3 s.
    run(2.6f);
    EXPECT_FALSE(arrow(0)) << "not yet: the skip's new card restarts the wait";
    run(0.4f);
    ASSERT_TRUE(arrow(0));
    run(0.7f);
    EXPECT_NEAR(arrowAlpha(0), 0.2f, 1e-3f) << "it fades to a fifth";
    EXPECT_NEAR(view(0).hintArrow->transform().localPosition().y, 0.0f, 1e-3f) << "dropped into place";
    tapStack(0);
    t.step(2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(arrow(i)) << "a placement hides every arrow at once";
}

TEST_F(Flenz21StackViewTest, ATargetForOneCardOnlyShowsNoArrow) {
    start(deckStarting({C(Value::King), C(Value::Queen), C(Value::Five), C(Value::Jack, Suit::Hearts),
                        C(Value::Nine)}));
    place(0);
    place(0);
    // 20 on stack 0: the five would bust it; a skip turns the red jack, which busts it too.
    game->allowBusts = false;
    auto& v = view(0);
    v.updateHint(true, true);
    run(1.0f);
    v.updateHint(false, true);
    run(3.0f);
    EXPECT_FALSE(arrow(0)) << "the countdown was cancelled";
    v.updateHint(true, false);
    EXPECT_TRUE(arrow(0)) << "switched at once";
    v.updateHint(false, true);
    EXPECT_TRUE(arrow(0)) << "it fades out first";
    run(0.6f);
    EXPECT_FALSE(arrow(0));
}

TEST_F(Flenz21StackViewTest, AClearSweepsTheFlareUpAndABustDown) {
    start();
    auto& v = view(2);
    v.showFlare(true);
    t.step();
    // Taken one frame into the sweep, while the flare is still in the lower half.
    const float early = v.flare->transform().localPosition().y;
    run(0.6f);
    EXPECT_LT(early, 0.0f);
    EXPECT_NEAR(v.flare->transform().localPosition().y, 400.0f, 1e-3f);
    v.showFlare(false);
    run(0.6f);
    EXPECT_NEAR(v.flare->transform().localPosition().y, -300.0f, 1e-3f);
    v.fxSolveStack = {};
    v.showFlare(true) ;
    run(0.6f);
    EXPECT_NEAR(v.flare->transform().localPosition().y, 400.0f, 1e-3f) << "a missing effect only skips itself";
}
