#include "app/home/HomeProducts.h"

#include <stdexcept>
#include <string>

#include "app/screens/TemplateParts.h"

namespace app {

using Product = AppModel::GameConfig;
using layout::rgb;

namespace {

InstructionPageContent page(std::string title, std::string body) {
    InstructionPageContent content;
    content.title = std::move(title);
    content.body = std::move(body);
    return content;
}

// Every game here is played against the same clock and scored the same way at its end.
std::vector<InstructionPageContent> timedScoring(const std::string& cardPoints) {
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

std::vector<HomeProduct> makeProducts() {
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
    std::vector<HomeProduct> made;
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
    made.push_back(
        {Product::Spider,
         "Spider",
         "SOLITAIRE",
         rgb(0x1B4F72),
         rgb(0x9AD1F5),
         "back/purple",
         {"card/KS", "card/QS", "card/JS", "card/10S", "card/9S"},
         {page("Spider",
               "Build runs of one suit from King down to Ace in the ten columns.\nA complete run leaves the "
               "table. Clear every run to win."),
          page("Moving Cards",
               "Any card goes on a card one higher, whatever its suit.\nOnly a run of one suit moves "
               "as a group. Any card or run goes into an empty column."),
          page("Dealing",
               "Tap the stock to deal one more card onto every column.\nEvery column must hold a card "
               "before you deal.")},
         timedScoring("Every card you build in suit and every run you complete scores points.")});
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
               "or with the top card of the stock or the waste."),
          page("The Stock", "Tap the stock to turn a new card.\nClear the whole pyramid to win.")},
         timedScoring("Every pair you remove scores points.")});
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
    made.push_back(
        {Product::GolfSolitaire,
         "Golf",
         "SOLITAIRE",
         rgb(0x2F7D32),
         rgb(0xFFF3B0),
         "back/green",
         {"card/7C", "card/8D", "card/9S", "card/10H", "card/JC"},
         {page("Golf",
               "Clear the seven columns onto the waste pile.\nA card can go on the waste when it is one "
               "higher or one lower than its top card, whatever the suit."),
          page("Turning Cards",
               "Only the bottom card of each column is free.\nWhen no card fits, tap the stock to turn "
               "a new card onto the waste."),
          page("Streaks",
               "Play as many cards in a row as you can before you turn the stock: long streaks are worth "
               "more.")},
         timedScoring("Every card you play to the waste scores points, more the longer your streak.")});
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
               "Right calls in a row build a streak, and every call of a streak is worth more than the "
               "last.\nA wrong call ends the streak."),
          page("Stages",
               "Answer every card on the table to move on to the next stage.\nPlay the whole deck for the "
               "biggest score.")},
         timedScoring("Right calls score points, more the longer your streak.")});
    return made;
}

}  // namespace

const HomeProduct& homeProduct(Product product) {
    static const std::vector<HomeProduct> products = makeProducts();
    for (const auto& p : products)
        if (p.product == product) return p;
    throw std::invalid_argument("no home screen shows the product " + std::string(AppModel::nameOf(product)));
}

}  // namespace app
