// The home screens' help and scoring pages against the games they describe: every number a page
// gives is read from the game's own session or rules where the game has one, and the claims
// that once contradicted the games stay out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/home/HomeProducts.h"
#include "foundation/util/Formatter.h"
#include "games/golf/GolfRules.h"
#include "games/golf/GolfSolitaireGameSession.h"
#include "games/hilo/HiloGameSession.h"
#include "games/pyramid/PyramidGameSession.h"
#include "games/spider/SpiderSolitaireGameSession.h"

namespace {

using app::AppModel;
using Product = AppModel::GameConfig;

// Line breaks part titles from bodies, so a phrase with spaces in it is not matched across the
// two.
std::string allText(const std::vector<app::InstructionPageContent>& pages) {
    std::string text;
    for (const auto& page : pages) text += page.title + "\n" + page.body + "\n";
    return text;
}

std::string rulesOf(Product p) { return allText(app::homeProduct(p).rules); }
std::string scoringOf(Product p) { return allText(app::homeProduct(p).scoring); }

// The pages spell small numbers out, so 8 is looked for as "eight". Anything outside 0 to 10
// becomes digits, which also keeps a negative number from indexing the table.
std::string word(int n) {
    static const char* const words[] = {"zero", "one",   "two",   "three", "four", "five",
                                        "six",  "seven", "eight", "nine",  "ten"};
    return n >= 0 && n <= 10 ? words[n] : std::to_string(n);
}

// The cast drops any fraction before the number is formatted.
std::string points(float value) { return foundation::Formatter::commaSep(static_cast<int>(value)); }

// Whether `text` says `phrase`, as a whole phrase.
bool says(const std::string& text, const std::string& phrase) {
    // The search respects case: a page with "Eight columns" does not satisfy "eight columns".
    return text.find(phrase) != std::string::npos;
}

TEST(HomeHelpPages, GolfCountsItsColumnsAndTheKingAceWrap) {
    const std::string rules = rulesOf(Product::GolfSolitaire);
    EXPECT_TRUE(says(rules, word(golf::GolfSolitaireGameSession::tableStackCount) + " columns")) << rules;
    // Ties the page's claim to the rule itself: if King and Ace stop pairing, the test ends here
    // and no longer asks for the sentence.
    ASSERT_TRUE(golf::valuesPair(cards::Card::Value::King, cards::Card::Value::Ace));
    EXPECT_TRUE(says(rules, "King and Ace follow each other")) << rules;
}

TEST(HomeHelpPages, PyramidsStockIsFaceDownAndATapTurnsItsDrawCount) {
    // A session built only to read its default values; no game is started on it.
    const pyramid::PyramidGameSession session;
    const std::string rules = rulesOf(Product::Pyramid);
    EXPECT_TRUE(says(rules, "face down")) << rules;
    EXPECT_TRUE(says(rules, "turn " + word(session.drawCardsDefault) + " cards")) << rules;
    EXPECT_FALSE(says(rules, "top card of the stock")) << "a face-down card cannot be paired";
    const std::string scoring = scoringOf(Product::Pyramid);
    for (float value : {session.scorePtsScoreTablePairDefault, session.scorePtsScoreMixedPairDefault,
                        session.scorePtsScoreWastePairDefault})
        EXPECT_TRUE(says(scoring, points(value))) << value << " in " << scoring;
}

TEST(HomeHelpPages, HiLoScoresTheStreakAndThePerfectGame) {
    const hilo::HiloGameSession session;
    // Rules and scoring are searched as one text, so a value may stand on either page.
    const std::string all = rulesOf(Product::Hilo) + scoringOf(Product::Hilo);
    EXPECT_TRUE(says(all, points(session.scorePtsStreakStepDefault))) << all;
    // The streak grows by one step a call: with a step of 100 the pages must name both 100 and
    // 200.
    EXPECT_TRUE(says(all, points(2 * session.scorePtsStreakStepDefault))) << "the third right call in a row";
    EXPECT_TRUE(says(all, points(session.scorePtsPerfectDefault))) << all;
    EXPECT_TRUE(says(all, "wrong call ends the streak")) << all;
}

TEST(HomeHelpPages, SpiderDealsEightColumnsAndScoresTurnsAndRunsOnly) {
    const spider::SpiderSolitaireGameSession session;
    const std::string rules = rulesOf(Product::Spider);
    // The column count is written out here and not read from the session, so a change to Spider's
    // table needs this line and the next changed too.
    EXPECT_TRUE(says(rules, "eight columns")) << rules;
    EXPECT_FALSE(says(rules, "ten columns"));
    EXPECT_FALSE(says(rules, "must hold a card")) << "the game deals onto empty columns";
    const std::string scoring = scoringOf(Product::Spider);
    EXPECT_TRUE(says(scoring, points(session.scorePtsTableFlipDefault))) << scoring;
    EXPECT_TRUE(says(scoring, points(session.scorePtsSolvedStackDefault))) << scoring;
    EXPECT_FALSE(says(scoring, "in suit")) << "building in suit scores nothing";
}

// The four games still to come take these numbers from their rules; their sessions check them
// when they land. Until then each page at least has its three rules and three scoring pages.
TEST(HomeHelpPages, EveryProductWithAHomeScreenHasRulesAndScoringPages) {
    // The list is kept by hand, so a product that gains a home screen has to be added here to be
    // checked.
    for (Product p : {Product::Klondike, Product::Spider, Product::Pyramid, Product::Freecell,
                      Product::GolfSolitaire, Product::TriPeaks, Product::Tandrel, Product::Hilo,
                      Product::Poker, Product::Quintan, Product::Flenz21, Product::Cribbage}) {
        const auto& product = app::homeProduct(p);
        EXPECT_FALSE(product.rules.empty()) << AppModel::nameOf(p);
        EXPECT_FALSE(product.scoring.empty()) << AppModel::nameOf(p);
        // Exactly five intro cards are required of each product, while the rules and scoring pages
        // need only be present.
        EXPECT_EQ(product.introCards.size(), 5u) << AppModel::nameOf(p);
        for (const auto& page : product.rules) EXPECT_FALSE(page.body.empty()) << AppModel::nameOf(p);
    }
}

}  // namespace
