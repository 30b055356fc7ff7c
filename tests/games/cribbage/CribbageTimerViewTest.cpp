/*
 * Checks the peg board and score display on its own, in a bare UI scene without a game controller.
 * The fixture builds holes, pegs, strike marks and bubble templates by hand and wires them into
 * the view; start() then runs its first frames. A test calls a scoring method, advances time with
 * seconds() and reads the result. The bookkeeping (pegScores, leadPeg, currentScore) changes
 * during the call, while peg positions, bubbles and the score label follow over time, so the first
 * is checked at once and the rest after a wait chosen from the length of the animation.
 */
#include "games/cribbage/CribbageTimerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Trail.h"
#include "cards/game/StreakBonusView.h"
#include "tests/support/UiScene.h"

namespace {

using cribbage::CribbageGameSession;
using cribbage::CribbageTimerView;
using engine::Vec3;
using PlayResult = CribbageGameSession::PlayResult;
using PlayType = CribbageGameSession::PlayScoreType;

// A bubble with the shared face: its points label and its picture.
foundation::Prefab bubbleTemplate() {
    return foundation::Prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect("bubble");
        auto& face = o.addComponent<cards::StreakBonusView>();
        // The face's fields are bound inside the builder, so each copy points at its own label and
        // picture; the tests read both through getComponent.
        face.label = &scene.createRect("label", &o).addComponent<engine::TextLabel>();
        face.streakImg = &scene.createRect("picture", &o).addComponent<engine::Image>();
        return o;
    });
}

foundation::Prefab rectTemplate(const std::string& name, bool withGroup = false) {
    // The name and flag are captured by value because the builder is kept in the prefab and runs
    // after this function has returned.
    return foundation::Prefab([name, withGroup](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.createRect(name);
        if (withGroup) o.addComponent<engine::CanvasGroup>();
        return o;
    });
}

// The 121-hole board as one L: holes 1 to 60 run right along the bottom, 61 to 121 up the right
// side, 10 pixels apart. The 101- and 71-hole lists hold a few holes of their own.
class CribbageTimerViewTest : public ::testing::Test {
protected:
    // All references are set before the first frame, so start() meets a complete board. Tests that
    // only call calculations, checks or layouts skip start() and work on this state directly.
    CribbageTimerViewTest() {
        hud = &ui.rect("hud", {270.0f, 500.0f}, {540.0f, 900.0f});
        fx = &ui.rect("fx", {270.0f, 500.0f}, {540.0f, 900.0f});
        board = &ui.rect("board", {270.0f, 500.0f}, {540.0f, 900.0f}, hud);
        view = &ui.rect("display", {270.0f, 900.0f}, {540.0f, 120.0f}, hud).addComponent<CribbageTimerView>();
        view->tm_score = &ui.rect("score", {400.0f, 900.0f}, {100.0f, 50.0f}, hud).addComponent<engine::TextLabel>();
        view->fxParent = fx;
        for (int i = 0; i < 121; ++i) {
            // Index i is hole i + 1. Index 59 is the corner at (610, 100) and index 60 stands at
            // (610, 110), so the spacing stays 10 round the bend; index 120 ends at (610, 710).
            const engine::Vec2 at = i < 60 ? engine::Vec2{20.0f + 10.0f * static_cast<float>(i), 100.0f}
                                           : engine::Vec2{610.0f, 100.0f + 10.0f * static_cast<float>(i - 59)};
            view->parentHoles121.emplace_back(&ui.rect("Peg " + std::to_string(i + 1), at, {12.0f, 12.0f}, board));
        }
        // Four holes are enough here: the tests of the smaller boards look at list size,
        // visibility, and the first and last hole, not at pegs moving along them.
        for (int i = 0; i < 4; ++i) {
            view->parentHoles101.emplace_back(
                &ui.rect("Peg " + std::to_string(i + 1), {20.0f + 5.0f * static_cast<float>(i), 300.0f}, {12.0f, 12.0f}, board));
            view->parentHoles71.emplace_back(
                &ui.rect("Peg " + std::to_string(i + 1), {20.0f + 5.0f * static_cast<float>(i), 400.0f}, {12.0f, 12.0f}, board));
        }
        for (int i = 0; i < 2; ++i) {
            auto& peg = ui.rect("peg " + std::to_string(i), {0.0f, 0.0f}, {10.0f, 10.0f}, board);
            view->pegs[static_cast<std::size_t>(i)] = &peg;
            view->pegImages[static_cast<std::size_t>(i)] = &peg.addComponent<engine::Image>();
            // The trail hangs under its peg and is not assigned to the view, which has to find it
            // there by the end of start(). The fixture keeps its own pointer to compare with and
            // to read the trail's points.
            trails[static_cast<std::size_t>(i)] = &ui.rect("trail", {0.0f, 0.0f}, {1.0f, 1.0f}, &peg).addComponent<engine::Trail>();
        }
        view->pegColorLead = engine::Color{1.0f, 0.2f, 0.2f, 1.0f};
        view->pegColorTrail = engine::Color{0.2f, 0.2f, 1.0f, 1.0f};
        view->pegTarget = &ui.rect("target", {0.0f, 0.0f}, {14.0f, 14.0f}, board);
        view->pegLandEffect = rectTemplate("land");
        view->goPrefab = rectTemplate("go", true);
        view->outOfCardsPrefab = rectTemplate("outOfCards");
        view->bonusPrefab = bubbleTemplate();
        view->scoreAddPrefab = rectTemplate("delta");
        // Eleven pegging pictures and two end pictures, told apart by name.
        const auto& art = engine::Art::names();
        for (std::size_t i = 0; i < 11; ++i) view->comboSprites.push_back(art.at(i));
        // The first picture belongs to the no-strike bonus and the second to the perfect game, as
        // the two end bonus tests check.
        view->streakSprites = {art.at(11), art.at(12)};
        for (int i = 0; i < 4; ++i) {
            auto& slot = ui.rect("strike " + std::to_string(i), {50.0f * static_cast<float>(i), 800.0f}, {20.0f, 20.0f}, hud);
            auto& mark = ui.rect("mark", {50.0f * static_cast<float>(i), 800.0f}, {20.0f, 20.0f}, &slot);
            // Marks begin hidden, so a mark that is active later was put there by setStrikes().
            // There are four slots so that a maximum of three has one to hide.
            mark.setActive(false);
            view->strikeParents.emplace_back(&slot);
            view->strikeChildren.emplace_back(&mark);
        }
    }

    // The controller's first frame.
    void start() {
        ui.step();
        view->warmup();
        ui.step();
    }
    // Takes a zero-based index, so hole(11) is hole 12, and reads the 121-hole list whatever
    // maxPegs is.
    Vec3 hole(int index) const { return view->parentHoles121[static_cast<std::size_t>(index)]->transform().position(); }
    Vec3 peg(int i) const { return view->pegs[static_cast<std::size_t>(i)]->transform().position(); }
    void seconds(float s) { ui.backend.stepSeconds(s); }
    // Counts the copies in use; those handed back to the pool are inactive and drop out. A bubble
    // that still waits for its turn at scale 0 is active and does count.
    int active(const foundation::Prefab& prefab) const {
        int n = 0;
        for (auto* copy : view->prefabPool->instances(prefab)) n += copy && copy->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Alpha is not compared.
    static void expectColor(engine::Color got, engine::Color want, const std::string& why) {
        EXPECT_NEAR(got.r, want.r, 1e-4f) << why;
        EXPECT_NEAR(got.g, want.g, 1e-4f) << why;
        EXPECT_NEAR(got.b, want.b, 1e-4f) << why;
    }
    // Only x and y are compared; depth is ignored.
    static void expectAt(Vec3 got, Vec3 want, const std::string& why) {
        EXPECT_NEAR(got.x, want.x, 0.01f) << why;
        EXPECT_NEAR(got.y, want.y, 0.01f) << why;
    }

    // GoogleTest builds a new fixture for each test, so no peg, bubble or score carries over. The
    // pointers below lead into this scene and must not be used beyond it.
    testing_support::UiScene ui{700, 960};
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* fx = nullptr;
    engine::SceneObject* board = nullptr;
    CribbageTimerView* view = nullptr;
    std::array<engine::Trail*, 2> trails{};
};

}  // namespace

TEST_F(CribbageTimerViewTest, AScoreStandsOnItsHoleOfTheBoardInUse) {
    struct Row {
        int maxPegs;
        float score;
        int hole;
        std::size_t listSize;
    };
    // The index is the rounded score less one, held between 0 and maxPegs - 1: 46 gives 45, 0.4
    // gives 0, 300 on 121 holes gives 120 and 90 on 71 gives 70. For the halves, 2.5 rounds to 2
    // and gives 1, while 3.5 rounds to 4 and gives 3. The limit comes from maxPegs and not from
    // the list, since 150 on 101 holes gives 100 with a list of four.
    const Row rows[] = {
        {121, 1, 0, 121},  {121, 46, 45, 121}, {121, 2.5f, 1, 121} /* half to even */, {121, 3.5f, 3, 121},
        {121, 300, 120, 121}, {121, 0.4f, 0, 121}, {120, 50, 49, 4}, {101, 150, 100, 4}, {100, 50, 49, 4},
        {71, 90, 70, 4},
    };
    for (const Row& row : rows) {
        view->maxPegs = row.maxPegs;
        EXPECT_EQ(view->holeIndexFor(row.score), row.hole) << row.maxPegs << " holes, score " << row.score;
        EXPECT_EQ(view->holes().size(), row.listSize) << row.maxPegs;
    }
}

TEST_F(CribbageTimerViewTest, AMoveTakesHalfASecondUpToThreeHolesAndTwoFromTen) {
    struct Row {
        float holes;
        float seconds;
    };
    // Between 3 and 10 holes the time grows evenly from 0.5 s to 2 s. Six holes are 3 of the 7
    // steps on the way, so 0.5 + 1.5 * 3 / 7, about 1.14 s. The waits in the tests below are
    // picked from this curve.
    const Row rows[] = {{0, 0.5f}, {3, 0.5f}, {6, 0.5f + 1.5f * 3.0f / 7.0f}, {10, 2.0f}, {12, 2.0f}};
    for (const Row& row : rows) EXPECT_NEAR(view->moveDuration(row.holes), row.seconds, 1e-5f) << row.holes;
}

TEST_F(CribbageTimerViewTest, TheFirstMoveTakesTheRearPegFromBehindTheBoardAlongTheHoles) {
    start();
    // One hole to the right, (10, 0), so the waiting places are x 5 for peg 0 and x -10 for peg 1,
    // both left of hole 1 at x 20.
    const Vec3 step = hole(1) - hole(0);
    expectAt(peg(0), hole(0) - step * 1.5f, "peg 0 waits a step and a half behind hole 1");
    expectAt(peg(1), hole(0) - step * 3.0f, "peg 1 three steps behind");
    EXPECT_EQ(view->pegImages[0]->color(), view->pegColorTrail);
    EXPECT_EQ(trails[0], view->pegTrail1.get()) << "taken from the peg's children";

    // Before any score peg 1 is the rear peg, so it makes the first move and becomes the leader.
    // pegScores holds zero-based hole indexes, hence 11 for a score of 12.
    view->setScoreAndUpdatePegs(12, true, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(view->leadPeg, 1);
    EXPECT_EQ(view->pegScores[1], 11);
    EXPECT_EQ(view->pegScores[0], 0);
    ui.step();
    EXPECT_GE(peg(1).x, hole(0).x - 0.01f) << "on its first frame the peg is on the board";
    EXPECT_TRUE(view->pegTarget->activeSelf());
    expectAt(view->pegTarget->transform().position(), hole(11), "the marker shows where it lands");
    // Eleven holes are past the ten where the duration levels off, so the move takes 2 s: this
    // look finds the peg on its way, and the one 1.2 s later finds it landed.
    seconds(1.0f);
    const float x = peg(1).x;
    EXPECT_GT(x, hole(0).x);
    EXPECT_LT(x, hole(11).x);
    EXPECT_NEAR(peg(1).y, hole(0).y, 0.01f) << "along the row of holes";
    EXPECT_GT(view->pegs[1]->transform().localScale().x, 1.0f) << "grown while it moves";
    seconds(1.2f);
    expectAt(peg(1), hole(11), "landed on hole 12");
    EXPECT_FLOAT_EQ(view->pegs[1]->transform().localScale().x, 1.0f);
    EXPECT_FALSE(view->pegTarget->activeSelf()) << "the marker goes when the peg lands";
    EXPECT_EQ(active(view->pegLandEffect), 1);
    expectColor(view->pegImages[1]->color(), view->pegColorLead, "the peg in front");
    expectColor(view->pegImages[0]->color(), view->pegColorTrail, "the peg behind");
}

TEST_F(CribbageTimerViewTest, APegRunsRoundTheCornerNotStraightAcross) {
    start();
    // Peg 1 goes to hole 58 first and has landed before the next score, which leaves peg 0 as the
    // rear peg with the whole way to hole 63 ahead of it.
    view->setScoreAndUpdatePegs(58, false, {});
    seconds(2.5f);
    view->setScoreAndUpdatePegs(63, false, {});
    // Peg 0 from hole 1 to 63 passes the corner at hole 60: halfway it is on one of the two legs.
    seconds(1.0f);
    // A straight line from hole 1 at (20, 100) to hole 63 at (610, 130) would be near (315, 115)
    // by now, on neither leg. The peg may be on either leg here because the test does not fix its
    // exact progress.
    const Vec3 p = peg(0);
    const bool onBottom = std::abs(p.y - 100.0f) < 0.01f;
    const bool onSide = std::abs(p.x - 610.0f) < 0.01f;
    EXPECT_TRUE(onBottom || onSide) << p.x << ", " << p.y;
    seconds(1.5f);
    expectAt(peg(0), hole(62), "peg 0 on hole 63");
    expectAt(peg(1), hole(57), "peg 1 stays on hole 58");
}

TEST_F(CribbageTimerViewTest, OverlappingMovesStillLeapFrogToTheRightHoles) {
    start();
    // A card that scores a fifteen and a pair: two changes in one frame.
    view->setScoreAndUpdatePegs(2, false, {});
    // Each rise moves whichever peg is booked further back. The first change booked peg 1 on index
    // 1, so this one takes peg 0 to index 3, past it, without waiting for a landing.
    view->setScoreAndUpdatePegs(4, false, {});
    EXPECT_EQ(view->pegScores, (std::array<int32_t, 2>{3, 1}));
    EXPECT_EQ(view->leadPeg, 0);
    // A third before they land takes peg 1 on from where it was booked.
    seconds(0.2f);
    // Both moves so far need 0.5 s and are still running at 0.2 s. The choice of peg goes by the
    // booked indexes, 3 and 1, not by where the pegs are seen; peg 1 then has seven holes to go,
    // about 1.36 s.
    view->setScoreAndUpdatePegs(9, false, {});
    EXPECT_EQ(view->pegScores, (std::array<int32_t, 2>{3, 8}));
    EXPECT_EQ(view->leadPeg, 1);
    seconds(2.5f);
    expectAt(peg(0), hole(3), "peg 0 on hole 4");
    expectAt(peg(1), hole(8), "peg 1 on hole 9");
}

TEST_F(CribbageTimerViewTest, ThePreviewMarksTheHoleTheCountWouldReach) {
    start();
    view->setScoreAndUpdatePegs(40, false, {});
    // The move to hole 40 takes 2 s and puts its own marker away on landing, so the marker seen
    // after this wait is the preview's.
    seconds(2.5f);
    // The argument is the number of points to be added, not the new total.
    view->showPreviewScore(6);
    EXPECT_TRUE(view->pegTarget->activeSelf());
    expectAt(view->pegTarget->transform().position(), hole(45), "40 and a count of 6: hole 46");
    view->setScoreAndUpdatePegs(46, true, hole(0));
    EXPECT_EQ(view->pegScores[0], 45) << "the rear peg jumps";
    seconds(2.5f);
    expectAt(peg(0), hole(45), "on hole 46");
    EXPECT_FALSE(view->pegTarget->activeSelf());
}

TEST_F(CribbageTimerViewTest, ANewGamePutsThePegsBackAndItsFirstMoveStartsAtHoleOne) {
    start();
    view->setScoreAndUpdatePegs(20, false, {});
    view->setScoreAndUpdatePegs(30, false, {});
    seconds(2.5f);
    ASSERT_EQ(view->pegScores, (std::array<int32_t, 2>{29, 19}));
    // Leaves a preview marker standing, so that the check below shows the reset taking it away.
    view->showPreviewScore(4);

    // Zero means a new game and is the one lower score that moves pegs; any other drop leaves
    // them, as the test of a lower score above zero shows. The positions are read two frames
    // later, not straight after the call.
    view->setScoreAndUpdatePegs(0, false, {});
    ui.step();
    ui.step();
    const Vec3 step = hole(1) - hole(0);
    expectAt(peg(0), hole(0) - step * 1.5f, "peg 0 behind the board");
    expectAt(peg(1), hole(0) - step * 3.0f, "peg 1 behind the board");
    EXPECT_EQ(view->pegImages[0]->color(), view->pegColorTrail);
    EXPECT_EQ(view->pegImages[1]->color(), view->pegColorTrail);
    EXPECT_FALSE(view->pegTarget->activeSelf());
    // Cleared with the jump: at most the one point where the peg now stands, no streak.
    for (std::size_t i = 0; i < trails.size(); ++i) {
        ASSERT_LE(trails[i]->points().size(), 1u);
        if (!trails[i]->points().empty()) expectAt(trails[i]->points()[0].position, peg(static_cast<int>(i)), "trail");
    }

    // The recorded holes went back with the pegs, so the next game's first move does not run
    // back down from hole 30.
    EXPECT_EQ(view->pegScores, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(view->leadPeg, 0);
    // With both indexes back at 0 and peg 0 as leader, peg 1 moves first again, just as after
    // start().
    view->setScoreAndUpdatePegs(2, false, {});
    EXPECT_EQ(view->leadPeg, 1);
    // From hole 1 to hole 2 is a single hole, which takes 0.5 s: this look is halfway and the
    // next, at 0.75 s, comes after the landing.
    seconds(0.25f);
    EXPECT_LT(peg(1).x, hole(2).x + 0.01f) << "between hole 1 and hole 2, never from 30";
    seconds(0.5f);
    expectAt(peg(1), hole(1), "on hole 2");
}

TEST_F(CribbageTimerViewTest, AResetInTheFrameOfTheFirstScoreLeavesThatMoveAlone) {
    start();
    view->setScoreAndUpdatePegs(0, false, {});
    // No frame runs between the two calls, so the reset and the first score fall together and the
    // score has to win. Four holes take about 0.71 s, so peg 1 has landed when it is checked at 1
    // s.
    view->setScoreAndUpdatePegs(5, false, {});
    seconds(1.0f);
    expectAt(peg(1), hole(4), "the move is not pulled back behind the board");
    expectColor(view->pegImages[1]->color(), view->pegColorLead, "nor dimmed to the trailing colour");
}

TEST_F(CribbageTimerViewTest, ALowerScoreAboveZeroChangesOnlyTheNumber) {
    start();
    view->setScoreAndUpdatePegs(10, false, {});
    seconds(2.0f);
    // The first score took peg 1 nine holes in about 1.79 s, so nothing is moving any more. The
    // lower score is taken over as currentScore, but no peg runs backward: peg 1 stays booked on
    // index 9 and keeps the lead.
    view->setScoreAndUpdatePegs(8, false, {});
    EXPECT_EQ(view->currentScore, 8.0f);
    EXPECT_EQ(view->pegScores, (std::array<int32_t, 2>{0, 9}));
    EXPECT_EQ(view->leadPeg, 1);
}

TEST_F(CribbageTimerViewTest, GoBubblesRiseOrSinkAndAreNotSpaced) {
    start();
    const Vec3 at{300.0f, 500.0f, 0.0f};
    // The flag picks the direction: true rises, false sinks. Unlike score bubbles, these do not
    // queue a second apart.
    view->spawnGo(at, true);
    view->spawnGo(at, false);
    EXPECT_EQ(active(view->goPrefab), 2) << "both start at once";
    // The checks rely on instances() listing the copies in the order they were spawned: the first
    // is the rising one.
    auto copies = view->prefabPool->instances(view->goPrefab);
    ASSERT_EQ(copies.size(), 2u);
    seconds(0.95f);
    expectAt(copies[0]->transform().position(), at + Vec3{0.3f, 225.0f, 0.0f}, "rose 225 above");
    expectAt(copies[1]->transform().position(), at + Vec3{0.3f, -225.0f, 0.0f}, "sank 225 below");
    EXPECT_NEAR(copies[0]->transform().localScale().x, 0.75f, 0.05f);
    seconds(1.2f);
    EXPECT_EQ(active(view->goPrefab), 0) << "gone after the fade and the shrink";
}

TEST_F(CribbageTimerViewTest, StrikeMarksPopInOnceAndTheSlotsFollowTheMaximum) {
    start();
    // Slots 0 to 2 stay visible and slot 3 is hidden.
    view->setMaxStrikes(3);
    EXPECT_TRUE(view->strikeParents[2]->activeSelf());
    EXPECT_FALSE(view->strikeParents[3]->activeSelf());
    view->setStrikes(1);
    seconds(1.2f);
    // The first mark has had 1.2 s to finish growing. Raising the count must start only the new
    // mark; if the first started over, its scale would not be exactly 1 right after this call.
    view->setStrikes(2);
    EXPECT_FLOAT_EQ(view->strikeChildren[0]->transform().localScale().x, 1.0f) << "the first does not pop again";
    ui.step();
    EXPECT_LT(view->strikeChildren[1]->transform().localScale().x, 1.0f) << "the second pops in";
    seconds(1.2f);
    EXPECT_TRUE(view->strikeChildren[1]->activeSelf());
    EXPECT_FALSE(view->strikeChildren[2]->activeSelf());
    // Going back to zero hides the marks at once, with no frame in between.
    view->setStrikes(0);
    for (const auto& mark : view->strikeChildren) EXPECT_FALSE(mark->activeSelf());
}

TEST_F(CribbageTimerViewTest, TheOutOfCardsBannerGoesOnTop) {
    start();
    bool called = false;
    view->spawnOutOfCards([&](Vec3) { called = true; });
    ASSERT_EQ(active(view->outOfCardsPrefab), 1);
    auto* banner = view->prefabPool->instances(view->outOfCardsPrefab)[0];
    EXPECT_EQ(banner->parent(), fx);
    // The last child is drawn over its siblings, so the banner has to be at the end of the effects
    // parent, above anything spawned there earlier.
    EXPECT_EQ(banner->siblingIndex(), static_cast<int>(fx->childCount()) - 1);
    // Only the first second is checked: the callback must not have run by then.
    seconds(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(CribbageTimerViewTest, EachPeggingResultHasItsPictureAndLabel) {
    struct Row {
        PlayResult result;
        int picture;
        const char* label;
    };
    // A pair's picture is its card count plus 1 and a run's is its length plus 3, so three of a
    // kind gives 4 and a run of five gives 8. Seven is the longest run pegging allows, since ace
    // to seven add up to 28 and an eight would pass 31. Results without a score share index 0 with
    // the fifteen, so the empty label is what tells them apart.
    const Row rows[] = {
        {PlayResult(PlayType::Play15), 0, "15"},
        {PlayResult(PlayType::Play31), 1, "31"},
        {PlayResult(PlayType::PlayLastCard), 2, "Last Card"},
        {PlayResult(PlayType::PlayPair, 2), 3, "Pair"},
        {PlayResult(PlayType::PlayPair, 3), 4, "Three of a Kind"},
        {PlayResult(PlayType::PlayPair, 4), 5, "Four of a Kind"},
        {PlayResult(PlayType::PlayPair, 5), 6, "wut??"},
        {PlayResult(PlayType::PlayRun, 3), 6, "Run of Three"},
        {PlayResult(PlayType::PlayRun, 5), 8, "Run of Five"},
        {PlayResult(PlayType::PlayRun, 7), 10, "Run of Seven"},
        {PlayResult(PlayType::PlayRun, 8), 11, ""},
        {PlayResult(PlayType::PlayNoScore), 0, ""},
        {PlayResult(PlayType::PlayInvalid), 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CribbageTimerView::getIndexForResult(row.result), row.picture) << row.label;
        EXPECT_EQ(CribbageTimerView::getLabelForResult(row.result), row.label) << row.picture;
    }
}

TEST_F(CribbageTimerViewTest, BubblesStartAtLeastASecondApart) {
    start();
    // Each call reserves a start time as well as returning the wait for it. The first call takes 0
    // s and the second 1 s; half a second later the next free start is at 2 s, so the wait is 1.5
    // s. That one reserves 2 s, and after 3 more seconds the queue is empty and the wait is 0
    // again.
    EXPECT_FLOAT_EQ(view->getBonusDelayTime(), 0.0f);
    EXPECT_FLOAT_EQ(view->getBonusDelayTime(), 1.0f);
    seconds(0.5f);
    EXPECT_NEAR(view->getBonusDelayTime(), 1.5f, 0.02f);
    seconds(3.0f);
    EXPECT_FLOAT_EQ(view->getBonusDelayTime(), 0.0f);
}

TEST_F(CribbageTimerViewTest, HolesOrderByTheNumberInTheirName) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    // Numbers are compared as numbers, so 2 comes before 10, which plain text order would turn
    // round. A name without a whole number after the space compares as equal to its partner, so
    // such holes get no order of their own.
    const Row rows[] = {
        {"Peg 2", "Peg 10", -1}, {"Peg 10", "Peg 2", 1}, {"Peg 7", "Peg 7", 0},
        {"Peg x", "Peg 1", 0},   {"Peg", "Peg 1", 0},    {"Peg 3a", "Peg 1", 0},
    };
    for (const Row& row : rows) {
        auto& a = ui.rect(row.a, {0.0f, 0.0f}, {1.0f, 1.0f});
        auto& b = ui.rect(row.b, {0.0f, 0.0f}, {1.0f, 1.0f});
        EXPECT_EQ(CribbageTimerView::CompareByPegName(a.transform(), b.transform()), row.order) << row.a << " / " << row.b;
    }
}

TEST_F(CribbageTimerViewTest, ABoardWithoutTwoHolesOrAPegIsRefusedWithOneError) {
    view->maxPegs = 71;
    view->parentHoles71.resize(1);
    EXPECT_EQ(view->contentError(), "Cribbage peg board: the 71-hole board needs at least two holes, it has 1");
    // Only the board in use is checked: the 71-hole list is still too short here, yet the 121-hole
    // board passes.
    view->maxPegs = 121;
    EXPECT_EQ(view->contentError(), "");
    // Pegs are counted from 0 in the message, so peg 1 is the second one.
    view->pegImages[1] = nullptr;
    EXPECT_EQ(view->contentError(), "Cribbage peg board: peg 1 or its image is missing");
}

TEST_F(CribbageTimerViewTest, EachLayoutShowsItsOwnHolesCornerAndMarks) {
    auto& c121 = ui.rect("corner121", {}, {1.0f, 1.0f}, board);
    auto& c71 = ui.rect("corner71", {}, {1.0f, 1.0f}, board);
    view->corner121 = &c121;
    view->corner71 = &c71;
    // Rows stretch across the board.
    auto& row2 = ui.rect("row2", {}, {100.0f, 10.0f}, board);
    auto& row3 = ui.rect("row3", {}, {100.0f, 10.0f}, board);
    for (auto* row : {&row2, &row3}) {
        // With anchors at both edges and no extra width, the row's offsets are its insets from the
        // board, 0 on each side to begin with. The 25 in height is there so that a layout which
        // sets the row back to 0 makes a visible change.
        row->rectTransform()->setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        row->rectTransform()->setSizeDelta({0.0f, 10.0f});
        row->rectTransform()->setAnchoredPosition({0.0f, 25.0f});
    }
    view->parentRow2 = &row2;
    view->parentRow3 = &row3;
    auto& mark = ui.rect("mark", {}, {1.0f, 1.0f}, board);
    // One mark stands in both lists, so the 71-hole layout has to show it, narrowed to a fifth,
    // and the 121-hole layout has to hide it and restore its width.
    view->allSeparators.emplace_back(&mark);
    view->separators71.emplace_back(&mark);

    view->configure71();
    EXPECT_EQ(view->maxPegs, 71);
    EXPECT_FALSE(c121.activeSelf());
    EXPECT_TRUE(c71.activeSelf());
    EXPECT_FALSE(view->parentHoles121[0]->activeSelf());
    EXPECT_TRUE(view->parentHoles71[0]->activeSelf());
    EXPECT_EQ(view->parentHoles71[0]->rectTransform()->size(), (engine::Vec2{12.0f, 12.0f}));
    EXPECT_EQ(view->parentHoles71.back()->rectTransform()->size(), (engine::Vec2{30.0f, 30.0f})) << "the last hole of 71 is large";
    EXPECT_EQ(view->parentHoles71.back()->rectTransform()->anchorMin(), (engine::Vec2{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(mark.transform().localScale().x, 0.2f);
    EXPECT_TRUE(mark.activeSelf());
    // Insets of 40 on the left and 50 on the right; offsetMax is negative because it is measured
    // inward from the right edge.
    EXPECT_FLOAT_EQ(row2.rectTransform()->offsetMin().x, 40.0f);
    EXPECT_FLOAT_EQ(row2.rectTransform()->offsetMax().x, -50.0f);
    EXPECT_FLOAT_EQ(row3.rectTransform()->anchoredPosition().y, -30.0f);
    EXPECT_FLOAT_EQ(row2.rectTransform()->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(row3.rectTransform()->offsetMin().x, 40.0f) << "moving a row keeps its insets";
    EXPECT_FLOAT_EQ(row3.rectTransform()->offsetMax().x, -50.0f);

    // Run straight after the other layout, so it must undo what that one changed: corner, holes,
    // mark width, insets and row heights. The row that is lowered by 30 is now the second, and the
    // third returns to 0.
    view->configure121();
    EXPECT_EQ(view->maxPegs, 121);
    EXPECT_TRUE(c121.activeSelf());
    EXPECT_FALSE(c71.activeSelf());
    EXPECT_TRUE(view->parentHoles121[0]->activeSelf());
    EXPECT_FALSE(view->parentHoles71[0]->activeSelf());
    EXPECT_FLOAT_EQ(mark.transform().localScale().x, 1.0f);
    EXPECT_FALSE(mark.activeSelf()) << "a 71-hole mark";
    EXPECT_FLOAT_EQ(row2.rectTransform()->offsetMin().x, 20.0f);
    EXPECT_FLOAT_EQ(row2.rectTransform()->offsetMax().x, -20.0f);
    EXPECT_FLOAT_EQ(row2.rectTransform()->anchoredPosition().y, -30.0f);
    EXPECT_FLOAT_EQ(row3.rectTransform()->anchoredPosition().y, 0.0f);
}

namespace {

// Position and scale are read from the object, label and picture from its component, so the two
// are kept together.
struct Bubble {
    engine::SceneObject* object;
    cards::StreakBonusView* face;
};

}  // namespace

TEST_F(CribbageTimerViewTest, AFifteenAndAPairShowTwoBubblesASecondApartWhileBothPegsMove) {
    start();
    const Vec3 from{300.0f, 600.0f, 0.0f};
    // The return value is how long the bubble waits before it starts: none for the first, 1 s for
    // the second, which is called in the same frame.
    EXPECT_FLOAT_EQ(view->setScoreWithPlayBonus(2, from, PlayResult(PlayType::Play15)), 0.0f);
    EXPECT_FLOAT_EQ(view->setScoreWithPlayBonus(4, from, PlayResult(PlayType::PlayPair, 2)), 1.0f);
    EXPECT_EQ(view->pegScores, (std::array<int32_t, 2>{3, 1})) << "both moves start at the call";
    // The true total is known at once, while the label still reads 0 below, because each bubble
    // brings its own points when it ends.
    EXPECT_EQ(view->currentScore, 4.0f);
    std::vector<Bubble> bubbles;
    for (auto* copy : view->prefabPool->instances(view->bonusPrefab)) {
        // The copies come in the order of the calls, so the fifteen is bubbles[0] and the pair
        // bubbles[1].
        if (copy->activeInHierarchy()) bubbles.push_back({copy, copy->getComponent<cards::StreakBonusView>()});
    }
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0].face->label->text(), "+2");
    EXPECT_EQ(bubbles[0].face->streakImg->sprite(), engine::Art::sprite(view->comboSprites[0])) << "the fifteen";
    EXPECT_EQ(bubbles[1].face->streakImg->sprite(), engine::Art::sprite(view->comboSprites[3])) << "the pair";
    EXPECT_EQ(bubbles[0].object->parent(), fx);

    // The first settles at 0.9 s, 100 to the right and 225 below where it started.
    seconds(0.95f);
    expectAt(bubbles[0].object->transform().position(), from + Vec3{100.0f, -225.0f, 0.0f}, "first bubble settled");
    EXPECT_NEAR(bubbles[0].object->transform().localScale().x, 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(bubbles[1].object->transform().localScale().x, 0.0f) << "the second still waits, unseen";
    EXPECT_EQ(view->tm_score->text(), "0");
    // It hands its points over at 1.4 s; the second at 2.4 s.
    seconds(0.6f);
    EXPECT_EQ(view->tm_score->text(), "2");
    seconds(1.0f);
    // 2.55 s after the calls, just past the second bubble's payment.
    EXPECT_EQ(view->tm_score->text(), "4");
    seconds(0.6f);
    EXPECT_EQ(active(view->bonusPrefab), 0) << "both bubbles back in the pool";
    expectAt(peg(0), hole(3), "peg 0 on hole 4");
    expectAt(peg(1), hole(1), "peg 1 on hole 2");
}

TEST_F(CribbageTimerViewTest, AResultThatScoredNothingShowsNothing) {
    start();
    view->setScoreWithPlayBonus(5, {}, PlayResult(PlayType::Play15));
    // Long enough for the first bubble to be gone, so that a bubble counted below could only come
    // from the second call.
    seconds(3.0f);
    const auto holes = view->pegScores;
    // The score is again 5, so there are no points to show. That decides it, not the result passed
    // in, which names a run of three; neither pegs nor lead change.
    EXPECT_FLOAT_EQ(view->setScoreWithPlayBonus(5, {}, PlayResult(PlayType::PlayRun, 3)), 0.0f);
    EXPECT_EQ(active(view->bonusPrefab), 0);
    EXPECT_EQ(view->pegScores, holes);
    EXPECT_EQ(view->leadPeg, 1);
}

TEST_F(CribbageTimerViewTest, TheEndBonusCountsPast71AndLeavesThePegs) {
    start();
    view->setScoreAndUpdatePegs(71, false, {});
    seconds(3.0f);
    const auto holes = view->pegScores;
    const int lead = view->leadPeg;
    // The bubble shows the difference to the current score, 1071 - 71 = 1000. Unlike the other
    // scoring calls this one moves no peg, although the 121-hole board has free holes beyond 71.
    view->setScoreWithEndGameBonus(1071, {}, true);
    EXPECT_EQ(view->pegScores, holes);
    EXPECT_EQ(view->leadPeg, lead);
    cards::StreakBonusView* face = nullptr;
    for (auto* copy : view->prefabPool->instances(view->bonusPrefab)) {
        if (copy->activeInHierarchy()) face = copy->getComponent<cards::StreakBonusView>();
    }
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->streakImg->sprite(), engine::Art::sprite(view->streakSprites[1])) << "the perfect game's picture";
    EXPECT_EQ(face->streakImg->color(), engine::Color::white());
    EXPECT_EQ(face->label->text(), "+1,000");
    // Paid out at 1.4 s, then counted in at 250 points a second.
    seconds(6.0f);
    EXPECT_EQ(view->tm_score->text(), "1,071");
    expectAt(peg(view->leadPeg), hole(70), "the pegs stay on hole 71");
}

TEST_F(CribbageTimerViewTest, TheNoStrikeBonusShowsTheFirstEndPicture) {
    start();
    view->setScoreAndUpdatePegs(60, false, {});
    seconds(3.0f);
    // With false the first end picture is used. The 100 points take 0.4 s to count after the
    // payment at 1.4 s, well inside the 4 s waited below.
    view->setScoreWithEndGameBonus(160, {}, false);
    cards::StreakBonusView* face = nullptr;
    for (auto* copy : view->prefabPool->instances(view->bonusPrefab)) {
        if (copy->activeInHierarchy()) face = copy->getComponent<cards::StreakBonusView>();
    }
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->streakImg->sprite(), engine::Art::sprite(view->streakSprites[0]));
    EXPECT_EQ(face->label->text(), "+100");
    seconds(4.0f);
    EXPECT_EQ(view->tm_score->text(), "160");
}
