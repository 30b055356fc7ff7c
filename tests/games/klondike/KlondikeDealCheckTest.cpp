/*
 * Checks how an opening deck is judged and how rejected decks are reshuffled. A deck is played
 * out, its moves and solved cards are held against the session's thresholds, and each deck that
 * fails costs one more shuffle of 51 draws from the platform. The fake platform records those
 * draws and can have its answers scripted, so the tests check the resulting deck and also how much
 * of the shared random sequence was used. Players of one match get the same deck only if both
 * agree. Where a seed matters, the order is fresh platform, beginMatch, then the first shuffle.
 */
#include "games/klondike/KlondikeDealCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "games/klondike/SolitaireGameSession.h"
#include "platform/tourney/MatchInfo.h"
#include "tests/app/tournament/BridgeFixture.h"
#include "tests/games/klondike/KlondikeDecks.h"

using klondike::KlondikeDealCheck;
using klondike::SolitaireGameSession;
using Verdict = KlondikeDealCheck::Verdict;
using namespace klondike::test;

namespace {

// The deal check over the tournament bridge, with a recording platform as the shared source.
class KlondikeDealCheckTest : public app::test::BridgeFixture {
protected:
    // Each test starts from the default thresholds and adds its own rules on top with
    // addSolitaireParams.
    KlondikeDealCheckTest() { session.setDefaultParams(true); }

    // The platform's random draws so far, in order.
    std::vector<std::string> draws() const {
        // Other platform calls are filtered out, so only the random ones and their order are
        // compared.
        std::vector<std::string> out;
        for (const auto& call : fake->calls())
            if (call.rfind("random", 0) == 0) out.push_back(call);
        return out;
    }
    // The draws of `shuffles` shuffles of 52 cards: bounds 52 down to 2 each.
    static std::vector<std::string> drawsOf(int shuffles) {
        // Bounds 52 down to 2 make 51 draws, since the last card left has nothing to be swapped
        // with.
        std::vector<std::string> out;
        for (int s = 0; s < shuffles; ++s)
            for (int n = 52; n >= 2; --n) out.push_back("randomRange 0 " + std::to_string(n));
        return out;
    }
    // One shuffle's answers: every draw 0, which leaves the order as it is, except those given
    // as (position, draw).
    void scriptShuffle(std::vector<std::pair<int, int>> swaps = {}) {
        // One answer for each of the 51 draws. Answers are appended, so calling this twice scripts
        // two shuffles in a row.
        for (int i = 0; i < 51; ++i) {
            int draw = 0;
            // A draw of k at position i swaps the cards at i and i + k: {1, 50} exchanges indexes
            // 1 and 51.
            for (const auto& [at, k] : swaps)
                if (at == i) draw = k;
            fake->scriptedRanges.push_back(draw);
        }
    }
    void beginMatch(uint32_t seed) {
        platform::MatchInfo match;
        match.id = "m1";
        match.seed = seed;
        fake->beginMatch(match);
    }

    SolitaireGameSession session;
    KlondikeDealCheck check;
    engine::LogCapture log;
};

}  // namespace

TEST_F(KlondikeDealCheckTest, VerdictsOnFixedDecks) {
    struct Case {
        const char* deck;
        cards::CardDeck (*make)();
        int minMoves, minSolved;
        Verdict verdict;
        int moves, solved;
    };
    // The thresholds are inclusive: 4 moves meet a minimum of 4 and miss a minimum of 5. They are
    // also tested before deadness, so the dead deck with 1 move against a minimum of 2 is
    // Rejected, not Dead.
    const Case cases[] = {
        {"three hearts, default thresholds", threeHeartsDeck, 0, 0, Verdict::Accepted, 4, 3},
        {"three hearts, thresholds just met", threeHeartsDeck, 4, 3, Verdict::Accepted, 4, 3},
        {"three hearts, one move short", threeHeartsDeck, 5, 0, Verdict::Rejected, 4, 3},
        {"three hearts, one card short", threeHeartsDeck, 0, 4, Verdict::Rejected, 4, 3},
        {"dead, default thresholds", deadDeck, 0, 0, Verdict::Dead, 1, 0},
        {"dead, and short of moves", deadDeck, 2, 0, Verdict::Rejected, 1, 0},
    };
    for (const auto& c : cases) {
        int moves = -1;
        int solved = -1;
        EXPECT_EQ(check.checkDeck(c.make(), 3, c.minMoves, c.minSolved, moves, solved), c.verdict) << c.deck;
        EXPECT_EQ(moves, c.moves) << c.deck;
        EXPECT_EQ(solved, c.solved) << c.deck;
    }
    // A draw made here would shift all later shuffles of the match.
    EXPECT_TRUE(draws().empty()) << "judging a deck draws nothing";
}

TEST_F(KlondikeDealCheckTest, AnAcceptedDeckIsKeptWithoutADraw) {
    cards::CardDeck deck = threeHeartsDeck();
    const std::string before = order(deck);
    EXPECT_EQ(check.predealAndReshuffleOnDead(deck, session), 0);
    EXPECT_EQ(order(deck), before);
    EXPECT_TRUE(draws().empty());
    EXPECT_FALSE(log.contains("Dead Decks")) << "accepted";
}

TEST_F(KlondikeDealCheckTest, DeadOpeningsAreReshuffledInTheSharedDrawOrder) {
    cards::CardDeck deck = deadDeck();
    // The first reshuffle changes nothing, so the deck is dead again; the second brings the Ace
    // of Clubs (index 1) up to the top of the first table pile (index 51).
    scriptShuffle();
    scriptShuffle({{1, 50}});
    std::string expected = order(deadDeck());
    {
        // The first scripted shuffle keeps the order, so one swap on a newly built dead deck gives
        // the final order.
        cards::CardDeck swapped = deadDeck();
        swapped.swapCards(1, 51);
        expected = order(swapped);
    }
    // The result counts reshuffles, not decks judged: the third deck is accepted and adds nothing.
    EXPECT_EQ(check.predealAndReshuffleOnDead(deck, session), 2);
    EXPECT_EQ(order(deck), expected);
    EXPECT_EQ(draws(), drawsOf(2)) << "51 draws per reshuffle, on the deck's current order";
    const std::vector<std::string> lines = log.texts(engine::LogLevel::Info);
    const std::vector<std::string> deadLines = {"Dead Decks!!! 1  Go again", "Dead Decks!!! 2  Go again"};
    std::vector<std::string> seen;
    // The play-outs log at the same level, so their lines have to be sifted out.
    for (const auto& line : lines)
        if (line.rfind("Dead Decks", 0) == 0) seen.push_back(line);
    EXPECT_EQ(seen, deadLines);
}

TEST_F(KlondikeDealCheckTest, PlayOutsShortOfTheThresholdsAreReshuffled) {
    // The three Hearts deck reaches 4 moves, one short of this minimum.
    session.addSolitaireParams(std::map<std::string, std::string>{{"MinMoves", "5"}});
    cards::CardDeck deck = threeHeartsDeck();
    // The three Hearts stay put, but the Ace of Clubs (index 1) becomes the first table pile's
    // top and plays home at once: five searches.
    scriptShuffle({{1, 50}});
    EXPECT_EQ(check.predealAndReshuffleOnDead(deck, session), 1);
    // Each pair in the line reads reached, then required.
    EXPECT_TRUE(log.contains("Rejecting moves 4:5, solved 3/0"));
    EXPECT_EQ(draws(), drawsOf(1));
    EXPECT_EQ(textOf(*deck.cards[51]), "AC");
}

TEST_F(KlondikeDealCheckTest, UnreachableThresholdsStopAfterAThousandReshuffles) {
    struct Case {
        const char* rule;
        const char* value;
    };
    // Neither value can be reached: the play-out stops at 512 moves, and a deck has 52 cards.
    const Case cases[] = {{"MinMoves", "513"}, {"MinSolvedCards", "53"}};
    for (const auto& c : cases) {
        // A new platform and the default parameters for each case, so that neither the draws nor
        // the rule of the first case carries over into the second.
        installFreshPlatform();
        beginMatch(7);
        session.setDefaultParams(true);
        session.addSolitaireParams(std::map<std::string, std::string>{{c.rule, c.value}});
        log.clear();
        cards::CardDeck deck;
        // With -1 the shuffle takes its numbers from the platform's sequence instead of a fixed
        // seed.
        deck.shuffle(1, -1);
        // Forgets the 51 draws of the first shuffle, so that the count below covers the reshuffles
        // alone.
        fake->clearCalls();

        EXPECT_EQ(check.predealAndReshuffleOnDead(deck, session), KlondikeDealCheck::maxReshuffles) << c.rule;
        EXPECT_EQ(draws().size(), 51u * KlondikeDealCheck::maxReshuffles) << c.rule;
        const std::vector<std::string> warnings = log.texts(engine::LogLevel::Warning);
        // One warning for the whole run, not one per rejected deck. It is an ASSERT because the
        // next lines read warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.rule;
        EXPECT_NE(warnings[0].find("MinMoves " + std::to_string(session.minDeckMoves)), std::string::npos);
        EXPECT_NE(warnings[0].find("MinSolvedCards " + std::to_string(session.minCardsSolved)),
                  std::string::npos);
        EXPECT_NE(warnings[0].find("1000"), std::string::npos) << warnings[0];

        // The deck dealt is the last one shuffled: the same platform sequence, replayed.
        installFreshPlatform();
        beginMatch(7);
        cards::CardDeck replay;
        // This stands for the shuffle made before the check; the loop then repeats the reshuffles
        // on the same deck.
        replay.shuffle(1, -1);
        for (int i = 0; i < KlondikeDealCheck::maxReshuffles; ++i) replay.shuffle(1, -1);
        EXPECT_EQ(order(deck), order(replay)) << c.rule;
    }
}

TEST_F(KlondikeDealCheckTest, TwoPlayersOfOneMatchGetTheSameAcceptedDeck) {
    session.addSolitaireParams(
        std::map<std::string, std::string>{{"MinMoves", "60"}, {"MinSolvedCards", "8"}});
    // Each player gets a new platform, so the sequence starts again from the seed instead of going
    // on where the previous player stopped.
    auto player = [this](uint32_t seed) {
        installFreshPlatform();
        beginMatch(seed);
        cards::CardDeck deck;
        deck.shuffle(1, -1);
        const int reshuffles = check.predealAndReshuffleOnDead(deck, session);
        return std::make_pair(reshuffles, order(deck));
    };
    const auto alice = player(2024);
    const auto bob = player(2024);
    EXPECT_EQ(alice, bob);
    // If the first deck were accepted, equal results would say nothing about the reshuffling.
    EXPECT_GT(alice.first, 0) << "these thresholds reject some decks";
    EXPECT_LT(alice.first, KlondikeDealCheck::maxReshuffles);
    int moves = 0;
    int solved = 0;
    // A full deck whose entries are all replaced below, so it already has the right size and
    // counts as built.
    cards::CardDeck accepted = deckWith({});
    // order() writes two letters and a space per card, so card i starts at 3 * i: card 17 is read
    // from position 51.
    for (size_t i = 0; i < 52; ++i)
        accepted.cards[i] = std::make_shared<cards::Card>(cardOf(alice.second.substr(i * 3, 2)));
    EXPECT_EQ(check.checkDeck(accepted, 3, 60, 8, moves, solved), Verdict::Accepted);
    EXPECT_GE(moves, 60);
    EXPECT_GE(solved, 8);
    // Another seed has to lead to another deck, or the equality above would prove nothing.
    EXPECT_NE(player(2025).second, alice.second);
}
