/*
 * Checks the score display of a dealt table: how score changes queue as bubbles and are paid into
 * the shown score, how strike marks and the wild badge appear and go, and how speed scales time. A
 * score call returns the seconds until its bubble shows, and tests add that delay to their own
 * waits. The bubbles share one queue, so a call's result depends on the calls before it and on the
 * time run in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cards/game/StreakBonusView.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Art.h"
#include "engine/ui/Image.h"
#include "tests/games/flenz21/Flenz21Table.h"

using namespace flenz21_testing;
using flenz21::Flenz21TimerView;

namespace {

class Flenz21TimerViewTest : public Flenz21Table {
protected:
    // The base fixture has to be set up first, since start loads the scene through it; the tests
    // then begin with the deal done.
    void SetUp() override {
        Flenz21Table::SetUp();
        start();
    }
    // The bubbles on show, in the order they were taken from the pool.
    std::vector<cards::StreakBonusView*> bubbles() const {
        std::vector<cards::StreakBonusView*> shown;
        // Pooled bubbles can hang under fxParent while hidden, so these are left out and back() is
        // a bubble on show.
        for (auto* b : display().fxParent->getComponentsInChildren<cards::StreakBonusView>())
            if (b->sceneObject().activeInHierarchy()) shown.push_back(b);
        return shown;
    }
};

}  // namespace

TEST_F(Flenz21TimerViewTest, BubblesQueueAtLeastASecondApartAndAnUnchangedScoreShowsNone) {
    auto& view = display();
    const engine::Vec3 at = table(1)->transform().position();
    EXPECT_NEAR(view.setScoreWithStackBonus(100.0f, at, 3, 0, 1), 0.0f, 1e-4f);
    run(0.2f);
    // Bubbles take slots one second apart, counted from the first at 0. At 0.2 s the second waits
    // 1.0 - 0.2 = 0.8, and at 0.4 s the third waits 2.0 - 0.4 = 1.6.
    EXPECT_NEAR(view.setScoreWithStackBonus(500.0f, at, 2, 0, 1), 0.8f, 0.02f);
    run(0.2f);
    const float queued = view.bonusQueue.nextBonusTime;
    EXPECT_FLOAT_EQ(view.setScoreWithStackBonus(500.0f, at, 2, 0, 1), 0.0f) << "no change, no bubble";
    EXPECT_FLOAT_EQ(view.bonusQueue.nextBonusTime, queued) << "and the queue is left as it was";
    EXPECT_NEAR(view.setScoreWithStreakBonus(750.0f, at, 0, 0), 1.6f, 0.04f);
    EXPECT_FLOAT_EQ(view.currentScore, 750.0f) << "the display takes the new score at once";
    EXPECT_FLOAT_EQ(view.displayScore, 0.0f) << "but counts it in only when each bubble pays out";
    // 0.4 s have run since the first bubble, so this stops at 1.45 s, just short of its payout,
    // and the next run goes to 1.6 s. The second bubble shows at 1.0 and pays at 2.5, so only the
    // first 100 is in by then.
    run(1.5f - 0.4f - 0.05f);
    EXPECT_FLOAT_EQ(view.collectTarget, 0.0f);
    run(0.15f);
    EXPECT_FLOAT_EQ(view.collectTarget, 100.0f) << "the first bubble pays 1.5 s after it shows";
    // The third bubble shows at 2.0 s and pays at about 3.5 s; the rest of the time lets the count
    // reach 750.
    run(5.0f);
    EXPECT_NEAR(view.displayScore, 750.0f, 0.5f);
}

TEST_F(Flenz21TimerViewTest, TheTimeScaleIsPointNineToTheSpeed) {
    // The scale is 0.9 raised to the speed, so 3 gives 0.9 * 0.9 * 0.9 = 0.729; zero and negative
    // speeds stay at 1.
    const std::vector<std::pair<int, float>> rows = {{-2, 1.0f}, {0, 1.0f}, {1, 0.9f}, {2, 0.81f}, {3, 0.729f},
                                                     {4, 0.6561f}};
    for (const auto& [speed, scale] : rows) EXPECT_NEAR(Flenz21TimerView::getTimeScaleForSpeed(speed), scale, 1e-5f);
}

TEST_F(Flenz21TimerViewTest, AStackBubbleRisesLeaningInFromTheEdgesAndAStreakBubbleSinks) {
    auto& view = display();
    view.comboSprites = {"icon/star", "ui/dot", "ui/glow"};
    struct Row {
        int stack;
        bool streak;
        engine::Vec3 move;
    };
    const std::vector<Row> rows = {{0, false, {33.0f, 100.0f, 0.0f}},
                                   {1, false, {0.0f, 100.0f, 0.0f}},
                                   {2, false, {0.0f, 100.0f, 0.0f}},
                                   {3, false, {-33.0f, 100.0f, 0.0f}},
                                   {1, true, {0.0f, -200.0f, 0.0f}}};
    float score = view.currentScore;
    for (const Row& row : rows) {
        const engine::Vec3 from{0.0f, -50.0f, 0.0f};
        // An unchanged score shows no bubble, so every row has to raise it.
        score += 100.0f;
        run(2.5f);
        const float delay = row.streak ? view.setScoreWithStreakBonus(score, from, 0, 0)
                                       : view.setScoreWithStackBonus(score, from, 0, 0, row.stack);
        // The returned delay brings the bubble on show; 1.02 s later it has made its whole move
        // but is still active for bubbles() to find.
        run(delay + 1.02f);
        auto shown = bubbles();
        ASSERT_FALSE(shown.empty());
        const engine::Vec3 end = shown.back()->transform().position();
        EXPECT_NEAR(end.x - from.x, row.move.x, 0.5f) << "stack " << row.stack;
        EXPECT_NEAR(end.y - from.y, row.move.y, 0.5f) << "stack " << row.stack;
    }
    // The picture index is clamped to the list.
    run(2.5f);
    // -3 becomes index 0 here, and 99 below becomes 2, the last of three pictures. The score still
    // has to rise each time for a bubble to appear.
    view.setScoreWithStackBonus(score + 1.0f, {}, -3, 0, 1);
    EXPECT_EQ(bubbles().back()->streakImg->sprite(), engine::Art::sprite("icon/star"));
    run(2.5f);
    view.setScoreWithStackBonus(score + 2.0f, {}, 99, 0, 1);
    EXPECT_EQ(bubbles().back()->streakImg->sprite(), engine::Art::sprite("ui/glow"));
}

TEST_F(Flenz21TimerViewTest, StrikeMarksPopOnceAndTheSlotsFollowTheLimit) {
    auto& view = display();
    view.setStrikes(1);
    // Lets the first pop finish, so that a scale below 1 after the next call could only come from
    // a second pop.
    run(1.2f);
    ASSERT_TRUE(view.strikeChildren[0]->activeSelf());
    view.setStrikes(2);
    run(0.05f);
    EXPECT_FLOAT_EQ(view.strikeChildren[0]->transform().localScale().x, 1.0f) << "the first mark does not pop again";
    EXPECT_LT(view.strikeChildren[1]->transform().localScale().x, 1.0f) << "the second pops in";
    view.setStrikes(0);
    for (const auto& mark : view.strikeChildren) EXPECT_FALSE(mark->activeSelf());
    view.setStrikes(5);
    for (const auto& mark : view.strikeChildren) EXPECT_TRUE(mark->activeSelf());
    // Slots count from zero, so a limit of 2 keeps 0 and 1 and hides 2.
    view.setMaxStrikes(2);
    EXPECT_TRUE(view.strikeParents[1]->activeSelf());
    EXPECT_FALSE(view.strikeParents[2]->activeSelf());
}

TEST_F(Flenz21TimerViewTest, TheWildBadgeFadesOutOnlyWhenShown) {
    auto& view = display();
    ASSERT_FALSE(view.wildIndicator->activeSelf());
    // A fade is asked for on a badge that is already hidden; it must not be switched on just to
    // fade away.
    view.hideWild(true);
    EXPECT_FALSE(view.wildIndicator->activeSelf()) << "hidden at once";
    view.showWild(true);
    EXPECT_TRUE(view.wildIndicator->activeSelf());
    run(1.1f);
    view.hideWild(true);
    EXPECT_TRUE(view.wildIndicator->activeSelf()) << "it fades first";
    run(0.4f);
    EXPECT_FALSE(view.wildIndicator->activeSelf());
}
