#pragma once

#include <limits>

#include "cards/table/VisibleCards.h"
#include "engine/math/Vec2.h"

namespace cards {

// How big a card is on a table: the one sum the scenes lay their tables out with and the
// controllers size their piles with, so the two always agree.
//
// A card starts as wide as `across` cards side by side over `widthShare` of `width`, its height
// from `aspect` (width over height). If that is wider than `maxWidth` it narrows to it; if it is
// then taller than `tallest` its height becomes `cutHeight` and its width follows. The two
// heights are one figure except for a table of overlapping stacks, where only a card taller
// than the whole room shrinks, to its share of that room.
//
// Constant-evaluable, so a scene keeps its card size as a constexpr answer. A space or count of
// zero or less, or an aspect of zero or less, fits no card: the answer is zero, never a NaN.
struct CardFit {
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    float width = 0.0f;
    float widthShare = 1.0f;
    float across = 1.0f;
    float maxWidth = unlimited;
    float tallest = unlimited;
    float cutHeight = unlimited;
    float aspect = VisibleCards::DefaultAspect;

    // `across` cards over `widthShare` of `width`, nothing else to keep to.
    static constexpr CardFit acrossWidth(float width, float widthShare, float across,
                                         float aspect = VisibleCards::DefaultAspect) {
        return {width, share(widthShare), across, unlimited, unlimited, unlimited, aspect};
    }
    // The same, kept to `widthShare` and `heightShare` of a pile grid's `limit`.
    constexpr CardFit within(engine::Vec2 limit, float limitWidthShare, float limitHeightShare) const {
        CardFit fit = *this;
        fit.maxWidth = share(limitWidthShare) * limit.x;
        fit.tallest = fit.cutHeight = share(limitHeightShare) * limit.y;
        return fit;
    }
    // `across` cards side by side and `down` above one another in the shares of `space`.
    static constexpr CardFit intoSpace(engine::Vec2 space, float widthShare, float heightShare, float across,
                                       float down, float aspect = VisibleCards::DefaultAspect) {
        CardFit fit = acrossWidth(space.x, widthShare, across, aspect);
        fit.tallest = fit.cutHeight = down > 0.0f ? share(heightShare) * space.y / down : 0.0f;
        return fit;
    }
    // Overlapping stacks in `space`: a card may be as tall as the whole height share; one taller
    // is cut to a `down`-th of it.
    static constexpr CardFit stackedInSpace(engine::Vec2 space, float widthShare, float heightShare, float across,
                                            float down, float aspect = VisibleCards::DefaultAspect) {
        CardFit fit = acrossWidth(space.x, widthShare, across, aspect);
        fit.tallest = share(heightShare) * space.y;
        fit.cutHeight = down > 0.0f ? fit.tallest / down : 0.0f;
        return fit;
    }

    // The first width, before any limit: what the grids space their columns by.
    constexpr float firstWidth() const {
        if (!fits()) return 0.0f;
        return widthShare * width / across;
    }
    // The room left beside the cards at their first width, shared by the gaps between them
    // and at both edges.
    constexpr float gap() const {
        if (!fits()) return 0.0f;
        return (width - widthShare * width) / (across + 1.0f);
    }
    constexpr engine::Vec2 card() const {
        if (!fits()) return {0.0f, 0.0f};
        float w = firstWidth();
        float h = w / aspect;
        if (w > maxWidth) {
            w = positive(maxWidth);
            h = w / aspect;
        }
        if (h > tallest) {
            h = positive(cutHeight);
            w = h * aspect;
        }
        return {w, h};
    }

private:
    // Each test is written so that a NaN fails it too.
    constexpr bool fits() const { return width > 0.0f && across > 0.0f && aspect > 0.0f && widthShare >= 0.0f; }
    static constexpr float share(float s) { return !(s > 0.0f) ? 0.0f : s > 1.0f ? 1.0f : s; }
    static constexpr float positive(float v) { return !(v > 0.0f) ? 0.0f : v; }
};

}  // namespace cards
