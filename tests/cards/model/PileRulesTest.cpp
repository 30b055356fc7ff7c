/*
 * Checks the shared rules for putting a card on a pile and for lifting cards off one. Placement
 * works on a small description of the pile, with its rule, top card and lowest sum, so no real
 * pile is needed; each row asks for the detailed answer and for the yes or no that must agree with
 * it. Lifting is checked in two steps: which kind of lift a rule permits, and whether a given
 * range of cards holds together as a run.
 */
#include "cards/model/PileRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using cards::Card;
using cards::StackRule;
namespace PileRules = cards::PileRules;
using Placement = PileRules::Placement;
using Lift = PileRules::Lift;

namespace {

// "8H" is the eight of hearts, "TD" the ten of diamonds.
Card card(const std::string& text) { return {Card::StringToVal(text[0]), Card::StringToSuit(text[1])}; }

}  // namespace

TEST(PileRulesTest, PlacementByRule) {
    struct Case {
        const char* name;
        StackRule rule;
        // Lifts the demand for a particular first card, an ace or a king, on an empty pile. It
        // does not open a pile whose rule is unknown, as the last row shows.
        bool anyRoot;
        // The top card, "" for an empty pile, a leading '-' for a face-down one.
        std::string top;
        // The pile's total with aces as 1. It is supplied by hand because the description carries
        // only the top card, and rows whose rule does not need it leave it 0.
        int lowestSum;
        std::string offered;
        Placement expected;
    };
    constexpr auto A = Placement::Accepted;
    constexpr auto R = Placement::Refused;
    // The blackjack rows add the offered card to lowestSum and accept up to 21: 11 + 10 = 21 is
    // taken, 12 + 10 = 22 is refused and 12 + 9 = 21 is taken. An offered ace adds 1, so 20 + 1 =
    // 21 still fits.
    const Case cases[] = {
        {"an ace starts a foundation", StackRule::SuitInOrderAK, false, "", 0, "AH", A},
        {"nothing else starts one", StackRule::SuitInOrderAK, false, "", 0, "7H", R},
        {"unless any root is allowed", StackRule::SuitInOrderAK, true, "", 0, "7H", A},
        {"the next of the suit", StackRule::SuitInOrderAK, false, "4H", 0, "5H", A},
        {"the next of another suit", StackRule::SuitInOrderAK, false, "4H", 0, "5S", R},
        {"a value skipped", StackRule::SuitInOrderAK, false, "4H", 0, "6H", R},
        {"downwards", StackRule::SuitInOrderAK, false, "4H", 0, "3H", R},
        {"a king starts a suit column", StackRule::SuitInOrderKA, false, "", 0, "KS", A},
        {"a queen does not", StackRule::SuitInOrderKA, false, "", 0, "QS", R},
        {"any root on a suit column", StackRule::SuitInOrderKA, true, "", 0, "QS", A},
        {"one lower in suit", StackRule::SuitInOrderKA, false, "9S", 0, "8S", A},
        {"one lower in another suit", StackRule::SuitInOrderKA, false, "9S", 0, "8H", R},
        {"one higher in suit", StackRule::SuitInOrderKA, false, "9S", 0, "TS", R},
        {"no wrap from ace to king", StackRule::SuitInOrderKA, false, "AS", 0, "KS", R},
        {"a king on an empty column", StackRule::AlternatingColors, false, "", 0, "KD", A},
        {"a queen is no root", StackRule::AlternatingColors, false, "", 0, "QD", R},
        {"any root on a column", StackRule::AlternatingColors, true, "", 0, "QD", A},
        {"black seven on red eight", StackRule::AlternatingColors, false, "8H", 0, "7S", A},
        {"red seven on black eight", StackRule::AlternatingColors, false, "8C", 0, "7H", A},
        {"red seven on red eight", StackRule::AlternatingColors, false, "8H", 0, "7D", R},
        {"black six on red eight", StackRule::AlternatingColors, false, "8H", 0, "6C", R},
        // Once the deal check's piles said yes here; every pile now refuses, the on-screen way.
        {"onto a face-down top", StackRule::AlternatingColors, false, "-8S", 0, "7H",
         Placement::RefusedFaceDown},
        {"an empty cell", StackRule::OnlyOne, false, "", 0, "5H", A},
        {"a full cell", StackRule::OnlyOne, false, "5H", 0, "6C", R},
        {"a waste takes anything", StackRule::Random, false, "5H", 0, "9C", A},
        {"an empty waste too", StackRule::Random, false, "", 0, "9C", A},
        // Once the deal check's piles refused the next two; every pile now answers the on-screen way.
        {"the poker rule takes anything", StackRule::Poker, false, "5H", 0, "KC", A},
        {"king and ace (11) take a ten", StackRule::Blackjack, false, "AH", 11, "TD", A},
        {"king and two (12) refuse a queen", StackRule::Blackjack, false, "2H", 12, "QD", R},
        {"king and two (12) take a nine", StackRule::Blackjack, false, "2H", 12, "9D", A},
        {"an ace counts 1 in the blackjack rule", StackRule::Blackjack, false, "KH", 20, "AS", A},
        {"an empty blackjack hand", StackRule::Blackjack, false, "", 0, "AS", A},
        {"a cribbage hand takes forced adds only", StackRule::CribbageHand, false, "", 0, "5H", R},
        {"a Quintan hand takes forced adds only", StackRule::QuintanHand, false, "", 0, "5H", R},
        {"an unknown rule number", static_cast<StackRule>(9), true, "", 0, "5H", R},
    };
    for (const auto& c : cases) {
        // An empty text has no marker, so an empty pile is described as face up and the face-down
        // refusal cannot hide the rule's own answer.
        const bool faceDown = !c.top.empty() && c.top[0] == '-';
        // The '-' has to be cut off first, because card() reads the value and the suit from the
        // first two characters.
        const std::optional<Card> top =
            c.top.empty() ? std::nullopt : std::optional(card(faceDown ? c.top.substr(1) : c.top));
        // The description only points at the top card, so the optional above must live as long as
        // it is used. A null pointer stands for an empty pile.
        const PileRules::Pile pile{.rule = c.rule,
                                   .allowAnyRoot = c.anyRoot,
                                   .top = top ? &*top : nullptr,
                                   .topFaceUp = !faceDown,
                                   .lowestSum = c.lowestSum};
        EXPECT_EQ(PileRules::placement(pile, card(c.offered)), c.expected) << c.name;
        // Both kinds of refusal, the plain one and the face-down one, have to come out as false.
        EXPECT_EQ(PileRules::accepts(pile, card(c.offered)), c.expected == A) << c.name;
    }
}

TEST(PileRulesTest, OnlyTheBlackjackRuleReadsThePilesTotal) {
    // Covers the rule numbers from 0 to QuintanHand; a rule numbered above it needs this bound
    // moved to be tested.
    for (int r = 0; r <= static_cast<int>(StackRule::QuintanHand); ++r) {
        const auto rule = static_cast<StackRule>(r);
        EXPECT_EQ(PileRules::readsTotal(rule), rule == StackRule::Blackjack) << r;
    }
}

TEST(PileRulesTest, WhatAPlayerMayLift) {
    struct Case {
        StackRule rule;
        Lift lift;
    };
    // Run belongs to the two rules that build downwards, AnyCard to the two hand rules. The others
    // give TopCard, and so does the unknown number 9, which is refused for placement yet still has
    // an answer here.
    const Case cases[] = {
        {StackRule::SuitInOrderAK, Lift::TopCard}, {StackRule::SuitInOrderKA, Lift::Run},
        {StackRule::AlternatingColors, Lift::Run}, {StackRule::OnlyOne, Lift::TopCard},
        {StackRule::Random, Lift::TopCard},        {StackRule::Blackjack, Lift::TopCard},
        {StackRule::Poker, Lift::TopCard},         {StackRule::CribbageHand, Lift::AnyCard},
        {StackRule::QuintanHand, Lift::AnyCard},   {static_cast<StackRule>(9), Lift::TopCard},
    };
    for (const auto& c : cases) EXPECT_EQ(PileRules::liftOf(c.rule), c.lift) << static_cast<int>(c.rule);
}

TEST(PileRulesTest, ARunIsCarriedOnlyWhenEveryCardContinuesTheOneBeneath) {
    struct Case {
        const char* name;
        StackRule rule;
        // The lifted card first, up to the top; "--" for a card without a model.
        std::vector<std::string> run;
        bool carried;
    };
    // The break sits at different places on purpose: "9H 8D 7S" fails at its first pair and "9H 8S
    // 6D" at its second, so checking only the ends or only the first pair would not pass.
    const Case cases[] = {
        {"a lone card", StackRule::AlternatingColors, {"9H"}, true},
        {"an alternating run", StackRule::AlternatingColors, {"9H", "8S", "7D"}, true},
        {"red on red", StackRule::AlternatingColors, {"9H", "8D", "7S"}, false},
        {"a value skipped", StackRule::AlternatingColors, {"9H", "8S", "6D"}, false},
        {"a suit run", StackRule::SuitInOrderKA, {"9S", "8S", "7S"}, true},
        {"another suit in the middle", StackRule::SuitInOrderKA, {"9S", "8H", "7S"}, false},
        {"a rule that builds no runs", StackRule::SuitInOrderAK, {"3H", "2H"}, false},
        {"a card without a model breaks it", StackRule::AlternatingColors, {"9H", "--", "7D"}, false},
        {"nothing to lift", StackRule::AlternatingColors, {}, false},
    };
    for (const auto& c : cases) {
        // An empty optional plays a card without a model; it stays in the sequence, so the cards
        // on either side of it do not become neighbours.
        std::vector<std::optional<Card>> pile;
        for (const auto& text : c.run)
            pile.push_back(text == "--" ? std::nullopt : std::optional(card(text)));
        // The range runs from the lifted card to the top, and the last argument turns each element
        // into a card pointer or null. It takes its element by reference because the returned
        // pointer must refer to the card in the pile, not to a local copy. A lone card has no pair
        // to check and is carried, while an empty range is refused.
        const bool carried = PileRules::carriesRun(
            c.rule, pile.begin(), pile.end(), [](const std::optional<Card>& m) { return m ? &*m : nullptr; });
        EXPECT_EQ(carried, c.carried) << c.name;
    }
}
