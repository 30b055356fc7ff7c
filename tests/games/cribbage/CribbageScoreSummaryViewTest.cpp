/*
 * Drives the end-of-game window of the cribbage game from the moment it opens to the moment a
 * button closes it. Summary wires a view to real scene objects and played builds the session whose
 * points the window reports. show then opens the window, and finish steps the engine until the
 * build-up is over. Texts and targets are therefore read straight after show, while fades, the
 * bar's fill and the fire are read again after the steps. The title rule is checked by itself,
 * without a window.
 */
#include "games/cribbage/CribbageScoreSummaryView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "games/cribbage/CribbageGameSession.h"
#include "tests/support/TestEngine.h"

namespace {

using cribbage::CribbageGameSession;
using cribbage::CribbageScoreSummaryView;
using Reason = cards::ScoreSummaryView::EndGameReason;

// The window with every row the summary fills; stats lines and groups fade by their own groups.
struct Summary {
    // The engine has to come first, because members are initialised in the order they are declared
    // and root is created from it. view is a plain pointer to a component on root and owns
    // nothing.
    testing_support::TestEngine engine;
    engine::SceneObject& root = engine.create("summary");
    CribbageScoreSummaryView* view = nullptr;

    engine::Ref<engine::TextLabel> label(const std::string& name, engine::SceneObject& parent) {
        return &engine.create(name, &parent).addComponent<engine::TextLabel>();
    }
    engine::Ref<engine::SceneObject> group(const std::string& name, engine::SceneObject& parent) {
        auto& obj = engine.create(name, &parent);
        // alpha() reads this CanvasGroup without a null check, so only objects made by this helper
        // may be passed to it.
        obj.addComponent<engine::CanvasGroup>();
        return &obj;
    }

    Summary() {
        // The root stays inactive until the last reference is set, so whatever the view does on
        // activation finds the whole window wired. A new field of the view belongs before the
        // setActive(true) at the end.
        root.setActive(false);
        auto& v = root.addComponent<CribbageScoreSummaryView>();
        v.background = group("background", root);
        v.popupWindow = group("window", root);
        auto& window = *v.popupWindow;
        v.windowTitle = label("title", window);
        v.scoreWindow = group("scores", window);
        auto& scores = *v.scoreWindow;
        v.scoreLabel = label("scoreLabel", scores);
        v.scoreValue = label("scoreValue", scores);
        v.bonusRow = group("bonusRow", scores);
        v.bonusLabel = label("bonusLabel", *v.bonusRow);
        v.bonusValue = label("bonusValue", *v.bonusRow);
        v.timeLabel = label("timeLabel", scores);
        v.timeValue = label("timeValue", scores);
        v.finalSeparator = &engine.create("separator", &scores).addComponent<engine::Image>();
        v.finalLabel = label("finalLabel", scores);
        v.finalValue = label("finalValue", scores);
        v.dayScoreLabel = label("dayLabel", scores);
        v.dayScoreValue = label("dayValue", scores);
        v.dayScoreNew = label("dayNew", scores);
        v.highScoreLabel = label("highLabel", scores);
        v.highScoreValue = label("highValue", scores);
        v.highScoreNew = label("highNew", scores);
        v.statsWindow = group("stats", window);
        auto& stats = *v.statsWindow;
        v.statParentPeg = group("peg", stats);
        v.statParentCrib = group("crib", stats);
        v.statParentMugs = group("mugs", stats);
        v.statParentProgress = group("progress", stats);
        v.labelPegScore = label("pegScore", *v.statParentPeg);
        v.labelCribScore = label("cribScore", *v.statParentCrib);
        v.labelMugginsScore = label("mugScore", *v.statParentMugs);
        v.labelProgress = label("progressValue", *v.statParentProgress);
        v.labelProgressTitle = label("progressTitle", *v.statParentProgress);
        v.imageProgress = &engine.create("bar", v.statParentProgress.get()).addComponent<engine::Image>();
        // Needs no CanvasGroup, since the tests only ask whether the fire is active, not how far
        // it has faded.
        v.progressFx = &engine.create("fire", v.statParentProgress.get());
        auto button = [&](const std::string& name) {
            auto& obj = engine.create(name, &window);
            // The Image sits on the button's own object because the tests read a button's fade
            // from this Image's colour.
            obj.addComponent<engine::Image>();
            return engine::Ref<engine::Button>(&obj.addComponent<engine::Button>());
        };
        v.submitBtn = button("submit");
        v.restartBtn = button("restart");
        v.quitBtn = button("quit");
        view = &v;
        root.setActive(true);
    }

    // The view takes whole numbers, so the session's float totals are rounded here. highScore and
    // topToday are the bests to compare with; a final score equal to or above one of them counts
    // as a new best.
    void show(Reason reason, const CribbageGameSession& game, int highScore, int topToday) {
        view->showAnimated(nullptr, reason, game, engine::Mathf::roundToInt(game.score),
                           engine::Mathf::roundToInt(game.scoreFromTime), highScore, topToday);
    }
    // Long enough for every step of the window.
    void finish() { engine.step(60 * 12); }
    static float alpha(const engine::Ref<engine::SceneObject>& obj) {
        return obj->getComponent<engine::CanvasGroup>()->alpha();
    }
};

// A game played to its end as the controller ends it.
std::shared_ptr<CribbageGameSession> played(float pegging, float hands, float missed, int strikes, bool endBonus,
                                            int cards, float timeLeft) {
    auto s = std::make_shared<CribbageGameSession>();
    s->setDefaultParams();
    s->resetScore();
    s->trackScoreStats(true, false, pegging);
    s->trackScoreStats(false, false, hands);
    // Missed points go to their own statistic and not to the score: 20 pegged, 30 from hands and 9
    // missed give a board of 5,000, not 5,900.
    s->trackScoreStats(false, true, missed);
    for (int i = 0; i < strikes; ++i) s->scoreStrike();
    // The strikes must already be scored here, because a single one loses the bonus. Passing
    // endBonus as false stands for a game that stopped before its end, such as a timeout.
    if (endBonus && s->strikes == 0) {
        // This comparison needs the score in pegging points, so it has to run before
        // multiplyBaseScore. A score of 60 takes the first branch and 71 the second; once
        // multiplied, 60 would be 6,000 and would wrongly count as perfect.
        if (s->score < CribbageGameSession::MaxPegScore) {
            s->scoreNoBustGame();
        } else {
            s->scorePerfectGame();
        }
    }
    s->multiplyBaseScore();
    // The times expected below fit cards / 52 * timeLeft * 5: 26 cards and 20 left give 50, and 30
    // cards and 50 left give 144.2, shown as 144.
    s->scoreBonusTime(cards, timeLeft, 300);
    return s;
}

}  // namespace

// Strikes matter only when no moves are left, where the title changes between 2 and 3 strikes. The
// rows with 2 and 3 hold that limit from both sides.
TEST(CribbageScoreSummaryViewTest, TheTitleByHowTheGameEndedAndTheStrikes) {
    struct Row {
        Reason reason;
        int strikes;
        const char* title;
    };
    const Row rows[] = {
        {Reason::Complete, 0, "Game Complete"}, {Reason::NoMoves, 0, "Out of Cards"},
        {Reason::NoMoves, 2, "Out of Cards"},   {Reason::NoMoves, 3, "Out of Moves"},
        {Reason::NoMoves, 4, "Out of Moves"},   {Reason::Timeout, 1, "Time's Up"},
        {Reason::Manual, 0, "Game Over"},       {Reason::Unknown, 0, "Game Over"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(CribbageScoreSummaryView::title(row.reason, row.strikes), row.title)
            << static_cast<int>(row.reason) << " with " << row.strikes;
    }
}

TEST(CribbageScoreSummaryViewTest, TheRowsOfAGameByHowItEnded) {
    struct Row {
        const char* name;
        std::shared_ptr<CribbageGameSession> game;
        Reason reason;
        const char* title;
        bool bonusRow;
        const char* bonusLabel;
        const char* bonus;
        const char* board;
        const char* time;
        const char* final;
        float fill;
        bool fire;
    };
    // In each row the final score is board plus bonus plus time, for instance 7,100 + 1,000 + 200
    // = 8,300. The last two rows stand on either side of the fire's limit: 65 points burn and 64
    // do not.
    const Row rows[] = {
        {"71 with no strike", played(30, 41, 0, 0, true, 52, 40), Reason::Complete, "Game Complete", true,
         "Perfect game", "1,000", "7,100", "200", "8,300", 1.0f, true},
        {"out of cards at 60 with no strike", played(20, 40, 0, 0, true, 26, 20), Reason::NoMoves, "Out of Cards",
         true, "Strike bonus", "100", "6,000", "50", "6,150", 60.0f / 71.0f, false},
        {"three strikes", played(20, 30, 9, 3, true, 30, 50), Reason::NoMoves, "Out of Moves", false, "", "0",
         "5,000", "144", "5,144", 50.0f / 71.0f, false},
        {"a timeout with no strike", played(40, 25, 0, 0, false, 40, 0), Reason::Timeout, "Time's Up", true,
         "Strike bonus", "0", "6,500", "0", "6,500", 65.0f / 71.0f, true},
        {"64 on the board stays white", played(40, 24, 0, 0, false, 40, 0), Reason::Manual, "Game Over", true,
         "Strike bonus", "0", "6,400", "0", "6,400", 64.0f / 71.0f, false},
    };
    for (const Row& row : rows) {
        // A new window for each row, so no text, fill or fire can carry over from the row before.
        Summary s;
        s.show(row.reason, *row.game, 100000, 100000);
        EXPECT_EQ(s.view->windowTitle->text(), row.title) << row.name;
        EXPECT_EQ(s.view->bonusRow->activeSelf(), row.bonusRow) << row.name;
        // The label is compared only when the row can be seen, but the bonus value is compared in
        // every row: with three strikes it must read "0" although it is hidden.
        if (row.bonusRow) {
            EXPECT_EQ(s.view->bonusLabel->text(), row.bonusLabel) << row.name;
        }
        EXPECT_EQ(s.view->bonusValue->text(), row.bonus) << row.name;
        EXPECT_EQ(s.view->scoreValue->text(), row.board) << row.name;
        EXPECT_EQ(s.view->timeValue->text(), row.time) << row.name;
        EXPECT_EQ(s.view->finalValue->text(), row.final) << row.name;
        // progressMax is the fill the bar is heading for, known as soon as the window opens.
        // imageProgress reaches the same value only after finish().
        EXPECT_FLOAT_EQ(s.view->progressMax, row.fill) << row.name;
        EXPECT_EQ(s.view->activeFire, row.fire) << row.name;
        const engine::Color progressColor = row.fire ? s.view->colorFire : s.view->colorNormal;
        EXPECT_EQ(s.view->labelProgress->color(), progressColor) << row.name;
        EXPECT_EQ(s.view->labelProgressTitle->color(), progressColor) << row.name;
        EXPECT_FALSE(s.view->progressFx->activeSelf()) << row.name << ": not before the bar has filled";
        s.finish();
        EXPECT_FLOAT_EQ(s.view->imageProgress->fillAmount(), row.fill) << row.name;
        EXPECT_EQ(s.view->progressFx->activeSelf(), row.fire) << row.name;
    }
}

TEST(CribbageScoreSummaryViewTest, TheStatisticsSplitThePointsAndTheWindowBuildsUpToTheButtons) {
    Summary s;
    // One strike cancels the bonus although endBonus is true. The total is 22.4 + 30.6 = 53
    // points, so 5,300, plus 28.8 for time, which makes 5,329.
    const auto game = played(22.4f, 30.6f, 7.5f, 1, true, 30, 10);
    // The two bests lie on either side of 5,329, so one call covers both a beaten best and one
    // that stands.
    s.show(Reason::NoMoves, *game, 9000, 4000);
    EXPECT_EQ(s.view->labelPegScore->text(), "22");
    EXPECT_EQ(s.view->labelCribScore->text(), "31");
    EXPECT_EQ(s.view->labelMugginsScore->text(), "8") << "7.5 rounds to the even 8";
    EXPECT_EQ(s.view->labelProgress->text(), "53");
    EXPECT_EQ(s.view->animSpeed, 0.25f);
    // The build-up starts from fully transparent parts; the same parts are read again after
    // finish(), when they must be opaque.
    EXPECT_EQ(Summary::alpha(s.view->statsWindow), 0.0f);
    EXPECT_EQ(s.view->windowTitle->color().a, 0.0f);
    EXPECT_TRUE(s.view->restartBtn->sceneObject().activeSelf());
    EXPECT_FALSE(s.view->submitBtn->sceneObject().activeSelf());
    s.finish();
    EXPECT_EQ(Summary::alpha(s.view->statsWindow), 1.0f);
    EXPECT_EQ(Summary::alpha(s.view->statParentProgress), 1.0f);
    EXPECT_EQ(s.view->windowTitle->color().a, 1.0f);
    EXPECT_EQ(s.view->finalValue->color().a, 1.0f);
    EXPECT_EQ(s.view->restartBtn->sceneObject().getComponent<engine::Image>()->color().a, 1.0f);
    // 5,329 is above today's best (a new day's best) and below the all-time best.
    EXPECT_EQ(s.view->dayScoreNew->color().a, 1.0f);
    EXPECT_EQ(s.view->dayScoreLabel->color(), foundation::Colors::yellowLt(1.0f));
    EXPECT_EQ(s.view->highScoreNew->color().a, 0.0f);
    EXPECT_EQ(s.view->highScoreLabel->color(), foundation::Colors::grayVeryLight(1.0f));
    // The rows show the bests that were passed in. A new best is marked by its label and colour,
    // and the 4,000 is not replaced by 5,329.
    EXPECT_EQ(s.view->dayScoreValue->text(), "4,000");
    EXPECT_EQ(s.view->highScoreValue->text(), "9,000");
}

TEST(CribbageScoreSummaryViewTest, ANothingScoreShowsNoStatisticsAndABestEqualledCountsAsNew) {
    Summary s;
    // With no points, no bonus and no time left the final score is 0, which equals both bests of
    // 0.
    const auto game = played(0, 0, 0, 0, false, 0, 0);
    s.show(Reason::Timeout, *game, 0, 0);
    EXPECT_FALSE(s.view->statsWindow->activeSelf());
    s.finish();
    // Checked a second time because the build-up must not switch the statistics on while it runs
    // through its steps.
    EXPECT_FALSE(s.view->statsWindow->activeSelf());
    EXPECT_EQ(s.view->finalValue->text(), "0");
    EXPECT_EQ(s.view->highScoreNew->color().a, 1.0f) << "equal to the best counts as new";
    EXPECT_EQ(s.view->dayScoreNew->color().a, 1.0f);
    EXPECT_EQ(s.view->quitBtn->sceneObject().getComponent<engine::Image>()->color().a, 1.0f);
}

TEST(CribbageScoreSummaryViewTest, AButtonPressedWhileTheWindowBuildsUpEndsItCleanly) {
    Summary s;
    const auto game = played(30, 30, 0, 0, true, 20, 30);
    s.show(Reason::NoMoves, *game, 0, 0);
    // Into the bar's fill, then Restart by its fuse or a quick player.
    s.engine.step(60 * 2);
    // Only 120 steps have passed, against the 720 of finish(), so the build-up is still running
    // when the button arrives. isVisible must drop at once, while the root is given another 60
    // steps to become inactive.
    s.view->newGame();
    EXPECT_FALSE(s.view->isVisible);
    s.engine.step(60);
    EXPECT_FALSE(s.root.activeSelf());
    // By now the root is inactive, so this press meets a window that has already closed.
    s.view->newGame();
    EXPECT_FALSE(s.view->isVisible) << "a second press does nothing";
}
