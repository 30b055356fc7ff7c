/*
 * Holds the fixed texts, colours and picture names that twelve card games show on their home
 * screens, and hands them out by product. The first call to homeProduct runs makeProducts, which
 * fills one vector with an entry for each game; later calls search that same vector, so the
 * references handed out stay good while the program runs. The helpers page and timedScoring put
 * the help pages together, the second for games that share the clock and best score pages. The
 * home scene builder takes its table colour, logo text, intro cards and help pages from these
 * entries.
 */
#include "app/home/HomeProducts.h"

#include <stdexcept>
#include <string>

#include "app/ui/TemplateParts.h"

namespace app {

using Product = AppModel::GameConfig;
using layout::rgb;

namespace {

// Sets only the title and the body. The picture and the button label keep their defaults, and
// helpPages in HomeScenes.cpp fills them in later: the label for each page, the picture where it
// is still empty.
InstructionPageContent page(std::string title, std::string body) {
    InstructionPageContent content;
    content.title = std::move(title);
    content.body = std::move(body);
    return content;
}

// Every game here is played against the same clock and scored the same way at its end.
std::vector<InstructionPageContent> timedScoring(const std::string& cardPoints) {
    // The caller's text opens the first page and the reminder of the clock follows on a new line,
    // so cardPoints should be whole sentences without a line break at the end. The other two pages
    // are the same for each caller. Games that state their own points for the time left, such as
    // Poker, list their scoring pages by hand instead.
    return {
        page("Scoring", cardPoints + "\nEvery game is played against the clock: keep an eye on the timer."),
        page("Time Bonus",
             "Finish before the time runs out and the seconds left on the clock can earn you a bonus.\n"
             "Play fast and play far."),
        page("Best Scores",
             "Your best score of the day and your best of all time are kept for every game.\n"
             "In a tournament, every player of a match gets the same deal."),
    };
}

// Each entry is filled by position, in the order of HomeProduct's fields. Title and subtitle, felt
// and accent, and rules and scoring are neighbours of the same type, so swapping two of them still
// compiles and only shows on the screen.
std::vector<HomeProduct> makeProducts() {
    // Klondike and Tandrel each get a copy of these pages, so a change of wording here shows in
    // both games.
    const std::vector<InstructionPageContent> klondikeRules{
        page("Klondike",
             "Build four foundations, one for each suit, from Ace up to King.\n"
             "Move every card to the foundations to win."),
        page("The Tableau",
             "On the seven columns, build down in alternating colours: a red Nine on a black Ten.\n"
             "Move a run of face-up cards together. Only a King goes into an empty column."),
        page("The Stock",
             "Tap the stock to turn cards onto the waste. The top waste card can go onto a column "
             "or a foundation.\nTurned-down cards in the columns flip over once they are uncovered."),
    };
    // The entries can move in memory while the vector grows. No reference into it is taken until
    // homeProduct holds the finished vector, which is const there.
    std::vector<HomeProduct> made;
    // The card pictures serve twice: as the intro's fan, left to right, and over the help pages,
    // where page i takes card i modulo 5. The three rules pages here show card/AS, card/KH and
    // card/QC, and the scoring pages start again at card/AS.
    made.push_back(
        {Product::Klondike,
         "Klondike",
         "SOLITAIRE",
         rgb(0x0E6B3A),
         rgb(0xF4C542),
         "back/blue",
         {"card/AS", "card/KH", "card/QC", "card/JD", "card/10S"},
         klondikeRules,
         timedScoring("Every card you play to a foundation scores points, and so does every card you turn "
                      "face up in the tableau.")});
    // The intro cards are the top of the run the rules describe, King down to 9 in one suit. The
    // points are only words on a page and nothing here computes them, so they must be kept in step
    // with the game's own scoring by hand.
    made.push_back(
        {Product::Spider,
         "Spider",
         "SOLITAIRE",
         rgb(0x1B4F72),
         rgb(0x9AD1F5),
         "back/purple",
         {"card/KS", "card/QS", "card/JS", "card/10S", "card/9S"},
         {page("Spider",
               "Build runs of one suit from King down to Ace in the eight columns.\nA complete run leaves "
               "the table. Clear every run to win."),
          page("Moving Cards",
               "Any card goes on a card one higher, whatever its suit.\nOnly a run of one suit moves "
               "as a group. Any card or run goes into an empty column."),
          page("Dealing",
               "Tap the stock to deal one more card onto every column, empty ones included.\nDeal "
               "when no move is left.")},
         timedScoring("Every face-down card you turn over scores 50 points and every run you complete "
                      "200.")});
    // The intro cards act out the rule of 13: the King goes alone, Queen and Ace make 12 + 1, and
    // 6 and 7 make 13. Changing one card of a pair breaks the example.
    made.push_back(
        {Product::Pyramid,
         "Pyramid",
         "SOLITAIRE",
         rgb(0x7A4B12),
         rgb(0xF6D37A),
         "back/red",
         {"card/KD", "card/QH", "card/AC", "card/6S", "card/7H"},
         {page("Pyramid",
               "Clear the pyramid by removing pairs of cards that add up to 13.\nA King counts 13 and "
               "goes on its own; a Queen counts 12, a Jack 11, an Ace 1."),
          page("Free Cards",
               "Only a card that no other card covers can be paired.\nPair it with another free card "
               "or with the top card of the waste."),
          page("The Stock",
               "The stock lies face down. Tap it to turn three cards onto the waste.\nClear the whole "
               "pyramid to win.")},
         timedScoring("A pair of pyramid cards, or a pyramid King, scores 150; a pyramid card with a "
                      "waste card 100; waste cards alone 50.")});
    // After the Ace, which starts a foundation, the fan is a run as the columns take it: black
    // King, red Queen, black Jack, red Ten.
    made.push_back(
        {Product::Freecell,
         "FreeCell",
         "SOLITAIRE",
         rgb(0x184E77),
         rgb(0xF2C14E),
         "back/blue",
         {"card/AH", "card/KS", "card/QD", "card/JC", "card/10H"},
         {page("FreeCell",
               "Every card is dealt face up. Build four foundations by suit from Ace up to King.\n"
               "Move every card to the foundations to win."),
          page("The Columns",
               "Build down in alternating colours on the eight columns.\nAny card can go into an empty "
               "column."),
          page("Free Cells",
               "The four free cells each hold one card while you make room.\nThe more cells and "
               "columns are empty, the longer the runs you can move at once.")},
         timedScoring("Every card you play to a foundation scores points.")});
    // Each intro card is one higher than the card before it, 7 up to Jack in mixed suits, which is
    // a streak as the rules allow it. The entry is found by its product value, so the title on the
    // logo can be shorter than the product's name in the code.
    made.push_back(
        {Product::GolfSolitaire,
         "Golf",
         "SOLITAIRE",
         rgb(0x2F7D32),
         rgb(0xFFF3B0),
         "back/green",
         {"card/7C", "card/8D", "card/9S", "card/10H", "card/JC"},
         {page("Golf",
               "Clear the eight columns onto the waste pile.\nA card can go on the waste when it is one "
               "higher or one lower than its top card, whatever the suit. King and Ace follow each "
               "other both ways."),
          page("Turning Cards",
               "Only the bottom card of each column is free.\nWhen no card fits, tap the stock to turn "
               "a new card onto the waste."),
          page("Streaks",
               "Play as many cards in a row as you can before you turn the stock: long streaks are worth "
               "more.")},
         timedScoring("Every card you play to the waste scores points, more the longer your streak.")});
    // The fan is again a streak of cards one apart, 5 up to 9. This game's home scene is the
    // landscape one, yet its help pages are laid out for the portrait screen like the others, so
    // their texts have the same room.
    made.push_back(
        {Product::TriPeaks,
         "TriPeaks",
         "SOLITAIRE",
         rgb(0x0F5257),
         rgb(0xFFD166),
         "back/red",
         {"card/5H", "card/6S", "card/7D", "card/8C", "card/9H"},
         {page("TriPeaks",
               "Clear the three peaks onto the waste pile.\nA card can go on the waste when it is one "
               "higher or one lower than its top card. Aces and Kings follow each other."),
          page("Free Cards",
               "A card is free once no card covers it.\nWhen no card fits, tap the stock to turn a new "
               "card onto the waste."),
          page("Streaks",
               "Play card after card without turning the stock to build a streak.\nClear a peak for a "
               "bonus.")},
         timedScoring("Every card you play scores points, more the longer your streak.")});
    // The rules are Klondike's, including the first page's title. Only the scoring differs, by the
    // sentence on the last five seconds, and timedScoring adds its own line after that one.
    made.push_back(
        {Product::Tandrel,
         "Tandrel",
         "CARD GAMES",
         rgb(0x3B2C5E),
         rgb(0xF5B841),
         "back/purple",
         {"card/AD", "card/KC", "card/QH", "card/JS", "card/10D"},
         klondikeRules,
         timedScoring("Every card you play to a foundation scores points, and so does every card you turn "
                      "face up in the tableau.\nThe last five seconds are counted down on the screen.")});
    // By these texts the first right call scores nothing and each later one 250 more than the
    // last: four in a row make 0 + 250 + 500 + 750 = 1,500.
    made.push_back(
        {Product::Hilo,
         "Hi-Lo",
         "SOLITAIRE",
         rgb(0x8C1C13),
         rgb(0xFFD6A5),
         "back/blue",
         {"card/3C", "card/9H", "card/QS", "card/5D", "card/KH"},
         {page("Hi-Lo",
               "Cards lie face up on the table. Will the next card be higher or lower?\n"
               "Tap Higher or Lower to make your call."),
          page("Streaks",
               "Right calls in a row build a streak: each right call after the first scores 250 more "
               "than the one before it.\nA wrong call ends the streak."),
          page("Stages",
               "Answer every card on the table to move on to the next stage.\nCall every card right "
               "for a perfect game bonus of 1,000.")},
         timedScoring("Your streak is your score: the second right call in a row scores 250, the third "
                      "500, and so on.")});
    // The numbers in the rules hang together: five shared cards and two cards for each of four
    // hands make 5 + 8 = 13 a stage, and four stages use up 52 cards. The intro cards are a royal
    // flush, the top entry of the scoring list.
    made.push_back(
        {Product::Poker,
         "Poker",
         "SOLITAIRE",
         rgb(0x6B1E2E),
         rgb(0xF5C542),
         "back/blue",
         {"card/10S", "card/JS", "card/QS", "card/KS", "card/AS"},
         {page("Poker Solitaire",
               "The deck is played in four stages of 13 cards.\nEach stage deals five shared cards face "
               "down and two play cards face up at a time."),
          page("Your Hands",
               "Tap one of your four hands, or drag the card onto it, to place a play card: two cards to "
               "each hand.\nThe shared cards turn face up as you play."),
          page("Scoring a Stage",
               "When every hand holds two cards, each is scored as the best five-card poker hand of its "
               "two cards and the five shared cards.\nThen the next stage begins.")},
         {page("Poker Hands",
               "One Pair 75, Two Pair 175\nThree of a Kind 300, Straight 500\nFlush 700, Full House 900\n"
               "Four of a Kind 2,000\nStraight Flush 3,000\nRoyal Flush 4,000"),
          page("High Cards",
               "Every hand also scores its high card, from 15 for a Two up to 75 for an Ace, and the "
               "value of its kicker.\nStage 3 counts 1.25 times, stage 4 1.5 times."),
          page("Time Bonus",
               "Every second left on the clock scores 4 points, for the share of the deck you played.\n"
               "Your best score of the day and of all time are kept.")}});
    // The five upper rows and the eight lower ones make the thirteen rounds. Three cards of each
    // upper value give 3 x (10 + 20 + 30 + 40 + 50) = 450, just enough for the bonus. With both
    // Jokers wild, the intro cards are five Aces.
    made.push_back(
        {Product::Quintan,
         "Quintan",
         "POKER HANDS",
         rgb(0x173F5F),
         rgb(0x8FE3CF),
         "back/green",
         {"card/joker_red", "card/AS", "card/AH", "card/AD", "card/joker_black"},
         {page("Quintan",
               "Thirteen rounds, one row of the score card each.\nEvery round deals five cards from a "
               "deck of Tens to Aces and two wild Jokers."),
          page("Holding Cards",
               "Tap the cards you want to keep, then discard the rest to draw new ones: twice each "
               "round.\nDrag a card to reorder your hand."),
          page("The Score Card",
               "Tap a free row to spend your hand on it. A hand that does not fit the row burns it for "
               "0 points.\nFill all thirteen rows to finish.")},
         {page("Upper Rows",
               "On the 10, J, Q, K and A rows each card of that value, or Joker, scores 10, 20, 30, 40 "
               "or 50.\nReach 450 on the upper rows for a bonus of 350."),
          page("Lower Rows",
               "3x, 4x and Any score the cards' face value. Small Run 200, Large Run 400, Full House "
               "300, Royal Flush 500, 5x 750."),
          page("Bonuses",
               "Another royal flush once the Royal Flush row is scored earns 500, another five of a "
               "kind 750.\nFill every row in time to score 2 points for each second left.")}});
    // The intro cards hold two stacks of exactly 21: Ace and King as 11 + 10, then Jack, 7 and 4
    // as 10 + 7 + 4. The Jack is a black one, which by the rules clears a stack by itself.
    made.push_back(
        {Product::Flenz21,
         "21 Flenz",
         "BLACKJACK",
         rgb(0x2A1F5C),
         rgb(0xFF9A4D),
         "back/red",
         {"card/AH", "card/KS", "card/JC", "card/7D", "card/4S"},
         {page("21 Flenz",
               "Cards are turned from the deck one by one: tap one of the four stacks to place each "
               "card.\nAces count 1 or 11, picture cards 10."),
          page("Clearing Stacks",
               "A stack clears at exactly 21, at five cards without going over, or when a black Jack "
               "lands on it.\nTap the deck to skip a card."),
          page("Busts",
               "A stack that goes over 21 busts: it is thrown away and costs a strike.\nThree strikes "
               "end the game.")},
         {page("Clears", "Exactly 21 scores 400, five cards 600 and a black Jack 200."),
          page("Streaks",
               "Clear stacks one after another for a streak: the second clear in a row adds 250, the "
               "third 500, and so on."),
          page("End Bonus",
               "Play the whole deck without a skip or a bust for 100 more, with an empty table for "
               "1,000.\nEvery second left scores 10, for the share of the deck turned.")}});
    // With the 5 of spades as the starter, the intro cards count 29 by the scoring page: eight
    // fifteens for 16, six pairs for 12 and 1 for the Jack of the starter's suit. Reaching 71
    // without a strike makes 71 x 100 + 1,000 = 8,100 before the seconds left are added.
    made.push_back(
        {Product::Cribbage,
         "Cribbage",
         "SOLITAIRE",
         rgb(0x5B3A1E),
         rgb(0xF2D49B),
         "back/green",
         {"card/5C", "card/5D", "card/JS", "card/5H", "card/5S"},
         {page("Cribbage",
               "A race to 71 points: every point made counts toward your score, the computer hand's "
               "too.\nEach round deals you six cards."),
          page("The Play",
               "Give two cards to the crib, then play your cards in turn with the computer hand, "
               "counting up to 31.\nFifteens, pairs, runs, 31 and the last card score."),
          page("Counting",
               "Count your hand, then the crib, with the starter card by tapping each combination.\n"
               "Points you miss cost a strike; three strikes end the game.")},
         {page("Pegging",
               "Fifteen 2, thirty-one 2, the last card 1\nA pair 2, three of a kind 6, four of a kind 12\n"
               "A run 1 for each card"),
          page("Hand and Crib",
               "Each fifteen 2, each pair 2, runs and flushes 1 for each card, the Jack of the starter's "
               "suit 1, a Jack turned as the starter 2."),
          page("Final Score",
               "Your points count 100 times. Reach 71 with no strike for 1,000 more, or run out of "
               "cards with no strike for 100.\nEvery second left scores 5, for the cards played.")}});
    return made;
}

}  // namespace

// The reference leads into the static vector, so a caller may hold on to it without a copy, as
// buildHomeScene does for the product it shows.
const HomeProduct& homeProduct(Product product) {
    // Built on the first call and kept. The language runs this initialisation once even when
    // several threads arrive together, and if it throws, the next call tries again.
    static const std::vector<HomeProduct> products = makeProducts();
    // Searches in the order of the entries, so if a product were entered twice, the first entry
    // would win.
    for (const auto& p : products)
        if (p.product == product) return p;
    // A product listed in homeSceneKinds needs an entry in makeProducts as well, or building its
    // scene ends here.
    throw std::invalid_argument("no home screen shows the product " + std::string(AppModel::nameOf(product)));
}

}  // namespace app
