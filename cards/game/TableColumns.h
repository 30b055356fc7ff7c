#pragma once

#include "cards/game/CardFit.h"
#include "engine/math/Vec2.h"

namespace cards {

// The card size of a table and the x of its columns: cards `cardW` x `cardH` across a table
// `tableWidth` wide (centred on x = 0), with one gap between neighbours and at both edges.
// Constant-evaluable, so a scene keeps its rows as constexpr values derived from it.
struct TableColumns {
    float tableWidth = 0.0f;
    float cardW = 0.0f;
    float cardH = 0.0f;
    float gap = 0.0f;

    // The columns of a width fit (CardFit::acrossWidth, the fit the drag games' controllers
    // use): the fitted card, and the gap the controllers space their grids by.
    static constexpr TableColumns fitted(const CardFit& fit) {
        const engine::Vec2 card = fit.card();
        return {fit.width, card.x, card.y, fit.gap()};
    }
    // `widthShare` of the width (0.95) over `columns` cards, the height from the card picture's
    // aspect.
    static constexpr TableColumns acrossWidth(float tableWidth, float widthShare, float columns) {
        return fitted(CardFit::acrossWidth(tableWidth, widthShare, columns));
    }
    // Cards of `card` size (a fit decided by the height), `columns` of them spread evenly across.
    static constexpr TableColumns spread(float tableWidth, engine::Vec2 card, float columns) {
        return {tableWidth, card.x, card.y, (tableWidth - columns * card.x) / (columns + 1.0f)};
    }

    // The centre of column k (0 at the left edge); fractional k lands between columns.
    constexpr float columnX(float k) const {
        return -tableWidth / 2.0f + gap + cardW / 2.0f + k * (cardW + gap);
    }
    constexpr float columnX(int k) const { return columnX(static_cast<float>(k)); }
    constexpr engine::Vec2 cardSize() const { return {cardW, cardH}; }
};

}  // namespace cards
