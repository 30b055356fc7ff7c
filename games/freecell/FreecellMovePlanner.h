#pragma once

#include <string>
#include <vector>

#include "cards/model/SimCard.h"
#include "cards/model/SimCardStack.h"

namespace Freecell {

// The multi-card move worked out on a model of the table before anything moves: whether a run
// may go from one column to another one card at a time through the free cells and the spare
// columns, and the single steps that carry it there. The controller copies the table into the
// model, plans, and plays the steps back on the real piles with its pauses and sounds; nothing
// else changes the table while they play, so the plan stays true to it.
//
// The run R is the cards of the source pile from the picked-up card to the top: R[0] lands on
// the target first, R[n-1] is the top card.
class FreecellMovePlanner {
public:
    enum class PileKind { Table, Free, Other };

    struct Pile {
        PileKind kind = PileKind::Other;
        cards::SimCardStack stack;
        // For the error log only.
        std::string name;
    };

    // Park and Collapse are the kinds the error log numbers (1 and 2).
    enum class StepKind { Park = 1, Collapse = 2, Unwind = 3, Place = 4 };

    struct Step {
        StepKind kind = StepKind::Park;
        const cards::SimCard* card = nullptr;
        int from = -1;
        int to = -1;
        // The run index of the card being parked or placed when the step was made.
        int runIndex = -1;
    };

    struct Verdict {
        bool allowed = true;
        // On refusal: the card count c at which the test gave up, and the run's length n
        // ("Can only move c of n cards").
        int examined = 0;
        int runLength = 0;
    };

    struct Plan {
        std::vector<Step> steps;
        // False when the unwinding found no place: the steps stop there, with the run partly
        // moved.
        bool complete = true;
        // Parking failed right after a collapse: the run was placed in order without clearing
        // the cards lying on it.
        bool ignoredOrder = false;
    };

    explicit FreecellMovePlanner(std::vector<Pile> piles) : piles_(std::move(piles)) {}

    const std::vector<Pile>& piles() const { return piles_; }

    // The counting test: each card from R[n-1] down to R[1] either fits an occupied column other
    // than the source and the target (as they stand), or takes a free cell, or a spare column,
    // or, with one spare column left, the parked cards collapse onto it and the free cells are
    // free again. A run of one card always may move.
    Verdict canMoveStack(int fromPile, int runStart, int toPile) const;

    // A parking place for one card: an occupied table column that accepts it, else a free cell
    // that accepts it, else any table column that accepts it; never skip1 or skip2. -1 for none.
    int bestStackForMove(const cards::SimCard* card, int skip1, int skip2) const;

    // The steps of the move of the run from `fromPile` onto `toPile`, applied to the model as
    // they are planned. Errors are logged as they are found.
    Plan plan(int fromPile, int runStart, int toPile);

private:
    int pileOf(const cards::SimCard* card) const;
    void move(Plan& plan, StepKind kind, const cards::SimCard* card, int to, int runIndex);
    void logHistory(const Plan& plan) const;

    std::vector<Pile> piles_;
};

}  // namespace Freecell
