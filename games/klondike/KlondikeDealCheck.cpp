/*
 * Judges shuffled decks on an in-memory model and reshuffles until one passes or the limit is
 * reached. The solver points into the simulator's piles, so both work on one set of cards: the
 * play-out moves them, a second setup lays the opening out again, and the solver reads that. The
 * deck changes only between two checks, so on return it is in the order judged last.
 */
#include "games/klondike/KlondikeDealCheck.h"

#include <string>

#include "engine/base/Log.h"
#include "games/klondike/SolitaireGameSession.h"

namespace klondike {

KlondikeDealCheck::KlondikeDealCheck() {
    for (size_t i = 0; i < solver.tableStacks.size(); ++i) solver.tableStacks[i] = &simulator.simTable[i];
    solver.drawStack = &simulator.simDraw;
    solver.wasteStack = &simulator.simWaste;
}

KlondikeDealCheck::Verdict KlondikeDealCheck::checkDeck(const cards::CardDeck& deck, int drawCards,
                                                        int minDeckMoves, int minCardsSolved, int& moves,
                                                        int& solved) {
    simulator.checkDeckSolvable(drawCards, deck, moves, solved);
    // Both thresholds are inclusive: a play-out that just equals them passes.
    if (moves < minDeckMoves || solved < minCardsSolved) return Verdict::Rejected;
    // The play-out has moved the model's cards on; the dead test reads the opening.
    simulator.setup(drawCards, deck);
    return solver.checkDeadDeck(drawCards) ? Verdict::Dead : Verdict::Accepted;
}

int KlondikeDealCheck::predealAndReshuffleOnDead(cards::CardDeck& deck, const SolitaireGameSession& session) {
    const int minDeckMoves = session.minDeckMoves;
    const int minCardsSolved = session.minCardsSolved;
    int count = 0;
    for (;;) {
        int moves = 0;
        int solved = 0;
        const Verdict verdict =
            checkDeck(deck, session.drawCards, minDeckMoves, minCardsSolved, moves, solved);
        if (verdict == Verdict::Accepted) return count;
        // Tested after the check and before the shuffle, so up to 1001 decks are judged for 1000
        // reshuffles, and the deck kept here is one that failed.
        if (count == maxReshuffles) {
            engine::Log::warning("Deal check: no deck met MinMoves " + std::to_string(minDeckMoves) +
                                 " and MinSolvedCards " + std::to_string(minCardsSolved) + " in " +
                                 std::to_string(maxReshuffles) + " reshuffles; dealing the last one");
            return count;
        }
        // From here on moves and solved describe the deck before this shuffle, while count
        // includes it.
        deck.shuffle(1, -1);
        ++count;
        if (verdict == Verdict::Rejected)
            engine::Log::info("Rejecting moves " + std::to_string(moves) + ":" +
                              std::to_string(minDeckMoves) + ", solved " + std::to_string(solved) + "/" +
                              std::to_string(minCardsSolved));
        else
            engine::Log::info("Dead Decks!!! " + std::to_string(count) + "  Go again");
    }
}

}  // namespace klondike
