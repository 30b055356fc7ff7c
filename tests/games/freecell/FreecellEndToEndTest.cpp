/*
 * Plays whole Freecell games by taps, drags and the back key, letting time pass with run() between
 * actions, and checks the score, the summary, the stored values and the reported event. The solo
 * tests start from a stacked deck, so they can name the cards they move and the exact points they
 * earn. The match tests build on the same fixture but enter through the lobby, where the match
 * supplies the deal and the rules. They therefore compare deals or test lower bounds instead of
 * fixed card positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/CommonEndGameDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "foundation/util/Formatter.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyLobby.h"
#include "tests/games/freecell/FreecellTable.h"
#include "tests/support/TempFolder.h"

using namespace freecell_testing;

namespace {

std::string comma(float score) { return foundation::Formatter::commaSep(engine::Mathf::roundToInt(score)); }

class FreecellEndToEndTest : public FreecellTable {
protected:
    // A control of the bottom bar by its name.
    engine::Button* barButton(const std::string& name) const {
        // The bar has no handle of its own here, so the search runs over the siblings of the undo
        // button. The result is null when no sibling has the name, and callers assert on it before
        // tapping.
        for (engine::SceneObject* child : game->undoBtn->sceneObject().parent()->children())
            if (child->name() == name) return child->getComponent<engine::Button>();
        return nullptr;
    }
    engine::Button* dialogButton(const engine::Component& dialog, const std::string& label) const {
        // Matches the name of the button's scene object, not the text drawn on it, at any depth
        // below the dialog.
        for (auto* b : dialog.sceneObject().getComponentsInChildren<engine::Button>())
            if (b->sceneObject().name() == label) return b;
        return nullptr;
    }
    // Parks the Two to Five of Clubs in cells 0 to 3, which fills all four, then lays the Six on
    // the red Seven of column 1 and sends the Ace home. The order matters, since each card must be
    // free when it is grabbed. A failed ASSERT leaves only this helper, so the caller still checks
    // gameSolved itself.
    void playTheWinningLine() {
        for (int i = 0; i < 4; ++i) {
            const char* parked[] = {"2C", "3C", "4C", "5C"};
            drag(grab(card(parked[i])), screenOf(cell(i)));
            run(0.5f);
            ASSERT_EQ(names(cell(i)), parked[i]);
        }
        drag(grab(card("6C")), screenOf(card("7D")));
        run(0.5f);
        ASSERT_EQ(card("6C")->parentStack.get(), table(1));
        tap(card("AC"));
        run(0.2f);
    }
};

}  // namespace

TEST_F(FreecellEndToEndTest, AWholeGameEndToEndWonThroughTheAutomaticFinish) {
    start(deckFor(winnableColumns()));
    EXPECT_FLOAT_EQ(score(), 160.0f) << "every column's top is unlocked by the deal";
    playTheWinningLine();
    ASSERT_TRUE(game->gameSolved) << "the columns fall in value with four cards still in the cells";
    EXPECT_FALSE(game->isInputActive());
    // Kept for two checks: that the clock stands still during the finish, and that the time bonus
    // is paid from this moment.
    const float clockAtFinish = game->timeNow;
    run(3.0f);
    EXPECT_FLOAT_EQ(game->timeNow, clockAtFinish) << "the clock stops for the finish";
    run(8.0f);

    EXPECT_EQ(game->doneStack->numCards(), 52);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i)->numCards(), 0);
    std::string firstThrown;
    // The done stack lists cards in order of arrival, so its first four entries are the first four
    // thrown. The model's text is the value without the suit, so the order of the suits is left
    // open.
    for (int i = 0; i < 4; ++i)
        firstThrown += game->doneStack->cards[static_cast<size_t>(i)]->model->ToString();
    EXPECT_EQ(firstThrown, "KKKK") << "the Kings fly first, one from each foundation";
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Game Complete");
    const float bonus = game->solGame->scoreFromTime;
    EXPECT_FLOAT_EQ(bonus, clockAtFinish * 4.0f) << "all 52 cards finished";
    // The deal's eight unlocks, five more in play, the Ace home; then the other 51 cards'
    // foundation points and the unlock of the 39 that were never movable.
    EXPECT_FLOAT_EQ(score() - bonus, 160.0f + 5 * 20.0f + 100.0f + 2380.0f + 39 * 20.0f);
    // Without the bonus the sum is 160 + 100 + 100 + 2380 + 780 = 3520, and the unlocks cover the
    // deck once: 8 + 5 + 39 = 52. The rounded total with the bonus is what the store and the event
    // must hold.
    const int final = engine::Mathf::roundToInt(score());
    EXPECT_EQ(text(summary()->finalValue), comma(score()));
    EXPECT_EQ(text(summary()->timeValue), comma(bonus));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_freecell"), final);
    EXPECT_EQ(t.engine.store().getInt("FREECELL_TopScoreToday"), final);
    EXPECT_EQ(t.engine.store().getInt("FREECELL_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("FREECELL_TopScoreTodayYear"), engine::WallClock::localYear());
    ASSERT_TRUE(doneEvent());
    EXPECT_EQ(scoreOf(*doneEvent()), final);

    // Restart from the summary deals a new game in the same scene.
    tap(screenOfButton(summary()->restartBtn.get()));
    dealt();
    EXPECT_FALSE(game->gameDone);
    EXPECT_FALSE(game->gameSolved);
    EXPECT_EQ(game->doneStack->numCards(), 0);
    // With the done stack empty, 52 cards in the columns means the whole deck came back from the
    // finished game.
    int onTable = 0;
    for (int i = 0; i < 8; ++i) onTable += table(i)->numCards();
    EXPECT_EQ(onTable, 52);
}

TEST_F(FreecellEndToEndTest, AGameEndToEndToATimeoutTakesNoMoreMoves) {
    start(deckFor(winnableColumns()));
    tap(card("AD"));
    run(0.5f);
    ASSERT_EQ(home(0)->numCards(), 1);
    // Shortens the round to three seconds with no buffer, so that the 3.1 seconds below just pass
    // its end.
    game->timeBuffer = 0.0f;
    game->timeNow = 3.0f;
    run(3.1f);
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(summary()->isVisible) << "the summary waits after the time-up effect";
    // Each of these three inputs would work in a running game: the Ace would go home, the Two
    // would land in the empty cell and the back key would open the end dialog. The checks below
    // rule out each effect in turn.
    tap(card("AH"));
    drag(grab(card("2C")), screenOf(cell(0)));
    backKey();
    run(0.5f);
    EXPECT_EQ(card("AH")->parentStack.get(), table(6)) << "no move after time-up";
    EXPECT_EQ(cell(0)->numCards(), 0);
    EXPECT_FALSE(game->endDialog->IsVisible());
    run(2.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    run(5.0f);
    // No time is left, so there is no bonus and the total is 160 + 100 + 20 = 280.
    EXPECT_EQ(text(summary()->timeValue), "0");
    EXPECT_EQ(text(summary()->finalValue), "280") << "160 dealt, the Ace's 100 and the Two it uncovered";
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_freecell"), 280);
    EXPECT_EQ(scoreOf(*doneEvent()), 280);
    backKey();  // on the summary: the submit path, which goes home outside a match
    run(1.0f);
    EXPECT_EQ(homeLoads, 1);
}

TEST_F(FreecellEndToEndTest, TheEndControlAndItsDialogEndTheGameEndToEnd) {
    start(deckFor(winnableColumns()));
    engine::Button* end = barButton("end");
    ASSERT_TRUE(end);
    tap(screenOf(end->transform().position()));
    ASSERT_TRUE(game->endDialog->IsVisible());
    run(0.5f);
    engine::Button* confirm = dialogButton(*game->endDialog, "End game");
    ASSERT_TRUE(confirm);
    tap(screenOfButton(confirm));
    EXPECT_TRUE(game->gameDone);
    run(1.0f);
    EXPECT_EQ(text(summary()->windowTitle), "Game Over");
}

// --- the tournament: from the lobby to the results file ---

namespace {

class FreecellTournamentEndToEndTest : public FreecellEndToEndTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already set when setup
    // begins.
    FreecellTournamentEndToEndTest() { tourney = true; }
    void installPlatform() override {
        useLocalLobby(R"({"matches": [
            {"id": "f-cash", "name": "Cash", "seed": 77, "rules": {"RoundTime": 240, "ScoreTimeRemain": 10},
             "cash": true, "entryCash": "1.50"}]})");
    }
    // From the lobby into the match's game; the deal's text, column by column.
    std::vector<std::string> enterMatch() {
        // An ASSERT that fails inside the helper returns only from that helper, so the failure is
        // looked up here. The empty result then stops the caller at its check for eight columns.
        enterMatchFromLobby("f-cash", Freecell::freecellSceneName);
        if (::testing::Test::HasFatalFailure()) return {};
        dealt();
        std::vector<std::string> deal;
        for (int i = 0; i < 8; ++i) deal.push_back(names(table(i)));
        return deal;
    }
};

}  // namespace

TEST_F(FreecellTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    const auto deal = enterMatch();
    ASSERT_EQ(deal.size(), 8u);
    EXPECT_FLOAT_EQ(game->timeNow, 240.0f) << "the match's round time";
    PlayingCard* top = table(0)->topCard();
    // The seeded deal isn't spelled out in this test, so the tap may or may not score. That is why
    // the final score is only held to at least 160, eight unlocks of 20.
    tap(top);  // home or a shake, whatever the deal
    run(0.5f);
    backKey();
    ASSERT_TRUE(game->endDialog->IsVisible()) << "the back key asks to end the game";
    run(0.5f);
    engine::Button* confirm = dialogButton(*game->endDialog, "End game");
    ASSERT_TRUE(confirm);
    tap(screenOfButton(confirm));
    ASSERT_TRUE(game->gameDone);
    run(8.0f);
    ASSERT_TRUE(summary()->isVisible);
    const int final = engine::Mathf::roundToInt(score());
    EXPECT_EQ(text(summary()->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_GE(final, 160) << "at least the deal's unlocks";
    const auto* done = doneEvent();
    ASSERT_TRUE(done);
    // The whole property set is compared, so an extra or missing entry fails too. The entry cash
    // of "1.50" is reported as the text "150", and ending through the dialog gives the reason
    // "Manual".
    const platform::MetricProperties expected{
        {"multiplayer", int64_t{game->gameSession().multiplayer ? 1 : 0}}, {"score", int64_t{final}},
        {"reason", std::string("Manual")}, {"isCash", true}, {"entryFee", std::string("150")}};
    EXPECT_EQ(*done, expected);

    submitToTheResultsLine("f-cash", final);
}

TEST_F(FreecellTournamentEndToEndTest, TwoPlayersOfOneMatchGetTheSameDealEndToEnd) {
    const auto first = enterMatch();
    ASSERT_EQ(first.size(), 8u);
    // A second player: a platform of their own in the same match.
    platform::TourneyPlatform::install(nullptr);
    // The second player gets a separate folder and player id, while the match id and the seed of
    // 77 stay the same. Only the seed can then account for equal deals.
    engine::test::TempFolder other;
    engine::test::writeBytes(other.path() / "matches.json", R"({"matches": [
        {"id": "f-cash", "name": "Cash", "seed": 77, "rules": {"RoundTime": 240}, "cash": true, "entryCash": "1.50"}]})");
    local = std::make_shared<platform::LocalTourney>(
        platform::LocalTourney::Settings{other.path() / "matches.json", other.path(), {"p2", "Sam"}});
    platform::TourneyPlatform::install(local);
    // The lobby scene is registered again with the new platform, so the second entry goes through
    // the second player's lobby.
    platform::TourneyLobby::registerScene(t.engine.scenes(), local);
    const auto second = enterMatch();
    EXPECT_EQ(second, first);
}
