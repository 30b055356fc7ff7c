/*
 * Checks what a SimCard holds when new and what each kind of copy does to it. Copying a plain Card
 * takes value and suit and turns the card face down, while copying a PlayingCard takes value and
 * suit from its model and the face from the component itself. Where both value and suit matter,
 * the tests mostly compare ToString, which gives them as one short text.
 */
#include "cards/model/SimCard.h"

#include <gtest/gtest.h>

#include <memory>

#include "cards/table/PlayingCard.h"
#include "tests/support/TestEngine.h"

using cards::Card;
using cards::SimCard;

TEST(SimCardTest, ANewCardIsAFaceDownJokerOfClubs) {
    SimCard card;
    EXPECT_EQ(card.val, Card::Value::Joker);
    EXPECT_EQ(card.suit, Card::Suit::Clubs);
    EXPECT_FALSE(card.faceUp);
}

TEST(SimCardTest, CopyFromACardTakesValueAndSuitFaceDown) {
    SimCard card;
    // Starts face up, so the false below can only come from copy.
    card.faceUp = true;
    card.copy(Card(Card::Value::Queen, Card::Suit::Diamonds));
    EXPECT_EQ(card.val, Card::Value::Queen);
    EXPECT_EQ(card.suit, Card::Suit::Diamonds);
    EXPECT_FALSE(card.faceUp) << "a copy of a model card is always face down";
}

TEST(SimCardTest, TextIsTheValueFollowedByTheSuitLetter) {
    const std::pair<Card, const char*> cases[] = {
        {Card(Card::Value::Ten, Card::Suit::Hearts), "10H"},
        {Card(Card::Value::Ace, Card::Suit::Spades), "AS"},
        {Card(Card::Value::Seven, Card::Suit::Clubs), "7C"},
        {Card(Card::Value::King, Card::Suit::Diamonds), "KD"},
    };
    for (const auto& [model, text] : cases) {
        SimCard card;
        card.copy(model);
        EXPECT_EQ(card.ToString(), text);
        const Card& asCard = card;
        EXPECT_EQ(asCard.ToString(), text) << "the override answers through the base too";
    }
}

TEST(SimCardTest, CopyFromAnOnScreenCardTakesItsFaceToo) {
    testing_support::TestEngine t;
    auto& onScreen = t.create("card").addComponent<cards::PlayingCard>();
    onScreen.model = std::make_shared<Card>(Card::Value::Four, Card::Suit::Spades);
    for (bool faceUp : {true, false}) {
        onScreen.faceUp = faceUp;
        SimCard card;
        // Starts as the opposite of the source, so a copy that left the face alone would fail for
        // both values.
        card.faceUp = !faceUp;
        card.copy(onScreen);
        EXPECT_EQ(card.ToString(), "4S");
        EXPECT_EQ(card.faceUp, faceUp);
    }
    onScreen.model = nullptr;
    SimCard card;
    card.copy(Card(Card::Value::Ace, Card::Suit::Hearts));
    // The ace of hearts copied just before must be wiped, not kept, when the source has no model.
    card.copy(onScreen);
    EXPECT_EQ(card.val, Card::Value::Joker) << "no model: a new card, nothing left over";
    EXPECT_EQ(card.suit, Card::Suit::Clubs);
}
