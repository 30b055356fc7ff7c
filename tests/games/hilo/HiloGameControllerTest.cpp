/*
 * Checks the Hi-Lo controller from the pure judging rule up to complete rounds. The judging tests
 * call isRightAnswer() directly; the others deal a known deck on HiloTable, answer stacks, and
 * watch the piles, counters, clock and dialogs. A stage is Ready until its last active stack is
 * answered, then AdvancingCards while the row moves, and tests must wait for Ready before
 * answering again. The parameterised tests let the clock run out in both of these states and
 * during the move that empties the deck.
 */
#include "games/hilo/HiloGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screens/AlertDialog.h"
#include "engine/core/SceneObject.h"
#include "games/hilo/HiloGameSession.h"
#include "tests/games/hilo/HiloTable.h"

using namespace hilo_testing;

// Covers all 169 pairs. The 25 with an Ace and the 12 other equal pairs take both answers; the
// remaining 132 take exactly one. For a reference of 5 and a table card of 9, Hi is right because
// 9 > 5.
TEST(HiloJudgingTest, EveryPairOfRanksTakesTheRightAnswers) {
    for (int r = 1; r <= 13; ++r) {
        for (int t = 1; t <= 13; ++t) {
            // The casts rely on Value numbering the ranks from 1, with the Ace as 1 and not above
            // the King.
            const auto ref = static_cast<Value>(r);
            const auto shown = static_cast<Value>(t);
            const bool hi = HiloGameController::isRightAnswer(ref, shown, true);
            const bool lo = HiloGameController::isRightAnswer(ref, shown, false);
            const std::string pair = std::to_string(r) + " vs " + std::to_string(t);
            if (r == t || r == 1 || t == 1) {
                EXPECT_TRUE(hi && lo) << pair << ": equal cards and Aces take both answers";
            } else {
                EXPECT_NE(hi, lo) << pair << ": exactly one answer is right";
                EXPECT_EQ(hi, t > r) << pair << ": Hi for a higher table card";
            }
        }
    }
}

// Spells out the ranks by name, so it holds the rule without leaning on their numbers. The
// reference comes first in the call: swapping the arguments would turn Five against Nine from Hi
// into Lo.
TEST(HiloJudgingTest, NamedCases) {
    struct Case {
        Value reference;
        Value table;
        bool hi;
        bool lo;
    };
    const Case cases[] = {
        {Value::Seven, Value::Seven, true, true}, {Value::Ace, Value::Nine, true, true},
        {Value::King, Value::Ace, true, true},    {Value::Five, Value::Nine, true, false},
        {Value::Nine, Value::Five, false, true},  {Value::Two, Value::King, true, false},
        {Value::King, Value::Queen, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HiloGameController::isRightAnswer(c.reference, c.table, true), c.hi);
        EXPECT_EQ(HiloGameController::isRightAnswer(c.reference, c.table, false), c.lo);
    }
}

namespace {

class HiloGameControllerTest : public HiloTable {};

}  // namespace

TEST_F(HiloGameControllerTest, TheDealLeavesOneReferenceOneTableCardAndOneActiveStack) {
    start();
    // 52 cards less one on the table and one reference leave 50 to draw.
    EXPECT_EQ(game->drawStack->numCards(), 50);
    EXPECT_EQ(game->wasteStack->numCards(), 1);
    ASSERT_EQ(table(0)->numCards(), 1);
    for (int k = 1; k < stacks(); ++k) EXPECT_EQ(table(k)->numCards(), 0) << k;
    EXPECT_EQ(game->dealStack->numCards(), 0);
    EXPECT_EQ(game->game->stage, 1);
    EXPECT_EQ(game->game->stageCardsActive, 1);
    const auto deck = knownDeck();
    // The first card dealt goes to the table and the second becomes the reference, an order the
    // conveyor test builds on.
    EXPECT_EQ(table(0)->topCard()->model->val, deck[0]->val);
    EXPECT_EQ(reference()->model->val, deck[1]->val);
    EXPECT_TRUE(reference()->faceUp);
    EXPECT_TRUE(table(0)->topCard()->faceUp);
    EXPECT_EQ(text(game->drawStackRemain), "50");
    EXPECT_FLOAT_EQ(game->timeMax, 180.0f);
    run(6.0f);
    EXPECT_FLOAT_EQ(game->timeNow, 180.0f) << "the clock waits for the first answer";
    EXPECT_FALSE(game->firstInput);
}

// Follows known cards along the row. When a stage is answered, the old reference moves onto stack
// 0, the other cards shift one stack on, and a card pushed off the end goes to the done pile.
TEST_F(HiloGameControllerTest, TheConveyorMovesOnOneStackAStageAndTheActiveCountGrowsToTheRow) {
    start();
    const auto deck = knownDeck();
    const int n = stacks();
    // Three stages beyond a full row are needed to see cards leave it: the done pile gets its
    // first card at stage n + 1.
    for (int stage = 1; stage <= n + 3; ++stage) {
        ASSERT_EQ(game->game->stage, stage);
        ASSERT_EQ(game->game->stageCardsActive, std::min(stage, n)) << stage;
        EXPECT_EQ(reference()->model->val, deck[static_cast<size_t>(stage)]->val) << stage;
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " stack " + std::to_string(k));
            EXPECT_FALSE(view(k)->isTapped());
            if (k >= std::min(stage, n)) {
                EXPECT_EQ(table(k)->numCards(), 0);
                continue;
            }
            ASSERT_EQ(table(k)->numCards(), 1);
            const PlayingCard* card = table(k)->topCard();
            // Stack 0 holds the newest card. At stage 3, stacks 0, 1 and 2 hold deck cards 2, 1
            // and 0, while card 3 is the reference.
            const Card& expected = *deck[static_cast<size_t>(stage - 1 - k)];
            EXPECT_EQ(card->model->val, expected.val);
            EXPECT_EQ(card->model->suit, expected.suit);
            EXPECT_EQ(card->state, PlayingCard::CardState::Static) << "at rest before the next answer";
            EXPECT_TRUE(card->faceUp);
        }
        EXPECT_EQ(game->doneStack->numCards(), std::max(0, stage - n));
        // No card is lost on the way: the draw pile, the reference, the row and the done pile add
        // up to 52. At stage 3 with four or more stacks that is 48 + 1 + 3 + 0.
        EXPECT_EQ(game->drawStack->numCards(), 51 - stage);
        const int active = game->game->stageCardsActive;
        // Leaves the last active stack open, to show that the row waits for it however many others
        // are answered.
        for (int k = 0; k < active - 1; ++k) answer(k, rightAnswer(k));
        EXPECT_EQ(game->game->stageCardsRight, active - 1);
        EXPECT_EQ(game->state, State::Ready) << "one stack still has no answer";
        answer(active - 1, rightAnswer(active - 1));
        EXPECT_EQ(game->state, State::AdvancingCards);
        // The stage number and the tap counter change at once with the last answer, while the
        // cards are still moving.
        EXPECT_EQ(game->game->stage, stage + 1) << "the last answer starts the next stage";
        EXPECT_EQ(game->game->stageCardsTapped, 0);
        ASSERT_TRUE(waitReady());
    }
}

TEST_F(HiloGameControllerTest, AnswersAreTakenOnceAStackAndOnlyOnTheActiveStacks) {
    start();
    answerStage();
    ASSERT_TRUE(waitReady());
    answerStage();
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(game->game->stage, 3);
    ASSERT_EQ(game->game->stageCardsActive, 3);

    // Held in a variable so that the repeats below are first the opposite answer and then the same
    // one; neither may count.
    const bool firstRight = rightAnswer(0);
    answer(0, firstRight);
    answer(0, !firstRight);
    answer(0, firstRight);
    EXPECT_EQ(game->game->stageCardsTapped, 1) << "one answer a stack a stage";
    EXPECT_EQ(game->game->stageCardsRight, 1);
    EXPECT_TRUE(view(0)->isTapped());
    EXPECT_FALSE(game->tapStack(3, true)) << "stack 3 is not in play yet";
    // An index below the row must be refused as well, not used to look up a stack.
    EXPECT_FALSE(game->tapStack(-1, true));
    answer(3, true);
    EXPECT_EQ(game->game->stageCardsTapped, 1);
    answer(1, !rightAnswer(1));
    EXPECT_EQ(game->game->stageCardsWrong, 1);
    EXPECT_EQ(game->state, State::Ready) << "stack 2 still has no answer";
    answer(2, rightAnswer(2));
    EXPECT_EQ(game->state, State::AdvancingCards);
    EXPECT_FALSE(game->canTapStack(0));
    EXPECT_FALSE(game->tapStack(0, true)) << "no answer while the row moves";
    // The streak fell to 0 on stack 1 and rose to 1 on stack 2. It carries over the change of
    // stage, unlike the stage counters.
    EXPECT_EQ(game->game->streak, 1) << "the wrong answer ended the streak; the right one after it starts anew";
    EXPECT_EQ(game->game->answersWrong, 1);
}

TEST_F(HiloGameControllerTest, TheAnswerLooksShowOnThePressedButtonAndClearWhenTheRowMovesOn) {
    start();
    answerStage();  // stage 1 shows an Ace, which takes both answers
    ASSERT_TRUE(waitReady());
    // Stage 2 is used because a wrong answer has to be possible, and because its second stack
    // keeps the row still while the colours are read.
    auto* stack = view(0);
    const bool right = rightAnswer(0);
    answer(0, !right);
    // The wrong answer was given, so the pressed button is the one opposite to the right answer.
    const auto& pressed = right ? stack->imageLo : stack->imageHi;
    const auto& other = right ? stack->imageHi : stack->imageLo;
    EXPECT_EQ(pressed->color(), stack->colorWrong);
    EXPECT_EQ(other->color(), stack->colorDefault);
    answer(1, rightAnswer(1));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(pressed->color(), stack->colorDefault);
    answer(0, rightAnswer(0));
    // Stage 3 has more stacks open, so the row has not moved on and cleared the colour yet.
    EXPECT_EQ((rightAnswer(0) ? stack->imageHi : stack->imageLo)->color(), stack->colorRight);
}

TEST_F(HiloGameControllerTest, TheClockStartsWithTheFirstAnswer) {
    start();
    run(2.0f);
    answer(0, rightAnswer(0));
    EXPECT_TRUE(game->firstInput);
    run(5.0f);
    // The two idle seconds cost nothing: 180 - 5 = 175. The tolerance allows for time passing in
    // whole frames.
    EXPECT_NEAR(game->timeNow, 175.0f, 0.1f) << "the round runs from the first answer on";
}

TEST_F(HiloGameControllerTest, EveryReturnFromTheBackgroundWaitsForThePauseDialog) {
    start();
    answer(0, rightAnswer(0));
    ASSERT_TRUE(waitReady());
    run(4.0f);
    const float before = game->timeNow;
    t.engine.setAppPaused(true);
    // A step after each change lets the game see the pause and the return as separate events.
    t.step();
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_TRUE(game->pauseGameDialog->sceneObject().activeSelf()) << "solo play too";
    EXPECT_FALSE(game->isInputActive());
    run(2.0f);
    // Time is run with the dialog open, and the clock must not move until unpauseGame() is called.
    EXPECT_FLOAT_EQ(game->timeNow, before);
    EXPECT_FALSE(game->tapStack(0, true));
    game->unpauseGame();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_LT(game->timeNow, before);
}

TEST_F(HiloGameControllerTest, TheBackKeyAsksToEndAndTheEndIsManualWithoutBonus) {
    start();
    answer(0, rightAnswer(0));
    ASSERT_TRUE(waitReady());
    backKey();
    ASSERT_TRUE(game->endGameDialog->sceneObject().activeSelf());
    EXPECT_FALSE(game->tapStack(0, true));
    // The same key opens and closes the dialog, so the third press below opens it once more for
    // the real end.
    backKey();
    run(0.5f);
    EXPECT_TRUE(game->isInputActive()) << "the back key closes it again";
    backKey();
    game->confirmEndGame(cards::GameController::endManual);
    ASSERT_TRUE(game->gameDone);
    run(6.0f);
    EXPECT_EQ(text(summary()->windowTitle), "Game Over");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 0.0f);
    ASSERT_TRUE(doneEvent());
    // One right answer gives a streak of 1 but no points, since the first level is worth 0. The
    // values are compared with their types, so the counts must be int64_t and the fee a string.
    const platform::MetricProperties expected{{"multiplayer", int64_t{0}}, {"score", int64_t{0}},
                                              {"streakmax", int64_t{1}},   {"reason", std::string("Manual")},
                                              {"isCash", false},           {"entryFee", std::string("0")}};
    EXPECT_EQ(*doneEvent(), expected);
}

// --- the time running out in each state of play ---

namespace {

// Where the clock runs out: while answers are awaited, during the move after stage 2, or during
// the move after stage 50 that takes the last card.
enum class When { Ready, Advancing, LastAdvance };

class HiloTimeUpTest : public HiloTable, public ::testing::WithParamInterface<When> {};

}  // namespace

TEST_P(HiloTimeUpTest, NoAnswerAfterTimeUpAndTheSummaryShowsTheTimeout) {
    start();
    answer(0, rightAnswer(0));
    ASSERT_TRUE(waitReady());
    if (GetParam() == When::LastAdvance) {
        // Short delays hurry through the early stages. They are raised again before the last move,
        // which must last long enough for the time to run out inside it.
        game->preCardAdvanceDelay = game->cardAdvanceDelay = game->postCardAdvanceDelay = 0.02f;
        while (game->game->stage < 50) {
            answerStage();
            ASSERT_TRUE(waitReady());
        }
        game->preCardAdvanceDelay = game->cardAdvanceDelay = game->postCardAdvanceDelay = 0.3f;
    }
    if (GetParam() == When::Ready) {
        // The clock passes zero with no move under way, so the state stays Ready and only the
        // timeout can refuse the answers below.
        game->timeNow = 0.1f;
        run(0.2f);
        ASSERT_EQ(game->state, State::Ready);
    } else {
        answerStage();
        ASSERT_EQ(game->state, State::AdvancingCards);
        game->timeNow = 1.0f;
        run(1.1f);
        ASSERT_TRUE(game->timedOut());
        ASSERT_EQ(game->state, State::AdvancingCards) << "the time ran out while the row moved";
        run(1.3f);
        // The move takes one card in either case: 49 become 48 after stage 2, and the last one
        // goes after stage 50.
        EXPECT_EQ(game->drawStack->numCards(), GetParam() == When::LastAdvance ? 0 : 48)
            << "the row still finishes its move";
    }
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(game->isInputActive()) << "nothing reopens input after time-up";
    const int tapped = game->game->stageCardsTapped;
    const int stage = game->game->stage;
    answer(0, rightAnswer(0));
    EXPECT_EQ(game->game->stageCardsTapped, tapped) << "no answer after time-up";
    // Answering the whole active row would start the next stage if even these late taps were
    // accepted.
    for (int k = 0; k < game->game->stageCardsActive; ++k) answer(k, rightAnswer(k));
    EXPECT_EQ(game->game->stage, stage) << "no stage answered after time-up";
    backKey();
    EXPECT_FALSE(game->endGameDialog->sceneObject().activeSelf()) << "no end dialog after time-up";
    run(2.1f);
    ASSERT_TRUE(summary()->isVisible);
    EXPECT_EQ(text(summary()->windowTitle), "Time's Up");
    EXPECT_FLOAT_EQ(game->game->scoreFromTime, 0.0f) << "a timeout earns no time bonus";
    run(6.0f);
    int doneEvents = 0;
    // Adds 1 for a matching name. Counting matters because doneEvent() alone would not show a
    // second report.
    for (const auto& e : analytics->events()) doneEvents += e.name == "game Done";
    EXPECT_EQ(doneEvents, 1) << "the summary once";
    ASSERT_TRUE(doneEvent());
    // The reason is the fourth property, after multiplayer, score and streakmax.
    EXPECT_EQ(std::get<std::string>((*doneEvent())[3].value), "Timeout");
}

INSTANTIATE_TEST_SUITE_P(States, HiloTimeUpTest,
                         ::testing::Values(When::Ready, When::Advancing, When::LastAdvance),
                         [](const auto& info) {
                             // GoogleTest puts these strings into the test names, so they must be
                             // unique and free of spaces.
                             switch (info.param) {
                                 case When::Ready:
                                     return std::string("WhileAnswering");
                                 case When::Advancing:
                                     return std::string("WhileTheRowMoves");
                                 default:
                                     return std::string("WhileTheLastStageMoves");
                             }
                         });
