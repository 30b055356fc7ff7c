#pragma once

#include "cards/table/VisibleCards.h"
#include "engine/math/Vec2.h"

namespace cards {

// The card size of a table and the x of its columns: `columns` cards across a table
// `tableWidth` wide (centred on x = 0), with one gap between neighbours and at both edges.
// Constant-evaluable, so a scene keeps its rows as constexpr values derived from it.
struct TableColumns {
    float tableWidth = 0.0f;
    float cardW = 0.0f;
    float cardH = 0.0f;
    float gap = 0.0f;

    // The fit the controllers use: `widthShare` of the width (0.95) over `columns` cards, the
    // height from the card picture's aspect.
    static constexpr TableColumns acrossWidth(float tableWidth, float widthShare, float columns) {
        const float w = widthShare * tableWidth / columns;
        return {tableWidth, w, w / VisibleCards::DefaultAspect,
                (tableWidth - widthShare * tableWidth) / (columns + 1.0f)};
    }
    // Cards `cardH` high (a table fitted to its height), `columns` of them spread evenly across.
    static constexpr TableColumns ofHeight(float tableWidth, float cardH, float columns) {
        const float w = cardH * VisibleCards::DefaultAspect;
        return {tableWidth, w, cardH, (tableWidth - columns * w) / (columns + 1.0f)};
    }

    // The centre of column k (0 at the left edge); fractional k lands between columns.
    constexpr float columnX(float k) const {
        return -tableWidth / 2.0f + gap + cardW / 2.0f + k * (cardW + gap);
    }
    constexpr float columnX(int k) const { return columnX(static_cast<float>(k)); }
    constexpr engine::Vec2 cardSize() const { return {cardW, cardH}; }
};

}  // namespace cards
