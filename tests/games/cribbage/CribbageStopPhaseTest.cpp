#include <gtest/gtest.h>

#include "tests/games/cribbage/CribbageTable.h"
#include "tests/support/StopPhaseTable.h"

using namespace cribbage_testing;

namespace {

class CribbageStopPhaseTest : public testing_support::StopPhaseTable<CribbageTable> {
protected:
    void load() override {
        loadGame(cribbage::cribbageSceneName);
        ASSERT_TRUE(game);
        game->deck->cards = scriptedDeck(
            round({"5H", "TH", "4C", "9D", "KS", "AS"}, {"5C", "6D"}, {"2H", "3H", "7H", "8H"}, "5S"));
    }
    // A hand card lifted toward the crib row.
    bool holdCard() override {
        if (game->state != State::DiscardingCrib || hand()->numCards() == 0) return false;
        hold(screenOf(hand()->cards[0].get()), screenOf(hand()->cards[0].get()) + engine::Vec2{0.0f, -60.0f});
        return holding();
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override { release(screenOf(picked())); }
    // The discard's Next: the two crib cards go to the computer, one after the other.
    bool startMove() override {
        tapCard("KS", hand());
        tapCard("AS", hand());
        next();
        return !game->inputOpen() && game->state == State::DiscardingCrib;
    }
    // The deck used up, a round given up ends the game: the end sequence runs on its own.
    bool startFinish() override {
        while (PlayingCard* card = drawPile()->topCard(true)) lay(done(), card, false);
        tapButton("undo");
        return game->finishedGameCalled;
    }
    // Taps on the hand, Next and Undo.
    void tryChange() override {
        for (int i = 0; i < 2 && i < hand()->numCards(); ++i)
            tap(hand()->cards[static_cast<std::size_t>(i)].get());
        for (const char* name : {"next", "undo"})
            if (engine::Button* b = button(name)) b->click();
    }
    std::string tableLayout() override {
        return layoutOf({hand(), cpu(), picked(), cpuRow(), starter(), drawPile(), done()});
    }
    // Returns as soon as play opens: in the time-up row the deal ends with a clock of three
    // frames, and the moment between open play and time-up must not fall between two looks.
    void run(float seconds) override {
        const auto* open = CribbageGameController::instance.get();
        const bool wasOpen = open && open->inputOpen();
        for (const float end = now() + seconds; now() < end;) {
            t.step();
            const auto* g = CribbageGameController::instance.get();
            if (!wasOpen && g && g->inputOpen()) return;
        }
    }
    int64_t reportedScore() override {
        const auto* done = event("game Done Cribbage");
        return done ? scoreOf(*done) : -1;
    }
};

}  // namespace

TEST_P(CribbageStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) { runStopPhaseRow(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, CribbageStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
