/*
 * Drives the play-out model of a Klondike deal without a scene. Some tests give it a whole deck
 * through setup or checkDeckSolvable; others lay a few cards by hand and call one step of the
 * search. The results are read from the returned move, from the counters, from the log capture and
 * from the piles, which text() turns into one string that shows order and facing together. A step
 * may change piles even when it reports no move, so the tests compare the piles as well as the
 * return value.
 */
#include "games/klondike/GameSimModelKlondike.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/games/klondike/KlondikeDecks.h"

using cards::Card;
using cards::SimCard;
using cards::SimCardStack;
using klondike::GameSimModelKlondike;
using MoveType = GameSimModelKlondike::MoveType;
using namespace klondike::test;

namespace {

// "7H [KS]": the pile from the bottom, face-down cards in brackets.
std::string text(const SimCardStack& pile) {
    // An empty pile gives an empty string, which the cases below use as the expected text of a
    // bare pile.
    std::string out;
    for (const SimCard* c : pile.cards) {
        const std::string card = textOf(*c);
        out += (out.empty() ? "" : " ") + (c->faceUp ? card : "[" + card + "]");
    }
    return out;
}

// A model whose piles a test lays by hand, from the model's own cards.
class GameSimModelKlondikeTest : public ::testing::Test {
protected:
    // Puts the next model card, as `text`, face up or down on the pile.
    void lay(SimCardStack& pile, const std::string& cardText, bool faceUp = true) {
        // Each call takes the next unused model card, and clearing the piles does not give cards
        // back. A test can therefore lay no more cards in total than simCards holds, across all
        // its cases.
        SimCard& card = model.simCards[next_++];
        card.copy(cardOf(cardText));
        // Set after the copy, so the argument decides the facing whatever the copied card carries.
        card.faceUp = faceUp;
        pile.addCard(&card, true);
    }

    GameSimModelKlondike model;
    engine::LogCapture log;

private:
    // Index into model.simCards. It starts at 0 for each test because googletest builds a new
    // fixture object every time.
    size_t next_ = 0;
};

}  // namespace

TEST_F(GameSimModelKlondikeTest, PilesFollowTheTablesRules) {
    // These are the values of a model that has only been constructed, before any setup call.
    EXPECT_EQ(model.drawCards, 1);
    for (const auto& pile : model.simFoundation) {
        EXPECT_EQ(pile.rule, SimCardStack::Rule::SuitInOrderAK);
        EXPECT_FALSE(pile.allowAnyRoot);
    }
    for (const auto& pile : model.simTable) {
        EXPECT_EQ(pile.rule, SimCardStack::Rule::AlternatingColors);
        EXPECT_FALSE(pile.allowAnyRoot);
    }
    // Stock and waste keep whatever order the deal gives them, so they accept any card on any
    // other and any card first.
    for (const SimCardStack* pile : {&model.simDraw, &model.simWaste}) {
        EXPECT_EQ(pile->rule, SimCardStack::Rule::Random);
        EXPECT_TRUE(pile->allowAnyRoot);
    }
}

TEST_F(GameSimModelKlondikeTest, SetupDealsTheOpeningAsTheTableDoes) {
    const cards::CardDeck deck = deadDeck();
    // The second round deals into piles that are already full. It gives the same result only if
    // setup empties them first; otherwise the first pile would read "KH KH".
    for (int round = 0; round < 2; ++round) {
        model.setup(3, deck);
        EXPECT_EQ(model.drawCards, 3);
        // Pile i: one face-down card from each earlier round, then its own face-up card.
        EXPECT_EQ(text(model.simTable[0]), "KH");
        // The deal takes cards from the end of the deck, row by row: 51 to 45 go to piles 0 to 6,
        // 44 to 39 to piles 1 to 6, and so on. Pile 1 therefore gets index 50 face down and then
        // 44, the Queen of Hearts.
        EXPECT_EQ(text(model.simTable[1]), "[" + textOf(*deck.cards[50]) + "] QH");
        // One card from each row: indexes 45, 39, 34, 30, 27 and 25 face down, then 24 face up.
        EXPECT_EQ(text(model.simTable[6]), "[" + textOf(*deck.cards[45]) + "] [" + textOf(*deck.cards[39]) +
                                               "] [" + textOf(*deck.cards[34]) + "] [" +
                                               textOf(*deck.cards[30]) + "] [" + textOf(*deck.cards[27]) +
                                               "] [" + textOf(*deck.cards[25]) + "] 7H");
        // The table takes 1 + 2 + ... + 7 = 28 cards, which leaves 24. This is an ASSERT because
        // the loop below indexes the stock up to 23.
        ASSERT_EQ(model.simDraw.numCards(), 24)
            << "round " << round << ": the piles are refilled, not added to";
        EXPECT_EQ(model.simDraw.numCardsDown(), 24);
        for (int k = 0; k < 24; ++k)
            EXPECT_TRUE(
                model.simDraw.cards[static_cast<size_t>(k)]->Equals(*deck.cards[static_cast<size_t>(k)]))
                << k;
        EXPECT_EQ(model.simWaste.numCards(), 0);
        EXPECT_EQ(model.cardsOnFoundations(), 0);
    }
    // A draw count of 0 is raised to 1.
    model.setup(0, deck);
    EXPECT_EQ(model.drawCards, 1) << "a draw of no cards would never end";
}

TEST_F(GameSimModelKlondikeTest, SetupTakesAtMostTheModelsCards) {
    cards::CardDeck twoDecks;
    twoDecks.addDeck();
    twoDecks.addDeck();
    model.setup(3, twoDecks);
    // The foundations are left out of the sum because a deal puts nothing on them.
    int held = model.simDraw.numCards() + model.simWaste.numCards();
    for (const auto& pile : model.simTable) held += pile.numCards();
    EXPECT_EQ(held, 52);
}

TEST_F(GameSimModelKlondikeTest, ADeckWithNoMoveCountsOneSearch) {
    // Both start at -1, a value no play-out reports, so a call that leaves them unwritten fails
    // the checks.
    int moves = -1;
    int solved = -1;
    EXPECT_FALSE(model.checkDeckSolvable(3, deadDeck(), moves, solved));
    // The search that finds nothing is counted too, so even a dead deck reports 1 move rather than
    // 0.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(solved, 0);
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              std::vector<std::string>{"FAILED after 1/512 moves, 0 solved"});
}

TEST_F(GameSimModelKlondikeTest, EveryPlayFromTheStockCountsAsOneMove) {
    int moves = 0;
    int solved = 0;
    // The first draw turns over indexes 23, 22 and 21, which leaves the Ace on top of the waste
    // with the Two and then the Three beneath it. Each play exposes the next Heart.
    EXPECT_FALSE(model.checkDeckSolvable(3, threeHeartsDeck(), moves, solved));
    EXPECT_EQ(moves, 4) << "three plays to the foundation, then a search that finds nothing";
    EXPECT_EQ(solved, 3);
    EXPECT_TRUE(log.contains("FAILED after 4/512 moves, 3 solved"));
    EXPECT_EQ(text(model.simFoundation[0]), "AH 2H 3H");
    // 24 stock cards less the three Hearts played. The sum is used because the cards may end up
    // split between stock and waste.
    EXPECT_EQ(model.simDraw.numCards() + model.simWaste.numCards(), 21) << "the stock was recycled, not lost";
}

TEST_F(GameSimModelKlondikeTest, ACompletedPlayOutCountsEveryCardSolved) {
    // Shuffled decks from fixed seeds until the greedy play-out wins one.
    cards::CardDeck deck;
    bool found = false;
    for (int seed = 0; seed < 200 && !found; ++seed) {
        deck.shuffle(1, seed);
        int moves = 0;
        int solved = 0;
        // The lines of lost play-outs are dropped, so the exact comparison below sees only what
        // the winning one logged.
        log.clear();
        if (!model.checkDeckSolvable(1, deck, moves, solved)) {
            // A lost play-out may stop exactly at the limit, while a won one has to end below it.
            EXPECT_LE(moves, GameSimModelKlondike::maxMoves);
            EXPECT_EQ(solved, model.cardsOnFoundations());
            continue;
        }
        found = true;
        EXPECT_EQ(solved, 52);
        EXPECT_LT(moves, GameSimModelKlondike::maxMoves);
        EXPECT_EQ(log.texts(engine::LogLevel::Info),
                  std::vector<std::string>{"COMPLETE after " + std::to_string(moves) + " moves"});
        EXPECT_TRUE(model.checkGameComplete());
    }
    // Without this check the test would pass with none of its winning assertions ever run.
    EXPECT_TRUE(found) << "no deck of 200 completes";
}

TEST_F(GameSimModelKlondikeTest, TableMovesMustUncoverOrFreeACard) {
    // Each card is given as its text and whether it lies face up, from the bottom of the pile. The
    // two "after" strings are in the format of text(), so a card still face down would show in
    // brackets.
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, bool>> pile0, pile1, foundation0;
        MoveType move;
        const char* after0;
        const char* after1;
    };
    // A table move has to gain something. In the first case the Eight and Seven go onto the black
    // Nine together and the Four turns up. In the second the Ten was already face up and no
    // foundation takes it, so the same Eight stays. In the third the Ace of Spades is home, so
    // freeing the Two is a gain.
    const Case cases[] = {
        {"a run that uncovers a face-down card moves, and the card turns up",
         {{"4D", false}, {"8H", true}, {"7S", true}},
         {{"9C", true}},
         {},
         MoveType::TableToTable,
         "4D",
         "9C 8H 7S"},
        {"a move that uncovers a face-up card that cannot go home is not made",
         {{"TD", true}, {"8H", true}},
         {{"9C", true}},
         {},
         MoveType::None,
         "TD 8H",
         "9C"},
        {"a move that frees a card for a foundation is made",
         {{"2S", true}, {"8H", true}},
         {{"9C", true}},
         {{"AS", true}},
         MoveType::TableToTable,
         "2S",
         "9C 8H"},
        {"a King at the bottom does not move to an empty pile",
         {{"KH", true}},
         {},
         {},
         MoveType::None,
         "KH",
         ""},
        {"a top card that goes home goes first, and the pile turns up",
         {{"5C", false}, {"AD", true}},
         {},
         {},
         MoveType::TableToFoundation,
         "5C",
         ""},
    };
    for (const auto& c : cases) {
        // The cases share one model, so leftovers of the previous case have to go first.
        model.clearStacks();
        for (const auto& [t, up] : c.pile0) lay(model.simTable[0], t, up);
        for (const auto& [t, up] : c.pile1) lay(model.simTable[1], t, up);
        for (const auto& [t, up] : c.foundation0) lay(model.simFoundation[0], t, up);
        EXPECT_EQ(model.simTableMove(false), c.move) << c.why;
        EXPECT_EQ(text(model.simTable[0]), c.after0) << c.why;
        EXPECT_EQ(text(model.simTable[1]), c.after1) << c.why;
    }
}

TEST_F(GameSimModelKlondikeTest, ACardTakenBackFromAFoundationStaysDown) {
    lay(model.simFoundation[0], "AH");
    lay(model.simFoundation[0], "2H");
    lay(model.simTable[0], "3S");
    lay(model.simTable[1], "9D", false);
    lay(model.simTable[1], "AC");
    // The Ace of Clubs could go home, but the search that brings cards down looks at the table
    // without the foundations: it fits on the Two once the Two is down.
    EXPECT_EQ(model.simFoundationBackToTable(), MoveType::TableToTable);
    // The Two of Hearts came down onto the black Three and the Ace of Clubs followed it, which
    // turned up the Nine. The move reported is the Ace's; the Two is not put back home afterwards.
    EXPECT_EQ(text(model.simFoundation[0]), "AH");
    EXPECT_EQ(text(model.simTable[0]), "3S 2H AC");
    EXPECT_EQ(text(model.simTable[1]), "9D");
}

TEST_F(GameSimModelKlondikeTest, WithoutAGainfulMoveTheFoundationsAreScannedToTheEnd) {
    lay(model.simFoundation[0], "AH");
    lay(model.simFoundation[0], "2H");
    lay(model.simFoundation[1], "AS");
    lay(model.simFoundation[1], "2S");
    lay(model.simTable[0], "3C");
    // None means that no gainful move was found, not that the piles are untouched: the checks
    // below find the Two of Hearts on the table.
    EXPECT_EQ(model.simFoundationBackToTable(), MoveType::None);
    // The Two of Hearts went down and stayed; the Ace of Hearts fits nowhere; the Two of Spades
    // cannot go on a black Three.
    EXPECT_EQ(text(model.simTable[0]), "3C 2H");
    EXPECT_EQ(text(model.simFoundation[0]), "AH");
    EXPECT_EQ(text(model.simFoundation[1]), "AS 2S");
}

TEST_F(GameSimModelKlondikeTest, DrawsTurnCardsUpAndRecyclesPutTheWasteBackInOrder) {
    model.drawCards = 2;
    // Laid from the bottom, so the Seven is the top of the stock and the first card drawn.
    for (const char* t : {"9C", "8C", "7C"}) lay(model.simDraw, t, false);
    EXPECT_TRUE(model.simDrawToWaste());
    EXPECT_EQ(text(model.simWaste), "7C 8C");
    // Only the Nine is left for a draw of two. It is still turned up, and the false result tells
    // the caller that the stock could not fill the draw.
    EXPECT_FALSE(model.simDrawToWaste()) << "the stock ran out";
    EXPECT_EQ(text(model.simWaste), "7C 8C 9C");
    EXPECT_EQ(model.simWasteToRedraw(), MoveType::None) << "nothing fits anywhere";
    EXPECT_EQ(model.simDraw.numCards() + model.simWaste.numCards(), 3);

    model.clearStacks();
    // With two cards a draw, the order after the recycle decides the result. The Nine and Eight
    // come first, and the Eight does not fit on the red Eight; the next draw shows the Seven,
    // which does. In the opposite order the Seven would be buried under the Eight.
    for (const char* t : {"9C", "8C", "7C"}) lay(model.simWaste, t);
    lay(model.simTable[0], "8D");
    EXPECT_EQ(model.simWasteToRedraw(), MoveType::WasteToTable)
        << "after the recycle the first draw turns up the waste's old bottom card";
    EXPECT_EQ(text(model.simTable[0]), "8D 7C");
}

TEST_F(GameSimModelKlondikeTest, CompletionNeedsAnEmptyStockAndFaceUpFallingPiles) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, bool>> draw, waste, table;
        bool complete;
    };
    // Only values are compared within a pile: King to Five may skip values, and Queen and Jack of
    // one suit still count as falling. The foundations are empty in all cases, so completion does
    // not depend on cards already being home.
    const Case cases[] = {
        {"falling waste and table", {}, {{"KC", true}, {"5D", true}}, {{"QH", true}, {"JH", true}}, true},
        {"equal values do not rise", {}, {{"5C", true}, {"5D", true}}, {}, true},
        {"a card in the stock", {{"2C", false}}, {}, {}, false},
        {"a rising waste", {}, {{"4C", true}, {"5D", true}}, {}, false},
        {"a rising table pile", {}, {}, {{"4C", true}, {"5D", true}}, false},
        {"a face-down table card", {}, {}, {{"QH", false}, {"JH", true}}, false},
    };
    for (const auto& c : cases) {
        model.clearStacks();
        for (const auto& [t, up] : c.draw) lay(model.simDraw, t, up);
        for (const auto& [t, up] : c.waste) lay(model.simWaste, t, up);
        for (const auto& [t, up] : c.table) lay(model.simTable[3], t, up);
        EXPECT_EQ(model.checkGameComplete(), c.complete) << c.why;
    }
}
