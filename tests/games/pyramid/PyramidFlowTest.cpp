// Pyramid on the shared flow: the first-play help and the deal, the trips to the background,
// the back key, and the deal a match's shared random source makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/InstructionsView.h"
#include "app/sound/SolitaireAudioModel.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "games/pyramid/PyramidGameSession.h"
#include "tests/games/pyramid/PyramidMatchTable.h"

using namespace pyramid_testing;

namespace {

// Value and suit strings joined, such as AC or 10H, the same form buildOrder writes. The card must
// not be null, so layout checks for an empty pile first.
std::string nameOf(const PlayingCard* card) { return card->model->ToString() + card->model->SuitString(); }

// Adds scene loading that does not wait for the deal, so a test can act during the help or
// mid-deal, plus helpers that read the table and send the app away and back.
class PyramidFlowTest : public PyramidMatchTable {
protected:
    // Loads the scene and runs its first frame.
    void open() {
        t.engine.scenes().loadNow(pyramid::pyramidSceneName);
        t.step();
        // The controller belongs to the scene just loaded, so the pointer is fetched anew after
        // each load.
        game = PyramidGameController::instance.get();
        ASSERT_TRUE(game);
    }
    // Adds up cards, which equals the number of filled piles as long as a pile holds one card.
    int dealtPiles() const {
        int n = 0;
        for (int i = 0; i < 28; ++i) n += table(i)->numCards();
        return n;
    }
    // Until `done` holds, at most `seconds`.
    template <class Done>
    bool runUntil(Done done, float seconds = 5.0f) {
        for (const float end = now() + seconds; now() < end; t.step())
            if (done()) return true;
        // The last step may be the one that makes the condition true, so it is asked once more
        // after time is up.
        return done();
    }
    // The player's first touch, which sets the clock going: a select and a deselect.
    void firstTouch() {
        // The second tap undoes the selection, leaving the table as dealt but with the clock
        // started; tests that expect timeNow to fall need this first.
        tap(top(27));
        tap(top(27));
        ASSERT_TRUE(game->firstInput);
        ASSERT_EQ(game->selectedCard.get(), nullptr);
    }
    void background() {
        t.engine.setAppPaused(true);
        t.step();
    }
    void foreground() {
        t.engine.setAppPaused(false);
        t.step();
    }
    // What the table shows: the pyramid by index, then the stock bottom first.
    std::vector<std::string> layout() const {
        // A finished deal gives 28 + 24 = 52 entries; the dash keeps the later indexes in place
        // when a pile is empty.
        std::vector<std::string> out;
        for (int i = 0; i < 28; ++i) out.push_back(table(i)->numCards() ? nameOf(top(i)) : "-");
        for (const auto& card : game->drawStack->cards) out.push_back(nameOf(card.get()));
        return out;
    }
};

}  // namespace

TEST_F(PyramidFlowTest, TheFirstPlayHelpDealsOnceClosedAndPlayOpensOnlyWhenTheDealHasEnded) {
    // Must be set before the scene loads: a count of zero makes the help open and holds the deal
    // back until it closes.
    t.engine.store().setInt("FTUE_seen_pyramid", 0);
    t.audio.emplace(t.engine.scene());  // a sound system, so the scene's music exists
    open();
    ASSERT_TRUE(game->helpView->isVisible());
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen_pyramid"), 1) << "each opening is counted";
    run(3.0f);
    EXPECT_EQ(dealtPiles(), 0) << "nothing is dealt while the help is up";
    EXPECT_EQ(game->drawStack->numCards(), 52);

    backKey();  // closes the help, and its close starts the deal
    ASSERT_TRUE(runUntil([&] { return dealtPiles() > 0; }));
    // Every frame of the deal keeps input and clock shut; a tap or a draw in it does nothing.
    bool triedMidDeal = false;
    // The loop ends as soon as either input or the clock opens, so the checks after it catch one
    // opening ahead of the other or before pile 28 is dealt. The limit of 10 on the table's clock
    // keeps a deal that does not finish from hanging the test.
    while (!game->isInputActive() && !game->timeFlowing && now() < 10.0f) {
        // With 22 cards out, pile 21 has its card, so the tap hits something, and six piles are
        // still to come.
        if (!triedMidDeal && dealtPiles() >= 22) {
            triedMidDeal = true;
            tap(top(21));
            EXPECT_EQ(game->selectedCard.get(), nullptr);
            const int stock = game->drawStack->numCards();
            button("stockControl")->click();
            EXPECT_EQ(game->drawStack->numCards(), stock) << "no draw during the deal";
        }
        t.step();
    }
    EXPECT_TRUE(triedMidDeal);
    EXPECT_EQ(dealtPiles(), 28) << "play opens only once the last pile is dealt";
    EXPECT_EQ(game->drawStack->numCards(), 24);
    EXPECT_TRUE(top(27)->moveable) << "and the free cards are marked";
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
    // timeFlowing is already true, yet the time left stays at its maximum until the first touch,
    // so that flag alone does not mean time is being lost.
    EXPECT_FLOAT_EQ(game->timeNow, game->timeMax) << "no time is lost before the first touch";
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, game->timeMax);
    EXPECT_FALSE(game->helpView->isVisible());
    EXPECT_EQ(t.engine.store().getInt("FTUE_seen_pyramid"), 1);
    ASSERT_TRUE(game->audioModel->music);
    EXPECT_TRUE(app::AudioModel::activeMusic == game->audioModel->music) << "the game's one track";
    firstTouch();
    EXPECT_TRUE(app::AudioModel::activeMusic == game->audioModel->music) << "the first touch swaps nothing";
}

TEST_F(PyramidFlowTest, AHelpOpenedInPlayFadesThePyramidCellsAndWasteButNotTheStock) {
    start();
    firstTouch();
    game->requestDrawCards(0);
    run(0.5f);
    // Moving pile 26 to a cell, after a draw to the waste, puts a card in each place the help
    // should fade and leaves 27 in the pyramid.
    drag(screenOf(top(26)), screenOf(cell(0)));
    run(0.5f);
    ASSERT_EQ(cell(0)->numCards(), 1);
    run(1.0f);
    const float before = game->timeNow;
    auto alphaOf = [](const PlayingCard* card) {
        const auto* group = card->sceneObject().getComponent<engine::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    };

    game->viewHelp(false);
    run(0.5f);
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FLOAT_EQ(alphaOf(top(0)), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(cell(0)->topCard(false)), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(game->wasteStack->topCard(false)), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(game->drawStack->topCard(false)), 1.0f);
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before) << "the clock stands while the help is open";

    backKey();
    run(1.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FLOAT_EQ(alphaOf(top(0)), 1.0f);
    EXPECT_EQ(dealtPiles(), 27) << "no new deal";
    EXPECT_LT(game->timeNow, before);
}

// --- trips to the background, solo and in tournament mode ---

namespace {

// Runs each test twice, with the parameter as tournament mode; it is set in the constructor
// because the scene loads later, in the test body.
class PyramidBackgroundTest : public PyramidFlowTest, public ::testing::WithParamInterface<bool> {
protected:
    PyramidBackgroundTest() { tourney = GetParam(); }
};

}  // namespace

TEST_P(PyramidBackgroundTest, ATripStopsPlayAndTheReturnResumesItOrWaitsForThePauseDialog) {
    start();
    firstTouch();
    run(1.0f);
    const float before = game->timeNow;
    ASSERT_LT(before, game->timeMax);

    background();
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_EQ(game->pauseGameDialog->sceneObject().activeSelf(), tourney);
    foreground();
    if (!tourney) {
        EXPECT_TRUE(game->isInputActive()) << "solo play resumes by itself";
        run(1.0f);
        EXPECT_LT(game->timeNow, before);
        return;
    }
    EXPECT_FALSE(game->isInputActive()) << "a match waits for the player";
    run(2.0f);
    EXPECT_FLOAT_EQ(game->timeNow, before);
    // Calls the controller directly instead of tapping the screen, so it shows that the game
    // itself refuses the card, not just that the dialog covers it.
    EXPECT_FALSE(game->tapCard(top(27)));
    engine::Button* resume = dialogButton(game->pauseGameDialog.get(), "Resume");
    ASSERT_TRUE(resume);
    tap(overlayPoint(resume));
    run(1.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_LT(game->timeNow, before);
    EXPECT_FALSE(game->pauseGameDialog->sceneObject().activeSelf());
}

TEST_P(PyramidBackgroundTest, ATripDuringTheDealOpensPlayNoSoonerThanItsEnd) {
    open();
    ASSERT_TRUE(runUntil([&] { return dealtPiles() >= 10; }));
    ASSERT_LT(dealtPiles(), 28);
    background();
    foreground();
    ASSERT_TRUE(runUntil([&] { return dealtPiles() == 28; }));
    // The deal runs to its end behind the dialog. The extra second gives play time to open, so a
    // dialog that failed to hold it back would show here.
    run(1.0f);
    EXPECT_EQ(game->pauseGameDialog->sceneObject().activeSelf(), tourney);
    EXPECT_EQ(game->isInputActive(), !tourney) << "behind the pause dialog play stays stopped";
    EXPECT_EQ(game->timeFlowing, !tourney);
    if (!tourney) return;
    EXPECT_FALSE(game->tapCard(top(27)));
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_TRUE(game->timeFlowing);
}

// Two stops overlap here, the help and the trip. Closing the help must end both, and the second
// trip must then stop play afresh, which could fail if the first were still recorded as open.
TEST_P(PyramidBackgroundTest, ATripWhileTheHelpIsOpenStillLetsTheNextTripStopPlay) {
    start();
    firstTouch();
    game->viewHelp(false);
    run(0.5f);
    background();
    foreground();
    EXPECT_FALSE(game->pauseGameDialog->sceneObject().activeSelf()) << "no pause dialog over the help";
    EXPECT_FALSE(game->isInputActive()) << "the help's own close restarts play";
    backKey();
    run(1.0f);
    ASSERT_TRUE(game->isInputActive());
    ASSERT_TRUE(game->timeFlowing);
    background();
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    foreground();
}

// The return must not revive a finished game: input and clock stay stopped and the summary stays
// up, with no pause dialog even in a match.
TEST_P(PyramidBackgroundTest, ATripAfterTheEndChangesNothing) {
    start();
    firstTouch();
    game->requestEndGame();
    game->confirmEndGame(cards::GameController::endManual);
    run(1.0f);
    background();
    foreground();
    EXPECT_FALSE(game->pauseGameDialog->sceneObject().activeSelf());
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_TRUE(summary()->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Modes, PyramidBackgroundTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tournament" : "Solo"; });

// --- the back key ---

TEST_F(PyramidFlowTest, TheBackKeyInEachStateOfPlay) {
    open();
    ASSERT_TRUE(runUntil([&] { return dealtPiles() >= 5; }));
    backKey();
    EXPECT_FALSE(game->endGameDialog->sceneObject().activeSelf()) << "during the deal it does nothing";
    EXPECT_FALSE(game->gameDone);
    ASSERT_TRUE(runUntil([&] { return game->isInputActive(); }));

    backKey();
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeSelf()) << "in play it asks to end the game";
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->tapCard(top(27)));
    // The same key now means play on, so one press opens the dialog and the next one closes it.
    backKey();
    run(0.5f);
    EXPECT_FALSE(game->endGameDialog->sceneObject().activeSelf()) << "on the dialog it plays on";
    EXPECT_TRUE(game->isInputActive());

    game->viewHelp(false);
    run(0.5f);
    ASSERT_TRUE(game->helpView->isVisible());
    backKey();
    run(1.0f);
    EXPECT_FALSE(game->helpView->isVisible()) << "on the help it closes the help";
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FALSE(game->endGameDialog->sceneObject().activeSelf());

    backKey();
    run(0.5f);
    game->confirmEndGame(cards::GameController::endManual);
    run(6.0f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(homeLoads, 0);
    backKey();
    run(1.0f);
    EXPECT_EQ(homeLoads, 1) << "on the summary it submits, which goes home outside a match";
}

// --- the deal from the match's shared random source ---

namespace {

// Tournament mode makes the shuffle draw from the platform's shared source, which the fake can
// script and record.
class PyramidMatchDealTest : public PyramidFlowTest {
protected:
    PyramidMatchDealTest() { tourney = true; }
};

// "AC" ... "KC", "AD" ... "KS": the order a new deck is built in.
std::vector<std::string> buildOrder() {
    std::vector<std::string> out;
    for (const char* suit : {"C", "D", "H", "S"})
        for (const char* v : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            out.push_back(std::string(v) + suit);
    return out;
}

}  // namespace

TEST_F(PyramidMatchDealTest, TheDealFollowsTheSharedDrawsExactly) {
    // The shuffle's first draw (bound 52) swaps the first and last cards; every later draw is 0.
    fake->scriptedRanges = std::deque<int>(51, 0);
    // A draw is an offset from the position being filled: 51 swaps position 0 with position 51,
    // and 0 leaves a card where it is. 51 draws suffice for 52 cards, as the last one has nowhere
    // else to go, with bounds running from 52 down to 2.
    fake->scriptedRanges.front() = 51;
    start();
    std::vector<std::string> draws;
    for (const auto& call : fake->calls())
        if (call.rfind("randomRange", 0) == 0) draws.push_back(call);
    ASSERT_EQ(draws.size(), 51u) << "one shuffle of 52 cards";
    EXPECT_EQ(draws.front(), "randomRange 0 52");
    EXPECT_EQ(draws.back(), "randomRange 0 2");

    std::vector<std::string> deck = buildOrder();
    std::swap(deck.front(), deck.back());
    // The stock is stacked in deck order and the pyramid takes its top card first, pile by pile.
    std::vector<std::string> expected;
    // Pile 0 takes deck index 51, which is AC after the swap, pile 1 takes index 50, QS, and pile
    // 27 takes index 24, QD. Indexes 0 to 23 remain as the stock, with KS at the bottom and JD on
    // top.
    for (int i = 0; i < 28; ++i) expected.push_back(deck[static_cast<size_t>(51 - i)]);
    for (int i = 0; i < 24; ++i) expected.push_back(deck[static_cast<size_t>(i)]);
    EXPECT_EQ(layout(), expected);
    EXPECT_EQ(nameOf(top(0)), "AC");
    EXPECT_EQ(nameOf(top(1)), "QS");
    EXPECT_EQ(nameOf(top(27)), "QD");
    EXPECT_EQ(nameOf(game->drawStack->cards.front().get()), "KS");
    EXPECT_EQ(nameOf(game->drawStack->topCard(false)), "JD");
}

TEST_F(PyramidMatchDealTest, TwoPlayersOfOneMatchGetTheSameDeal) {
    const platform::MatchInfo match{"m", "Match", 4242, {}, false, std::nullopt, 10};
    std::vector<std::vector<std::string>> deals;
    for (int player = 0; player < 2; ++player) {
        // Each player gets a new platform object and begins the match on it before the scene
        // loads, so the second deal does not carry on from the draws of the first.
        fake = std::make_shared<platform::FakeTourney>();
        platform::TourneyPlatform::install(fake);
        fake->beginMatch(match);
        start();
        deals.push_back(layout());
    }
    EXPECT_EQ(deals[0], deals[1]);
    // A match with other details must give another deal; without this check, a fixed deck would
    // pass the comparison above.
    fake = std::make_shared<platform::FakeTourney>();
    platform::TourneyPlatform::install(fake);
    fake->beginMatch({"n", "Other", 4243, {}, false, std::nullopt, 10});
    start();
    EXPECT_NE(layout(), deals[0]) << "another match, another deal";
}
