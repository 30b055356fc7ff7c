#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/freecell/FreecellScene.h"
#include "games/freecell/FreecellSolitaireGameController.h"
#include "games/freecell/FreecellSolitaireGameSession.h"
#include "tests/support/GameTable.h"

namespace freecell_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using Freecell::FreecellSolitaireGameController;
using Suit = Card::Suit;
using Value = Card::Value;
using Pile = std::vector<Card>;  // bottom first

inline Card c(Value v, Suit s) { return Card(v, s); }

// "KS QH 9D" bottom first; T is the Ten.
inline Pile pileOf(const std::string& text) {
    Pile pile;
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        pile.emplace_back(Card::StringToVal(text[i]), Card::StringToSuit(text[i + 1]));
    return pile;
}

// The deck whose deal lays `columns` (eight, each bottom first, 7 7 7 7 6 6 6 6 cards): the
// deal takes the deck's last card first, row by row across the columns, then four more to
// columns 0 to 3.
inline std::vector<std::shared_ptr<Card>> deckFor(const std::vector<Pile>& columns) {
    std::vector<Card> order;
    for (size_t row = 0; row < 6; ++row)
        for (size_t col = 0; col < 8; ++col) order.push_back(columns[col][row]);
    for (size_t col = 0; col < 4; ++col) order.push_back(columns[col][6]);
    std::vector<std::shared_ptr<Card>> deck;
    for (auto it = order.rbegin(); it != order.rend(); ++it) deck.push_back(std::make_shared<Card>(*it));
    return deck;
}

// Columns 0 to 3 hold Clubs, Diamonds, Hearts and Spades from the King down to the Seven,
// columns 4 to 7 the same suits from the Six down to the Ace, except that column 4 holds the
// Clubs Six to Two over their Ace. The game is won by parking the Two to Five, laying the Six
// on the red Seven and sending the Ace home: the columns then all fall in value.
inline std::vector<Pile> winnableColumns() {
    std::vector<Pile> columns(8);
    const Suit suits[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    for (size_t s = 0; s < 4; ++s) {
        for (int v = 13; v >= 7; --v) columns[s].emplace_back(static_cast<Value>(v), suits[s]);
        for (int v = 6; v >= 1; --v) columns[s + 4].emplace_back(static_cast<Value>(v), suits[s]);
    }
    columns[4] = pileOf("AC 6C 5C 4C 3C 2C");
    return columns;
}

// The FreeCell scene of the product, headless, over a tournament platform stand-in and a
// recording analytics back-end, with the help already seen (unless a test sets helpSeen).
class FreecellTable : public testing_support::GameMatchTable<FreecellSolitaireGameController> {
protected:
    FreecellTable() : GameMatchTable(app::AppModel::GameConfig::Freecell, "FTUE_seen") {}

    void registerScenes() override { Freecell::registerScenes(t.engine); }

    // Loads the scene with `deck` (none: the scene's own shuffle) and waits out the deal.
    void start(std::vector<std::shared_ptr<Card>> deck = deckFor(winnableColumns())) {
        load(std::move(deck));
        dealt();
    }
    void load(std::vector<std::shared_ptr<Card>> deck = deckFor(winnableColumns())) {
        loadGame(Freecell::freecellSceneName);
        ASSERT_TRUE(game);
        if (!deck.empty()) game->deck->cards = std::move(deck);
    }
    // A second, then 52 cards a frame or more apart, and their landing.
    void dealt() { awaitDeal(6.0f); }

    // --- the player's hands ---
    // A button of a screen overlay, tapped where it shows.
    static engine::Vec2 screenOfButton(const engine::Button* button) { return overlayPoint(button); }
    // The card's upper edge, which shows even when other cards lie on it in its column.
    engine::Vec2 grab(const PlayingCard* card) const {
        return screenOf(card->getPosition() + engine::Vec3{0.0f, game->cardH * 0.4f, 0.0f});
    }
    // A top card taken first down, away from the cards beneath it (a finger sliding onto a
    // card lifts that card's run), then to `to`.
    void dragFromBelow(const PlayingCard* card, engine::Vec2 to) {
        const engine::Vec2 from = screenOf(card);
        const engine::Vec2 below = screenOf(card->getPosition() - engine::Vec3{0.0f, game->cardH, 0.0f});
        t.pointer.touchDown(from);
        t.step();
        for (int i = 1; i <= 8; ++i) {
            t.pointer.touchMove(from + (below - from) * (static_cast<float>(i) / 8.0f));
            t.step();
        }
        for (int i = 1; i <= 16; ++i) {
            t.pointer.touchMove(below + (to - below) * (static_cast<float>(i) / 16.0f));
            t.step();
        }
        t.pointer.touchUp();
        t.step();
    }

    // --- what the table shows ---
    std::vector<CardStack*> allPiles() const {
        std::vector<CardStack*> piles{game->dealStack.get(), game->doneStack.get()};
        for (const auto* list : {&game->tableStacks, &game->freeStacks, &game->foundationStacks})
            for (const auto& p : *list) piles.push_back(p.get());
        return piles;
    }
    PlayingCard* card(Value v, Suit s) const {
        for (CardStack* pile : allPiles())
            if (PlayingCard* found = pile->findCard(s, v)) return found;
        return nullptr;
    }
    PlayingCard* card(const std::string& text) const {
        const Card m = pileOf(text + " ")[0];
        return card(m.val, m.suit);
    }
    CardStack* cell(int i) const { return game->freeStacks[static_cast<size_t>(i)].get(); }
    float score() const { return game->solGame->score; }
    static std::string names(const CardStack* pile) {
        std::string out;
        for (const auto& card : pile->cards) {
            if (!out.empty()) out += " ";
            out += card ? card->model->ToString() + card->model->SuitString() : "?";
        }
        return out;
    }

    // Lays the cards out as given; every card not named goes home when its suit's lower cards
    // are home too (foundation 0 Clubs, 1 Diamonds, 2 Hearts, 3 Spades), else to the done pile.
    // Movability is rescanned (the unlock points are then taken off again) and undo cleared.
    void arrange(const std::vector<std::string>& columns, const std::vector<std::string>& cells = {}) {
        std::vector<PlayingCard*> all = liftAll(allPiles());
        auto take = [&](const Card& m) { return takeCard(all, m); };
        auto place = [&](CardStack* pile, PlayingCard* pc) { lay(pile, pc, true); };
        for (size_t i = 0; i < columns.size(); ++i)
            for (const Card& m : pileOf(columns[i] + " ")) place(table(static_cast<int>(i)), take(m));
        for (size_t i = 0; i < cells.size(); ++i)
            for (const Card& m : pileOf(cells[i] + " ")) place(cell(static_cast<int>(i)), take(m));
        const Suit suits[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
        for (int s = 0; s < 4; ++s)
            for (int v = 1; v <= 13; ++v) {
                auto it = std::find_if(all.begin(), all.end(), [&](PlayingCard* pc) {
                    return pc && pc->model->val == static_cast<Value>(v) && pc->model->suit == suits[s];
                });
                if (it == all.end()) break;
                place(home(s), *it);
                *it = nullptr;
            }
        for (PlayingCard* pc : all) place(game->doneStack.get(), pc);
        for (CardStack* pile : allPiles()) pile->updateCards(0, false);
        const float before = score();
        game->updateCardColors();
        game->solGame->score = before;
        game->undoTrackClear();
        t.step();
    }
};

}  // namespace freecell_testing
