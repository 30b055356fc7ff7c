/*
 * Ends poker games with prepared results and checks the summary screen that follows: its numbers,
 * its hand rows with their chips, its record marks and its best hands. endWith() writes the score,
 * counts and points into the session and then ends the game, so no hand has to be played. The
 * tests run the clock on until the fades and chips are done and read the view. The last test skips
 * that path and gives best hands straight to their view.
 */
#include "games/poker/PokerScoreSummaryView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "games/poker/PokerSummaryBestHandView.h"
#include "games/poker/PokerSummaryChipView.h"
#include "games/poker/PokerSummaryHandView.h"
#include "tests/games/poker/PokerTable.h"

using namespace poker_testing;
using poker::PokerBestHand;
using poker::PokerSummaryHandView;

namespace {

class PokerScoreSummaryViewTest : public PokerTable {
protected:
    // The game ended by the end dialog with `score` and the hands given by type.
    void endWith(float score, std::vector<std::tuple<HandType, int, float>> hands) {
        start(orderedDeck());
        session().score = score;
        for (const auto& [type, count, points] : hands) {
            // Both arrays are indexed by the hand type's number, and a type that isn't listed
            // keeps what start() left there.
            session().scoredHands[static_cast<size_t>(type)] = count;
            session().handScores[static_cast<size_t>(type)] = points;
        }
        // The session has to be filled before this call, because it ends the game and brings up
        // the summary.
        game->confirmEndGame(cards::GameController::endManual);
        ASSERT_TRUE(summary()->isVisible);
    }
    // Rows run from the best hand down while the type numbers run up: royal flush 9 is row 0, one
    // pair 1 is row 8 and high card 0 is row 9.
    PokerSummaryHandView& row(HandType type) const {
        return *pokerSummary()->handViews[static_cast<size_t>(9 - static_cast<int>(type))];
    }
    static float alphaOf(const engine::SceneObject& object) {
        const auto* group = object.getComponent<engine::CanvasGroup>();
        // -1 can't be mistaken for a faded-out group, so an object without one fails a check for
        // 0.
        return group ? group->alpha() : -1.0f;
    }
    // Counts a chip only when its parents are active too, so chips inside a hidden row don't count
    // as shown.
    int chipsShown(const PokerSummaryHandView& hand) const {
        int n = 0;
        for (const auto& chip : hand.pipChips)
            if (chip && chip->chipParent && chip->chipParent->activeInHierarchy()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(PokerScoreSummaryViewTest, TheRowsTheHandStatisticsAndOneChipAHand) {
    endWith(1234.4f, {{HandType::OnePair, 5, 600.0f}, {HandType::Flush, 1, 1050.0f}});
    auto* view = pokerSummary();
    // 1234.4 shows without its fraction and with a comma between the thousands.
    EXPECT_EQ(text(view->finalValue), "1,234");
    EXPECT_EQ(text(view->timeValue), "0") << "nothing was played into the done stack";
    EXPECT_EQ(text(view->scoreValue), "1,234");
    EXPECT_EQ(text(row(HandType::OnePair).valueCount), "5");
    EXPECT_EQ(text(row(HandType::OnePair).valueScore), "600");
    EXPECT_EQ(text(row(HandType::Flush).valueScore), "1,050");
    EXPECT_EQ(row(HandType::OnePair).numChips(), 5);
    EXPECT_TRUE(row(HandType::OnePair).shouldShow());
    EXPECT_FALSE(row(HandType::RoyalFlush).shouldShow());
    EXPECT_EQ(text(row(HandType::RoyalFlush).title), "Royal Flush") << "row 0 is the royal flush";
    EXPECT_EQ(text(row(HandType::HighCard).title), "High Card") << "row 9 the high card";
    EXPECT_TRUE(view->statsWindow->activeSelf());

    // The pairs' chips pop in one after another, 0.0333 s apart (0.6 s / 5 is longer).
    for (int frame = 0; frame < 60 * 5 && chipsShown(row(HandType::OnePair)) == 0; ++frame) t.step();
    // The loop stops at the first frame with a chip, so the test needn't know when the row starts.
    // Exactly one chip here shows that they don't all appear together.
    ASSERT_EQ(chipsShown(row(HandType::OnePair)), 1);
    // The four chips left need 4 * 0.0333 = 0.133 s, which fits. At 0.6 / 5 = 0.12 s apart they
    // would need 0.48 s, and the count below would fall short.
    run(0.2f);
    EXPECT_EQ(chipsShown(row(HandType::OnePair)), 5);
    run(6.0f);
    EXPECT_GT(alphaOf(*view->handViewRows[8]), 0.99f) << "the pairs' row faded in";
    EXPECT_EQ(alphaOf(*view->handViewRows[0]), 0.0f) << "a hand type never scored stays transparent";
    // Transparency and activity are separate: the row's group stays at alpha 0, and the hand view
    // for that row is switched off as well.
    EXPECT_FALSE(view->handViews[0]->sceneObject().activeSelf());
}

TEST_F(PokerScoreSummaryViewTest, AFinalScoreOfZeroSkipsTheStatistics) {
    endWith(0.0f, {});
    EXPECT_FALSE(pokerSummary()->statsWindow->activeSelf());
    // Waits out the animation, since a summary without statistics must still reach its last steps.
    run(8.0f);
    EXPECT_GT(alphaOf(pokerSummary()->bestHandView->sceneObject()), 0.99f) << "the best hands still show";
    EXPECT_TRUE(summary()->restartBtn->interactable()) << "and the buttons";
}

TEST_F(PokerScoreSummaryViewTest, ARecordEqualledIsMarkedNewAndOneMissedIsGrey) {
    // Stored before the game starts, so that 800 is measured against an existing high score. No
    // record is set for the day, which lets the same 800 win there.
    t.engine.store().setInt("Poker_TopScore", 5000);
    endWith(800.0f, {{HandType::OnePair, 1, 800.0f}});
    run(10.0f);
    auto* view = pokerSummary();
    EXPECT_EQ(text(view->dayScoreValue), "800") << "today's first game is today's best";
    EXPECT_GT(view->dayScoreNew->color().a, 0.99f);
    EXPECT_FLOAT_EQ(view->dayScoreLabel->color().r, foundation::Colors::yellowLt().r);
    EXPECT_EQ(text(view->highScoreValue), "5,000");
    EXPECT_FLOAT_EQ(view->highScoreNew->color().a, 0.0f) << "below the high score: no mark";
    EXPECT_FLOAT_EQ(view->highScoreLabel->color().r, foundation::Colors::grayVeryLight().r);
}

TEST_F(PokerScoreSummaryViewTest, TheBestHandsFillFromTheRightWithBacksOnThePicturesLeftOver) {
    start(orderedDeck());
    auto& best = *pokerSummary()->bestHandView;
    PokerBestHand pair;
    // Three cards under the type OnePair: the view prints the type it is given and doesn't work it
    // out from the cards.
    pair.cards = {C(Value::King, Suit::Spades), C(Value::King, Suit::Hearts), C(Value::Ace, Suit::Diamonds)};
    pair.size = 3;
    pair.score = 159;
    pair.type = HandType::OnePair;
    PokerBestHand none;
    // The empty record goes in as today's hand, so that row has to show five backs and a score of
    // 0.
    best.setBestHand(pair, none, pair);
    // Card i goes to picture 4 - i, so three cards fill pictures 4, 3 and 2, and pictures 1 and 0
    // get backs.
    EXPECT_EQ(best.bestCardsGame[4]->sprite(), best.getSprite(pair.cards[0]));
    EXPECT_EQ(best.bestCardsGame[3]->sprite(), best.getSprite(pair.cards[1]));
    EXPECT_EQ(best.bestCardsGame[2]->sprite(), best.getSprite(pair.cards[2]));
    EXPECT_EQ(best.bestCardsGame[1]->sprite(), best.spriteBack);
    EXPECT_EQ(best.bestCardsGame[0]->sprite(), best.spriteBack);
    for (const auto& image : best.bestCardsToday) EXPECT_EQ(image->sprite(), best.spriteBack);
    EXPECT_EQ(text(best.bestTypeGame), "One Pair");
    EXPECT_EQ(text(best.bestScoreGame), "159");
    EXPECT_EQ(text(best.bestScoreToday), "0");

    // A stored card outside ace..king is drawn clamped; a suit outside the four shows the back.
    EXPECT_EQ(best.getSprite(Card(static_cast<Value>(20), Suit::Clubs)), best.spriteC[12]);
    // The sprite index is the value less one: 20 is held to the king, 13, and gives index 12,
    // while 0 is held to the ace, 1, and gives index 0.
    EXPECT_EQ(best.getSprite(Card(static_cast<Value>(0), Suit::Hearts)), best.spriteH[0]);
    EXPECT_EQ(best.getSprite(Card(Value::Two, static_cast<Suit>(9))), best.spriteBack);
}
