/*
 * Checks the card size CardFit works out against figures computed by hand, and pins what it
 * answers when the space, share or count makes no sense. A table of cases runs each factory, with
 * and without a grid limit added by within(), through card(). A second list feeds zeros, negatives
 * and NaN, and a third test follows gap() and firstWidth(), which must survive a later limit
 * unchanged. The closing static_assert holds the calculation to compile time, so card() must stay
 * constexpr.
 */
#include "cards/game/CardFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using cards::CardFit;

namespace {

// The aspect is width over height: a height follows as width / aspect, and a width as height *
// aspect.
constexpr float aspect = cards::VisibleCards::DefaultAspect;
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// One row: the fit to ask and the card width and height it must give. For intoSpace, 0.95 * 540 /
// 6 = 85.5 is the width when the width decides, and 0.95 * 960 / 8 = 114 the height when the
// height does.
struct FitCase {
    const char* name;
    CardFit fit;
    float w;
    float h;
};

// Each family with each limit binding or not; the figures are worked by hand from the
// tables' sizes (540 x 960 portrait, 960 x 540 landscape).
const FitCase fitCases[] = {
    // Across the width: seven columns over 95 % of 540.
    {"width fit, no grid", CardFit::acrossWidth(540.0f, 0.95f, 7.0f), 73.285714f, 73.285714f / aspect},
    {"width fit, roomy grid", CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({540.0f, 600.0f}, 0.95f, 0.95f),
     73.285714f, 73.285714f / aspect},
    {"width fit, narrow grid cuts the width",
     CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({60.0f, 600.0f}, 1.0f, 1.0f), 60.0f, 60.0f / aspect},
    {"width fit, low grid cuts the height",
     CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({540.0f, 80.0f}, 1.0f, 1.0f), 80.0f * aspect, 80.0f},
    {"width fit, both cut: the height has the last word",
     CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({60.0f, 50.0f}, 1.0f, 1.0f), 50.0f * aspect, 50.0f},
    {"width fit, wide share of a short grid", CardFit::acrossWidth(960.0f, 0.95f, 8.0f).within({960.0f, 540.0f}, 0.95f, 0.22f),
     0.22f * 540.0f * aspect, 0.22f * 540.0f},
    // Into a space: across and down counts.
    {"space fit, the width decides", CardFit::intoSpace({540.0f, 960.0f}, 0.95f, 1.0f, 6.0f, 8.0f), 85.5f,
     85.5f / aspect},
    {"space fit, the height decides", CardFit::intoSpace({540.0f, 960.0f}, 0.95f, 0.95f, 6.0f, 8.0f), 114.0f * aspect,
     114.0f},
    {"space fit, shares above 1 count as 1", CardFit::intoSpace({540.0f, 960.0f}, 3.0f, 2.0f, 6.0f, 10.0f),
     96.0f * aspect, 96.0f},
    // Overlapping stacks: only a card taller than the whole room is cut, to its share.
    {"stacks, the card fits the room", CardFit::stackedInSpace({540.0f, 960.0f}, 0.95f, 0.95f, 5.0f, 10.0f), 102.6f,
     102.6f / aspect},
    {"stacks, a card taller than the room", CardFit::stackedInSpace({2000.0f, 100.0f}, 1.0f, 1.0f, 5.0f, 10.0f),
     10.0f * aspect, 10.0f},
};

TEST(CardFitTest, FitsEachFamilyWithItsLimits) {
    for (const FitCase& c : fitCases) {
        const engine::Vec2 card = c.fit.card();
        // The expected figures are rounded decimals, such as 513 / 7 written as 73.285714, so the
        // comparison allows a thousandth.
        EXPECT_NEAR(card.x, c.w, 1e-3f) << c.name;
        EXPECT_NEAR(card.y, c.h, 1e-3f) << c.name;
    }
}

TEST(CardFitTest, DegenerateSpacesFitNoCardAndNeverANaN) {
    // The rows where both the height and the count down are zero matter on their own: 0 / 0 is NaN
    // in floating point, while the other zero counts would divide to infinity.
    const CardFit degenerate[] = {
        CardFit::acrossWidth(0.0f, 0.95f, 7.0f),
        CardFit::acrossWidth(-540.0f, 0.95f, 7.0f),
        CardFit::acrossWidth(540.0f, 0.95f, 0.0f),
        CardFit::acrossWidth(540.0f, 0.95f, -2.0f),
        CardFit::acrossWidth(540.0f, 0.95f, 7.0f, 0.0f),
        CardFit::acrossWidth(540.0f, nan, 7.0f),
        CardFit::acrossWidth(nan, 0.95f, 7.0f),
        CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({0.0f, 0.0f}, 0.95f, 0.95f),
        CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({-10.0f, -10.0f}, 0.95f, 0.95f),
        CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({540.0f, 960.0f}, -1.0f, -1.0f),
        CardFit::intoSpace({540.0f, 0.0f}, 0.95f, 0.95f, 6.0f, 10.0f),
        CardFit::intoSpace({540.0f, -960.0f}, 0.95f, 0.95f, 6.0f, 10.0f),
        CardFit::intoSpace({540.0f, 960.0f}, 0.95f, 0.95f, 6.0f, 0.0f),
        CardFit::intoSpace({540.0f, 0.0f}, 0.95f, 0.95f, 6.0f, 0.0f),
        CardFit::stackedInSpace({540.0f, 0.0f}, 0.95f, 0.95f, 5.0f, 0.0f),
        CardFit::stackedInSpace({540.0f, -1.0f}, 0.95f, 0.95f, 5.0f, 10.0f),
    };
    for (const CardFit& fit : degenerate) {
        const engine::Vec2 card = fit.card();
        EXPECT_FALSE(std::isnan(card.x) || std::isnan(card.y)) << fit.width << " x " << fit.across;
        // Zero is compared exactly: a tiny or negative size would still count as a card.
        EXPECT_EQ(card.x, 0.0f) << fit.width << " / " << fit.across;
        EXPECT_EQ(card.y, 0.0f) << fit.width << " / " << fit.across;
        // The gap and the first width need not be zero here, since a fit emptied by its grid may
        // still have a sensible width of its own; they just must not be NaN.
        EXPECT_FALSE(std::isnan(fit.gap()));
        EXPECT_FALSE(std::isnan(fit.firstWidth()));
    }
    // An unlimited limit is no limit.
    const engine::Vec2 free = CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({inf, inf}, 1.0f, 1.0f).card();
    // An infinite grid must leave the 513 / 7 of the width fit as it was.
    EXPECT_NEAR(free.x, 73.285714f, 1e-3f);
}

TEST(CardFitTest, TheGapSharesTheRoomLeftBesideTheFirstWidth) {
    // 5 % of 540 over the eight gaps of seven columns; a narrowing grid leaves the gap alone.
    const CardFit fit = CardFit::acrossWidth(540.0f, 0.95f, 7.0f).within({60.0f, 600.0f}, 1.0f, 1.0f);
    // 540 - 513 leaves 27, and 27 / 8 = 3.375.
    EXPECT_NEAR(fit.gap(), 27.0f / 8.0f, 1e-4f);
    // The grid cuts the card to 60 wide, yet firstWidth() still reports the width from before the
    // cut.
    EXPECT_NEAR(fit.firstWidth(), 73.285714f, 1e-3f);
    // Seven first widths make 513 and eight gaps make 27, which together fill the 540 exactly;
    // using the cut width here would break the sum.
    EXPECT_NEAR(7.0f * fit.firstWidth() + 8.0f * fit.gap(), 540.0f, 1e-3f);
}

// The answer is a constant expression, so a scene keeps its card size as one.
static_assert(CardFit::intoSpace({540.0f, 960.0f}, 0.95f, 0.95f, 6.0f, 8.0f).card().y == 0.95f * 960.0f / 8.0f);

}  // namespace
