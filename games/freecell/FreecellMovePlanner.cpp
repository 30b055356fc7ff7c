/*
 * Works out on a model of the table how a run of cards gets from one pile to another, one card at
 * a time. canMoveStack only counts places and leaves the model alone, whereas plan applies each
 * step through move, so the next choice sees the table as it will then be. plan parks cards from
 * the top of the run down, gathers them when places run out, then places the run from its first
 * card on. The model keeps the result, so a second call of plan starts from the moved table.
 */
#include "games/freecell/FreecellMovePlanner.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Freecell {

using cards::SimCard;

FreecellMovePlanner::Verdict FreecellMovePlanner::canMoveStack(int fromPile, int runStart, int toPile) const {
    const auto& source = piles_[static_cast<size_t>(fromPile)].stack;
    const int n = std::max(0, source.numCards() - std::max(0, runStart));
    Verdict verdict{true, 0, n};
    int freeCells = 0;
    int spareColumns = 0;
    for (int p = 0; p < static_cast<int>(piles_.size()); ++p) {
        const Pile& pile = piles_[static_cast<size_t>(p)];
        if (pile.stack.numCards() != 0) continue;
        if (pile.kind == PileKind::Free) ++freeCells;
        if (pile.kind == PileKind::Table && p != fromPile && p != toPile) ++spareColumns;
    }
    // f and e are the cells and spare columns still open, b the columns left after each collapse.
    // With one free cell, one spare column and no fitting card, a run of 4 passes: the first card
    // takes the cell, the second triggers the collapse that frees it, the third takes it again. A
    // run of 5 is refused with examined = 4.
    int f = freeCells;
    int e = spareColumns;
    int b = spareColumns;
    for (int k = n - 1, c = 1; k >= 1; --k, ++c) {
        const SimCard* card = source.getCard(runStart + k);
        bool fits = false;
        // Empty columns are left out because they are already counted as spare.
        for (int p = 0; p < static_cast<int>(piles_.size()) && !fits; ++p) {
            const Pile& pile = piles_[static_cast<size_t>(p)];
            fits = p != fromPile && p != toPile && pile.kind == PileKind::Table &&
                   pile.stack.numCards() > 0 && pile.stack.canAdd(card);
        }
        if (fits) continue;
        if (f >= 1) {
            --f;
        } else if (e >= 2) {
            --e;
        } else if (e == 1) {
            // The parked cards collapse onto the last spare column, which frees the cells.
            f = freeCells;
            --b;
            e = b;
        } else {
            verdict.allowed = false;
            verdict.examined = c;
            return verdict;
        }
    }
    return verdict;
}

int FreecellMovePlanner::bestStackForMove(const SimCard* card, int skip1, int skip2) const {
    const int count = static_cast<int>(piles_.size());
    auto candidate = [&](int p, PileKind kind, bool occupied) {
        const Pile& pile = piles_[static_cast<size_t>(p)];
        return p != skip1 && p != skip2 && pile.kind == kind && (!occupied || pile.stack.numCards() > 0) &&
               pile.stack.canAdd(card);
    };
    // Within a pass the lowest index wins. The last pass can only find an empty column, as the
    // first has already tried the occupied ones, so empty columns are used up last.
    for (int p = 0; p < count; ++p)
        if (candidate(p, PileKind::Table, true)) return p;
    for (int p = 0; p < count; ++p)
        if (candidate(p, PileKind::Free, false)) return p;
    for (int p = 0; p < count; ++p)
        if (candidate(p, PileKind::Table, false)) return p;
    return -1;
}

int FreecellMovePlanner::pileOf(const SimCard* card) const {
    for (int p = 0; p < static_cast<int>(piles_.size()); ++p)
        if (piles_[static_cast<size_t>(p)].stack.getIndex(card) >= 0) return p;
    return -1;
}

void FreecellMovePlanner::move(Plan& plan, StepKind kind, const SimCard* card, int to, int runIndex) {
    const int from = pileOf(card);
    if (from >= 0) piles_[static_cast<size_t>(from)].stack.removeCard(card);
    piles_[static_cast<size_t>(to)].stack.addCard(const_cast<SimCard*>(card), true);
    plan.steps.push_back({kind, card, from, to, runIndex});
}

void FreecellMovePlanner::logHistory(const Plan& plan) const {
    int number = 0;
    for (const Step& step : plan.steps) {
        if (step.kind != StepKind::Park && step.kind != StepKind::Collapse) continue;
        auto name = [this](int p) {
            return p >= 0 ? piles_[static_cast<size_t>(p)].name : std::string("none");
        };
        engine::Log::info(std::to_string(number++) + "- A[" + std::to_string(static_cast<int>(step.kind)) +
                          "] C[" + step.card->ToString() + "] f[" + name(step.from) + "] t[" + name(step.to) +
                          "] i[" + std::to_string(step.runIndex) + "]");
    }
}

FreecellMovePlanner::Plan FreecellMovePlanner::plan(int fromPile, int runStart, int toPile) {
    Plan plan;
    const auto& sourceCards = piles_[static_cast<size_t>(fromPile)].stack.cards;
    // An index outside the pile gives no steps, yet complete stays true.
    if (runStart < 0 || runStart >= static_cast<int>(sourceCards.size())) return plan;
    // Copied, because the moves below change the pile that sourceCards refers to.
    const std::vector<SimCard*> run(sourceCards.begin() + runStart, sourceCards.end());
    const int n = static_cast<int>(run.size());

    int cardIndex = n - 1;
    int lastCollapse = -1;
    bool breakNext = false;
    bool done = false;
    while (cardIndex >= 1 && !done) {
        const SimCard* card = run[static_cast<size_t>(cardIndex)];
        const int place = bestStackForMove(card, fromPile, toPile);
        if (place >= 0) {
            breakNext = false;
            move(plan, StepKind::Park, card, place, cardIndex);
            --cardIndex;
        } else if (!breakNext) {
            // Nowhere to park: gather the cards parked since the last collapse onto the column
            // that holds the card parked last, which frees their cells.
            breakNext = true;
            const int midStack = cardIndex + 1 < n ? pileOf(run[static_cast<size_t>(cardIndex + 1)]) : -1;
            if (midStack >= 0 && piles_[static_cast<size_t>(midStack)].kind == PileKind::Table) {
                // Ascending order rebuilds the run on the card parked last, and lastCollapse
                // leaves out cards gathered earlier. With R[4] and R[3] in cells, R[2] in a column
                // and R[1] stuck, R[3] and then R[4] go onto R[2], which frees two cells for R[1].
                for (int i = cardIndex + 2; i < n && (lastCollapse < 0 || i <= lastCollapse); ++i)
                    move(plan, StepKind::Collapse, run[static_cast<size_t>(i)], midStack, cardIndex);
                lastCollapse = cardIndex;
            } else {
                engine::Log::info("Collapse card on the wrong type of stack...");
            }
        } else {
            // A successful park clears breakNext, so this is reached only when the same card still
            // has no place right after the collapse attempt.
            engine::Log::error("ERROR: Failed to move stack after collapse");
            logHistory(plan);
            done = true;
            plan.ignoredOrder = true;
        }
    }

    for (int i = 0; i < n; ++i) {
        const SimCard* card = run[static_cast<size_t>(i)];
        if (!plan.ignoredOrder) {
            const int at = pileOf(card);
            auto& holder = piles_[static_cast<size_t>(at)].stack;
            // Clears the cards lying on this one. A cover may go to the source column again, but
            // not to its present pile or the target. In the example above, R[4] and R[3] leave
            // R[2] before it is placed.
            while (holder.numCards() - 1 >= 1 && holder.topCard(false) != card) {
                const SimCard* cover = holder.topCard(false);
                const int place = bestStackForMove(cover, at, toPile);
                if (place < 0) {
                    engine::Log::error("ERROR: Failed to move stack during unwind");
                    plan.complete = false;
                    return plan;
                }
                move(plan, StepKind::Unwind, cover, place, i);
            }
        }
        move(plan, StepKind::Place, card, toPile, i);
    }
    return plan;
}

}  // namespace Freecell
