/*
 * Checks that the card factory builds the right card for a value and suit, and that it hands out
 * and takes back its markers through a pool. The fixture prepares one factory filled with
 * templates and a game; its tests ask for cards or markers and inspect the components that come
 * back. Tests that need other settings, or several factories, build their own engine. The chosen
 * card back is the static customCardBack, which outlives any one engine, so the tests that write
 * it set it back to -1.
 */
#include "cards/table/VisibleCards.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/table/CardTemplates.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/cards/table/CardTable.h"
#include "tests/support/TestEngine.h"

namespace {

using cards::Card;
using cards::PlayingCard;
using cards::VisibleCards;
using Value = Card::Value;
using Suit = Card::Suit;

class Factory : public ::testing::Test {
protected:
    Factory() {
        // The batch stays open until the constructor returns, so the templates are in place before
        // the factory does its start-up work.
        engine::Scene::Batch batch(t.scene());
        factory = &t.create("factory").addComponent<VisibleCards>();
        cards::CardTemplates::fill(*factory, t.engine.pictures());
        game = &t.create("game").addComponent<cards_testing::HarnessGame>();
    }
    // Without this reset a back chosen in one test would show up on the cards of the next.
    void TearDown() override { VisibleCards::customCardBack = -1; }

    PlayingCard* make(Value value, Suit suit) {
        engine::SceneObject* obj = factory->getCard(game, Card(value, suit));
        // A null from getCard is passed on, so a test can assert on a missing card instead of
        // crashing here.
        return obj ? obj->getComponent<PlayingCard>() : nullptr;
    }
    static std::string face(const PlayingCard& card) { return card.front->sprite().texture; }

    // Declared first, so it is built before the pointers below are set. They point into its scene
    // and own nothing.
    testing_support::TestEngine t;
    VisibleCards* factory = nullptr;
    cards_testing::HarnessGame* game = nullptr;
};

TEST_F(Factory, ChoosesTheTemplateByValueAndSuit) {
    struct Row {
        Value value;
        Suit suit;
        bool blanks;
        const char* face;
        const char* why;
    };
    // The texture name tells which template was used. The ace sits at index 0 and the ten at index
    // 9. Jokers go by colour, so hearts and diamonds share one picture, and a blank depends on the
    // suit alone.
    const Row rows[] = {
        {Value::Ten, Suit::Hearts, false, "table/10H", "the suit's template at value - 1"},
        {Value::Ace, Suit::Clubs, false, "table/AC", "the ace first"},
        {Value::Joker, Suit::Hearts, false, "card/joker_red", "a red joker"},
        {Value::Joker, Suit::Diamonds, false, "card/joker_red", "a red joker"},
        {Value::Joker, Suit::Spades, false, "card/joker_black", "a black joker"},
        {Value::Joker, Suit::Hearts, true, "card/joker_red", "jokers ignore the blanks"},
        {Value::King, Suit::Clubs, true, "card/blank_C", "the suit's blank"},
    };
    for (const Row& row : rows) {
        // Set again for each row because all rows share one factory.
        factory->useBlanks = row.blanks;
        PlayingCard* card = make(row.value, row.suit);
        ASSERT_NE(card, nullptr) << row.why;
        EXPECT_EQ(face(*card), row.face) << row.why;
        EXPECT_EQ(card->gameDelegate, game);
    }
}

TEST_F(Factory, BlankCardsShowTheirValueOnTheLabel) {
    factory->useBlanks = true;
    PlayingCard* king = make(Value::King, Suit::Clubs);
    ASSERT_NE(king, nullptr);
    ASSERT_TRUE(king->frontText);
    // A blank's picture is the same for the whole suit, so the label is what tells a king from a
    // queen.
    EXPECT_EQ(king->frontText->text(), "K");
    EXPECT_EQ(king->sceneObject().name(), "Card KC");
}

TEST_F(Factory, MissingTemplatesGiveNoCard) {
    // The king needs index 12 and the queen index 11, so a list of 12 loses the king alone.
    factory->cardsSpade.resize(12);
    EXPECT_EQ(factory->getCard(game, Card(Value::King, Suit::Spades)), nullptr);
    EXPECT_NE(factory->getCard(game, Card(Value::Queen, Suit::Spades)), nullptr);
    EXPECT_EQ(factory->getCard(game, Card(Value::Ace, static_cast<Suit>(7))), nullptr) << "no such suit";
    // The cast makes a value with no enumerator: 20 would read index 19, and -3 below would read
    // index -4. Both must be refused before the list is read.
    EXPECT_EQ(factory->getCard(game, Card(static_cast<Value>(20), Suit::Hearts)), nullptr) << "no such value";
    EXPECT_EQ(factory->getCard(game, Card(static_cast<Value>(-3), Suit::Hearts)), nullptr) << "no such value";
}

TEST_F(Factory, ChosenBackGoesOnEveryNewCardWhenItHasAPicture) {
    factory->cardBackSprites = {engine::Art::sprite("back/blue"), engine::Art::sprite("back/red"),
                                engine::Art::sprite("back/green")};
    struct Row {
        int choice;
        const char* back;
    };
    // Three pictures make 0 to 2 valid. Choice 3 is one past the end and -1 one before the start;
    // both must still give a card with a usable back.
    for (const Row& row : {Row{2, "back/green"}, Row{3, "back/blue"}, Row{-1, "back/blue"}}) {
        VisibleCards::customCardBack = row.choice;
        PlayingCard* card = make(Value::Two, Suit::Hearts);
        EXPECT_EQ(card->back->sprite().texture, row.back) << "choice " << row.choice;
    }
}

TEST_F(Factory, EveryCardGetsItsOwnModel) {
    const Card deckCard(Value::Five, Suit::Diamonds);
    engine::SceneObject* a = factory->getCard(game, deckCard);
    engine::SceneObject* b = factory->getCard(game, deckCard);
    auto* ca = a->getComponent<PlayingCard>();
    auto* cb = b->getComponent<PlayingCard>();
    ASSERT_TRUE(ca->model && cb->model);
    // Different pointers with equal contents show that the model is copied for each card, so a
    // change to one card in play reaches neither its twin nor the caller's deckCard.
    EXPECT_NE(ca->model.get(), cb->model.get());
    EXPECT_NE(ca->model.get(), &deckCard);
    EXPECT_TRUE(ca->model->Equals(*cb->model));
    EXPECT_TRUE(ca->model->Equals(deckCard));
}

TEST_F(Factory, SecondaryMarkerIsMadeOnFirstUseAndReusedAfterItsFade) {
    t.step();
    engine::SceneObject* first = factory->getHighlightSecondary();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    factory->releaseHighlightSecondary(first);
    // Release starts a fade and the marker stays taken until it ends, so this call has to give
    // another one. That second marker is never released, which leaves the first as the free one
    // after the steps below.
    EXPECT_EQ(factory->getHighlightSecondary() == first, false) << "still fading: a second marker";
    t.step(12);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(factory->getHighlightSecondary(), first);
}

TEST_F(Factory, NoMarkersAreMadeInAdvanceUnlessTheSceneUsesThem) {
    // The fixture leaves useSecondaryHighlight alone. With it set, WarmsUpEveryMarkerKindWhenAsked
    // finds five of each of these two kinds.
    EXPECT_TRUE(factory->pool()->instances(factory->cardHighlightSecondary).empty());
    EXPECT_TRUE(factory->pool()->instances(factory->cardHighlightMuggins).empty());
}

TEST(FactoryInstance, LastMadeWinsAndReadsAbsentAfterTheSceneUnloads) {
    testing_support::TestEngine t;
    auto& first = t.create("one").addComponent<VisibleCards>();
    EXPECT_EQ(VisibleCards::instance.get(), &first);
    auto& second = t.create("two").addComponent<VisibleCards>();
    EXPECT_EQ(VisibleCards::instance.get(), &second);
    // From here on the two references must not be used; the static handle can still be asked and
    // reads as empty.
    t.scene().unloadScene();
    t.step();
    EXPECT_FALSE(VisibleCards::instance) << "no dangling factory after the scene is gone";
}

TEST(FactoryStore, ReadsTheStoredBackChoiceOnCreation) {
    testing_support::TestEngine t;
    VisibleCards::customCardBack = 1;
    {
        engine::Scene::Batch batch(t.scene());
        // The store is assigned after the component is added, but still inside the batch, so it is
        // there when the factory reads its stored choice.
        t.create("f").addComponent<VisibleCards>().store = &t.engine.store();
    }
    EXPECT_EQ(VisibleCards::customCardBack, 1) << "nothing stored: the current choice stands";
    t.engine.store().setInt("CustomCardBack", 3);
    {
        engine::Scene::Batch batch(t.scene());
        t.create("g").addComponent<VisibleCards>().store = &t.engine.store();
    }
    EXPECT_EQ(VisibleCards::customCardBack, 3);
    // There is no fixture to reset the static here. The checks above are EXPECTs, which do not
    // return early, so this line runs even when one of them fails.
    VisibleCards::customCardBack = -1;
}

TEST(FactoryPool, WarmsUpEveryMarkerKindWhenAsked) {
    testing_support::TestEngine t;
    VisibleCards* factory = nullptr;
    {
        engine::Scene::Batch batch(t.scene());
        factory = &t.create("f").addComponent<VisibleCards>();
        cards::CardTemplates::fill(*factory, t.engine.pictures());
        // Has to be set before the batch closes, since the pool is filled at that point and the
        // counts below are read right after it.
        factory->useSecondaryHighlight = true;
    }
    EXPECT_EQ(factory->pool()->instances(factory->cardHighlightMuggins).size(), 5u);
    EXPECT_EQ(factory->pool()->instances(factory->cardHighlightSecondary).size(), 5u);
    EXPECT_EQ(factory->pool()->instances(factory->cardScoredPrefab).size(), 5u);
    EXPECT_EQ(factory->pool()->instances(factory->cardMugginsPrefab).size(), 5u);
    EXPECT_EQ(factory->pool()->instances(factory->cardBurnPrefab).size(), 4u);
    // Warmed-up markers wait inactive; an active one would show on the table before anything asked
    // for it.
    for (auto* marker : factory->pool()->instances(factory->cardHighlightSecondary))
        EXPECT_FALSE(marker->activeSelf());

    factory->spawnCardScored({12.0f, -7.0f, 0.0f});
    // The pool is idle before the spawn, so the first instance is the one taken and front() finds
    // it.
    engine::SceneObject* scored = factory->pool()->instances(factory->cardScoredPrefab).front();
    EXPECT_TRUE(scored->activeSelf());
    EXPECT_EQ(scored->transform().position().x, 12.0f);
    EXPECT_EQ(scored->transform().position().y, -7.0f);
}

}  // namespace
