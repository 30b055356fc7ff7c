/*
 * Prints poker hand records from a key-value store through a debug panel and checks the exact
 * text. Each test fills the store first, then show() wires the panel to the store and two labels
 * and runs one frame. After that the tests read the label texts and the panel's own fields, so
 * both the loading and the printing are covered.
 */
#include "games/poker/PokerHandDebugger.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiScene.h"

using poker::PokerHandDebugger;
using HandType = PokerHandDebugger::HandType;

namespace {

struct DebugPanel {
    testing_support::UiScene ui;
    engine::KeyValueStore store{""};
    PokerHandDebugger* panel = nullptr;

    // The panel prints on its first frame.
    void show() {
        // The store and both labels have to be set before the step below, because the printing
        // happens in that frame. For the same reason a test writes its keys before it calls
        // show().
        auto& o = ui.rect("debug", {270.0f, 480.0f}, {400.0f, 200.0f});
        panel = &o.addComponent<PokerHandDebugger>();
        panel->store = &store;
        panel->debugTextToday =
            &ui.rect("today", {270.0f, 520.0f}, {400.0f, 80.0f}, &o).addComponent<engine::TextLabel>();
        panel->debugTextAlltime =
            &ui.rect("alltime", {270.0f, 440.0f}, {400.0f, 80.0f}, &o).addComponent<engine::TextLabel>();
        ui.step();
    }
    std::string today() const { return panel->debugTextToday->text(); }
    std::string alltime() const { return panel->debugTextAlltime->text(); }
};

}  // namespace

TEST(PokerHandDebuggerTest, WithoutRecordsItPrintsEmptyHands) {
    DebugPanel d;
    d.show();
    // With no keys, day and year both print as -1, while type, score and size fall back to 0.
    EXPECT_EQ(d.today(), "Today[-1/-1] T[HighCard] S[0] Z[0]:\n");
    EXPECT_EQ(d.alltime(), "Alltime T[HighCard] S[0] Z[0]:\n");
    EXPECT_TRUE(d.panel->bestHandToday.empty());
}

TEST(PokerHandDebuggerTest, ItPrintsTheStoredHandsCardByCard) {
    DebugPanel d;
    d.store.setInt("Poker_TopHandScoreTodayDay", 362);
    d.store.setInt("Poker_TopHandScoreTodayYear", 2026);
    d.store.setInt("Poker_TopHandScoreToday", 199);
    d.store.setInt("Poker_TopHandTypeToday", static_cast<int>(HandType::TwoPair));
    d.store.setInt("Poker_TopHandSizeToday", 3);
    // Each card is stored under two keys, V for its value and S for its suit, counted from 0. The
    // printout counts from 1, so V0 = 13 with S0 = 2 comes out as C1[KH].
    d.store.setInt("Poker_TopHandToday_V0", 13);
    d.store.setInt("Poker_TopHandToday_S0", 2);
    d.store.setInt("Poker_TopHandToday_V1", 10);
    d.store.setInt("Poker_TopHandToday_S1", 3);
    // Card 2 has no keys: the two of clubs.
    d.store.setInt("Poker_TopHandScoreAlltime", 6113);
    d.store.setInt("Poker_TopHandTypeAlltime", static_cast<int>(HandType::RoyalFlush));
    d.store.setInt("Poker_TopHandSizeAlltime", 5);
    // The ace is stored as 1, not 14, and still prints as A in first place. Suit 1 prints as D.
    const int values[] = {1, 13, 12, 11, 10};
    for (int i = 0; i < 5; ++i) {
        d.store.setInt("Poker_TopHandAlltime_V" + std::to_string(i), values[i]);
        d.store.setInt("Poker_TopHandAlltime_S" + std::to_string(i), 1);
    }
    d.show();
    EXPECT_EQ(d.today(), "Today[362/2026] T[TwoPair] S[199] Z[3]:\n C1[KH]  C2[10S]  C3[2C] ");
    EXPECT_EQ(d.alltime(), "Alltime T[RoyalFlush] S[6113] Z[5]:\n C1[AD]  C2[KD]  C3[QD]  C4[JD]  C5[10D] ");
    EXPECT_EQ(d.panel->bestHandScoreAlltime, 6113);
    EXPECT_EQ(d.panel->bestHandTypeToday, HandType::TwoPair);
    ASSERT_EQ(d.panel->bestHandAlltime.size(), 5u);
    EXPECT_EQ(d.panel->bestHandAlltime[0].val, cards::Card::Value::Ace);
}

TEST(PokerHandDebuggerTest, ADamagedSizeIsHeldToAHandsCards) {
    // Pairs of stored and expected size: a size is held to 0..5, so -4 becomes 0, and 6 or two
    // billion become 5. The card list has to follow the held size.
    const std::pair<int, int> cases[] = {{-4, 0}, {0, 0}, {5, 5}, {6, 5}, {2000000000, 5}};
    for (auto [stored, shown] : cases) {
        DebugPanel d;
        d.store.setInt("Poker_TopHandSizeToday", stored);
        d.store.setInt("Poker_TopHandTypeToday", 42);
        d.show();
        EXPECT_EQ(d.panel->bestHandSizeToday, shown) << stored;
        EXPECT_EQ(d.panel->bestHandToday.size(), static_cast<size_t>(shown)) << stored;
        EXPECT_NE(d.today().find("T[42]"), std::string::npos)
            << "a type outside the ten prints as its number";
    }
}
