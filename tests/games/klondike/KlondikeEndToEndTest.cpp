/*
 * Plays whole games on the running scene with taps, drags and the back key, then checks the table,
 * the summary, the stored scores and the event that reports the result. Solo games cover a win and
 * a timeout. The tournament tests enter a match from a local lobby and follow its score to the
 * results line, once for each product. The last tests watch the final seconds of the clock, with
 * and without the countdown. Each input is followed by run(), because moves and panels need game
 * time before the next check or tap means anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/TransitionView.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "foundation/signals/CountDownView.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/util/Formatter.h"
#include "games/klondike/SolitairePauseView.h"
#include "tests/games/klondike/KlondikeTable.h"
#include "tests/support/TempFolder.h"

using namespace klondike_testing;

namespace {

// Rounds before formatting, as the expected final score is rounded too.
std::string comma(float score) { return foundation::Formatter::commaSep(engine::Mathf::roundToInt(score)); }

// A button of a screen overlay, tapped where it shows.
engine::Vec2 screenOfButton(const engine::Ref<engine::Button>& button) {
    // The position is used as screen coordinates just as it is, with no camera in between; only
    // the depth is dropped.
    const engine::Vec3 at = button->transform().position();
    return {at.x, at.y};
}

class KlondikeEndToEndTest : public KlondikeTable {
protected:
    // Plays every column top home, one tap a card, while a top can go home.
    void playColumnsHome() {
        // The columns hold 28 cards, so 60 rounds are ample. The bound ends the loop if a tap
        // should fail to move its card, where the same top would otherwise be found forever.
        for (int guard = 0; guard < 60; ++guard) {
            PlayingCard* next = nullptr;
            for (int i = 0; i < 7 && !next; ++i) {
                PlayingCard* top = table(i)->topCard();
                // Skips empty columns and tops that have not been turned up yet.
                if (!top || !top->faceUp) continue;
                for (int f = 0; f < 4; ++f)
                    if (home(f)->canAdd(top)) next = top;
            }
            if (!next) return;
            tap(next);
            // Gives the move time to end and the card beneath time to turn up before the columns
            // are scanned again.
            run(0.35f);
        }
    }
    void drawWholeStock() {
        while (game->drawStack->numCards() > 0) {
            tap(screenOf(game->drawStack.get()));
            run(0.3f);
        }
    }
};

}  // namespace

TEST_F(KlondikeEndToEndTest, AWholeGameEndToEndWonThroughTheAutomaticFinish) {
    start();
    EXPECT_FLOAT_EQ(game->timeNow, 600.0f) << "a solo round";
    // The first move is a drag: the Ace of clubs onto the first foundation.
    drag(grab(table(6)->topCard()), screenOf(home(0)));
    run(0.5f);
    ASSERT_EQ(home(0)->numCards(), 1);
    EXPECT_TRUE(game->firstInput);
    playColumnsHome();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(table(i)->numCards(), 0) << i;
    // All 1 + 2 + ... + 7 = 28 table cards are home; the other 24 are still in the stock.
    ASSERT_EQ(homeCount(), 28);
    // Empty columns are not enough to start the automatic finish while the stock still holds
    // cards.
    EXPECT_FALSE(game->gameSolving);
    drawWholeStock();
    ASSERT_TRUE(game->gameSolving) << "an empty stock and a falling waste finish by themselves";
    EXPECT_FALSE(game->isInputActive());
    // Taken right after the finish begins, because both the stopped clock and the time bonus are
    // measured against it.
    const float clockAtFinish = game->timeNow;
    run(3.0f);
    EXPECT_FLOAT_EQ(game->timeNow, clockAtFinish) << "the clock stops for the finish";
    run(8.0f);

    EXPECT_EQ(game->doneStack->numCards(), 52);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    const float bonus = game->game->scoreFromTime;
    // Four points for each second left, so 500 seconds would give 2000. Without the bonus the
    // score comes to 420 + 2320 + 480 = 3220.
    EXPECT_FLOAT_EQ(bonus, clockAtFinish * 4.0f);
    // 21 cards turned up, every card's foundation points, 24 of them from the waste.
    EXPECT_FLOAT_EQ(game->game->score - bonus, 21 * 20.0f + 4 * 580.0f + 24 * 20.0f);
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_EQ(text(summary()->finalValue), comma(game->game->score));
    EXPECT_EQ(text(summary()->timeValue), comma(bonus));
    // The rounded bonus is taken from the rounded total, so that the two rows shown add up to the
    // final value. Rounding the difference by itself could be off by one.
    EXPECT_EQ(text(summary()->scoreValue),
              foundation::Formatter::commaSep(final - engine::Mathf::roundToInt(bonus)));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_klondike"), final);
    EXPECT_EQ(t.engine.store().getInt("KLONDIKE_TopScoreToday"), final);
    EXPECT_EQ(t.engine.store().getInt("KLONDIKE_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    // Checked first because the next line dereferences the event.
    ASSERT_TRUE(doneEvent());
    EXPECT_EQ(scoreOf(*doneEvent()), final);

    // Restart from the summary deals again in the same scene.
    tap(screenOfButton(summary()->restartBtn));
    run(3.0f);
    EXPECT_FALSE(game->gameDone);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_EQ(game->drawStack->numCards(), 24);
    EXPECT_FLOAT_EQ(game->game->score, 0.0f);
}

TEST_F(KlondikeEndToEndTest, AGameEndToEndToATimeoutTakesNoMoreMoves) {
    start();
    tap(table(6)->topCard());  // the Ace of clubs home, the Two under it turned up
    run(0.5f);
    ASSERT_EQ(home(0)->numCards(), 1);
    // Shortens the round instead of playing it out; the 3.1 seconds that follow end just after
    // time runs out.
    game->timeNow = 3.0f;
    run(3.1f);
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(summary()->isVisible) << "the summary waits two seconds after the time-up effect";
    // The tap on the Ace turned this card up, so the tap below meets a face-up card and is refused
    // because of the time alone.
    PlayingCard* two = table(6)->topCard();
    tap(two);
    backKey();
    EXPECT_EQ(two->parentStack.get(), table(6)) << "no move after time-up";
    EXPECT_FALSE(game->endPanel->sceneObject().activeSelf());
    run(2.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    run(5.0f);
    EXPECT_EQ(text(summary()->timeValue), "0");
    // 20 for the card turned up and 100 for the Ace on its foundation; with no time left there is
    // no bonus.
    EXPECT_EQ(text(summary()->finalValue), "120");
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_klondike"), 120);
    EXPECT_EQ(scoreOf(*doneEvent()), 120);
    backKey();  // on the summary: the submit path, which goes home outside a match
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

// --- the tournament: from the lobby to the results file ---

namespace {

// One row per product: the name becomes the test's suffix, the config is made active before the
// lobby opens, and the scene is the one the match has to load.
struct Product {
    const char* name;
    app::AppModel::GameConfig config;
    const char* scene;
};

class KlondikeTournamentEndToEndTest : public KlondikeEndToEndTest,
                                       public ::testing::WithParamInterface<Product> {
protected:
    // Set in the constructor, so it already holds when googletest calls SetUp.
    KlondikeTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        // The match has its own round time and time bonus, different from the 600 seconds and 4
        // points of a solo round, so the test can tell whether the match rules were applied.
        useLocalLobby(R"({"matches": [
            {"id": "k-cash", "name": "Cash", "seed": 77, "rules": {"RoundTime": 240, "ScoreTimeRemain": 10},
             "cash": true, "entryCash": "1.50"}]})");
    }
};

}  // namespace

TEST_P(KlondikeTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    app::VarnexBuildConfig::Instance().ActiveConfig = GetParam().config;
    enterMatchFromLobby("k-cash", GetParam().scene);
    // A failed ASSERT inside the helper leaves only the helper, so the test has to stop itself
    // before it uses a game that may not have loaded.
    if (HasFatalFailure()) return;
    // The deck is replaced once the scene exists and before the deal is waited for, so the cards
    // on the table are the known ones.
    game->deck->cards = winningDeck();
    dealt();
    EXPECT_FLOAT_EQ(game->timeNow, 240.0f) << "the match's round time";

    tap(table(6)->topCard());
    run(0.5f);
    backKey();
    ASSERT_TRUE(game->endPanel->sceneObject().activeSelf()) << "the back key asks to end the game";
    run(0.5f);
    // The first button found is only a fallback; the loop below prefers the one named "End Game".
    auto* endButton = game->endPanel->panelMain->getComponentInChildren<engine::Button>();
    ASSERT_TRUE(endButton);
    for (auto* b : game->endPanel->panelMain->getComponentsInChildren<engine::Button>())
        if (b->sceneObject().name() == "End Game") endButton = b;
    tap(screenOfButton(endButton));
    ASSERT_TRUE(game->gameDone);
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    // A match is played once, so the summary offers neither a restart nor a way to quit.
    EXPECT_FALSE(summary()->restartBtn->sceneObject().activeSelf());
    EXPECT_FALSE(summary()->quitBtn->sceneObject().activeSelf());
    const std::string shown = text(summary()->finalValue);
    const int final = engine::Mathf::roundToInt(game->game->score);
    EXPECT_EQ(shown, foundation::Formatter::commaSep(final));
    EXPECT_GT(final, 120) << "the Ace, its turned card and the time bonus at 10 a second";
    const auto* done = doneEvent();
    ASSERT_TRUE(done);
    // The whole property map is compared, so an extra or missing entry fails as well. The entry
    // fee of 1.50 is reported in cents, as the text "150".
    const platform::MetricProperties expected{
        {"multiplayer", int64_t{game->gameSession().multiplayer ? 1 : 0}}, {"score", int64_t{final}},
        {"reason", std::string("Manual")}, {"isCash", true}, {"entryFee", std::string("150")}};
    EXPECT_EQ(*done, expected);

    // The score handed on is the same rounded value that the summary and the event showed.
    submitToTheResultsLine("k-cash", final);
}

INSTANTIATE_TEST_SUITE_P(
    Products, KlondikeTournamentEndToEndTest,
    ::testing::Values(Product{"Klondike", app::AppModel::GameConfig::Klondike, "solitaireScene"},
                      Product{"Tandrel", app::AppModel::GameConfig::Tandrel, "tandrelScene"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the countdown of the Tandrel product ---

namespace {

class TandrelCountdownTest : public KlondikeTable, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is a frame rate, turned into the length of one step: 30 gives 1/30 of a
    // second.
    TandrelCountdownTest() : KlondikeTable(1.0f / static_cast<float>(GetParam())) {}
};

}  // namespace

TEST_P(TandrelCountdownTest, TheLastFiveSecondsShowOnceEach) {
    start(klondike::tandrelSceneName);
    ASSERT_TRUE(foundation::GlobalContext::IsSignalsRegistered());
    auto* view = t.scene().findObjectOfType<foundation::CountDownView>();
    ASSERT_TRUE(view);
    tap(table(6)->topCard());
    // Starts above five seconds, so the countdown has to begin by itself at the right moment.
    game->timeNow = 7.3f;
    std::vector<std::string> shown;
    std::string last;
    // Nine seconds of frames, 270 steps at 30 frames a second, which carries the clock from 7.3 to
    // past zero.
    for (int i = 0; i < GetParam() * 9; ++i) {
        t.step();
        const std::string now = view->Label->text();
        // Records a text when it changes to something other than blank. A number that lasts many
        // frames counts once, but one that returned after a blank would be listed twice and fail
        // the comparison.
        if (now != last && !now.empty()) shown.push_back(now);
        last = now;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TandrelCountdownTest, ::testing::Values(30, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_F(KlondikeEndToEndTest, KlondikeAloneRegistersNoSignalsAndFiresNone) {
    start();
    EXPECT_FALSE(foundation::GlobalContext::IsSignalsRegistered());
    tap(table(6)->topCard());
    game->timeNow = 3.0f;
    // Runs through all of the last three seconds and beyond, so signals registered only when the
    // countdown is due would show in the second check.
    run(4.0f);
    EXPECT_FALSE(foundation::GlobalContext::IsSignalsRegistered());
}
