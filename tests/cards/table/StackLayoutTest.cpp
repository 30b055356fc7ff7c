/*
 * Checks where a pile's cards are placed and how they are turned, by asking for single slots and
 * comparing the pose with numbers worked out by hand. The first three tests call the static offset
 * helpers directly; the rest build a StackLayout with layoutOf, change the fields under test, and
 * give slot() the card faces, the gap indices and a frame. The tests share no objects, so they can
 * run in any order. Expected positions are sums of the offsets set in layoutOf, so those four
 * numbers and the expected values must change together.
 */
#include "cards/table/StackLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using cards::LayoutFrame;
using cards::SlotPose;
using cards::StackLayout;
using cards::StackStyle;
using engine::Vec3;

namespace {

// Up: face-up card, down: face-down card, bottom first.
std::vector<char> faces(const std::string& pattern) {
    std::vector<char> out;
    // Any character but 'U' gives a face-down card, so a mistyped letter counts as 'D' without an
    // error.
    for (char c : pattern) out.push_back(c == 'U' ? 1 : 0);
    return out;
}

// The four offsets all differ, so a sum that picks the wrong axis or the wrong face cannot match
// by chance: one step is 30 or 10 sideways, 80 or 20 up or down.
StackLayout layoutOf(StackStyle style) {
    StackLayout layout;
    layout.style = style;
    layout.offsetUpH = 30.0f;
    layout.offsetDownH = 10.0f;
    layout.offsetUpV = 80.0f;
    layout.offsetDownV = 20.0f;
    return layout;
}

LayoutFrame frameAt(Vec3 anchor) {
    LayoutFrame frame;
    frame.anchor = anchor;
    // At a width of 100 a percentage of the card and a distance are the same number, so the
    // offsets can be added up directly as positions.
    frame.cardWidth = 100.0f;
    return frame;
}

// EXPECT_NEAR does not end the test, so one call can report all three axes and a loop goes on to
// its remaining rows.
void expectNear(Vec3 actual, Vec3 expected, const std::string& why) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << why;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << why;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << why;
}

}  // namespace

// 150 percent of 200 would be 300 and is cut to 200. The limit applies to the size and keeps the
// sign, so -150 gives -200, not 0.
TEST(StackLayoutTest, OffsetsArePercentagesOfTheCardHeldToOneCard) {
    EXPECT_FLOAT_EQ(StackLayout::percentOffset(40.0f, 200.0f), 80.0f);
    EXPECT_FLOAT_EQ(StackLayout::percentOffset(150.0f, 200.0f), 200.0f);
    EXPECT_FLOAT_EQ(StackLayout::percentOffset(-150.0f, 200.0f), -200.0f);
}

TEST(StackLayoutTest, AVerticalPileCompressesPastItsFreeCards) {
    struct Case {
        int count, faceUp;
        float expected;
        const char* why;
    };
    // The free-card count decides when to compress, not the room left: nine cards with six face up
    // would get (500 - 3 x 10) / 6 = 78.3, yet keep 80. From the seventh face-up card on, the
    // face-down cards' share comes off the length first and the face-up cards divide the rest, 470
    // / 7 = 67.1.
    const Case cases[] = {
        {9, 6, 80.0f, "six face-up cards take the full offset"},
        {10, 7, (500.0f - 30.0f) / 7.0f, "the seventh shrinks the run to the table"},
        {3, 0, 80.0f, "face-down cards alone never compress"},
        {20, 20, 25.0f, "a long run shares the whole length"},
        {8, 8, 62.5f, "no face-down cards to leave room for"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(StackLayout::compressedOffsetV(80.0f, 10.0f, 500.0f, 6, c.count, c.faceUp), c.expected,
                    1e-3f)
            << c.why;
    }
    // Never wider than the full offset, however much room there is.
    EXPECT_FLOAT_EQ(StackLayout::compressedOffsetV(80.0f, 10.0f, 5000.0f, 6, 7, 7), 80.0f);
}

TEST(StackLayoutTest, FittingSpreadsTheCardsOverTheWidth) {
    // Room for all: the given offset; otherwise the width shared out.
    EXPECT_FLOAT_EQ(StackLayout::fittedOffsetH(30.0f, 500.0f, 100.0f, 4, 0.0f), 30.0f);
    // Five cards of 100 fill 500 exactly, which already counts as not fitting, so the width is
    // shared: 500 / 5 = 100. The last argument is added after the division: 500 / 8 + 2 = 64.5.
    EXPECT_FLOAT_EQ(StackLayout::fittedOffsetH(30.0f, 500.0f, 100.0f, 5, 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(StackLayout::fittedOffsetH(30.0f, 500.0f, 100.0f, 8, 2.0f), 64.5f);
}

TEST(StackLayoutTest, SlotsOfEachStyle) {
    const Vec3 a{100.0f, 50.0f, 0.0f};
    struct Case {
        StackStyle style;
        const char* faces;
        int slot;
        Vec3 pos;
        const char* why;
    };
    // A slot's distance is the sum of the offsets of the cards below it; its own face does not
    // count. In "DUUU" slot 3 lies at 10 + 30 + 30 = 70. A diagonal pile sums both axes: slot 2 of
    // "DUU" is 10 + 30 across and 20 + 80 up.
    const Case cases[] = {
        {StackStyle::Horizontal, "UUU", 0, a, "slot 0 on the anchor"},
        {StackStyle::Horizontal, "DDU", 2, a + Vec3{20.0f, 0.0f, 0.0f}, "two face-down offsets"},
        {StackStyle::Horizontal, "DUUU", 3, a + Vec3{70.0f, 0.0f, 0.0f}, "one down, two up"},
        {StackStyle::Vertical, "UUU", 0, a, "slot 0 on the anchor"},
        {StackStyle::Vertical, "DDU", 2, a + Vec3{0.0f, -40.0f, 0.0f}, "2 x the face-down offset below"},
        {StackStyle::Vertical, "DDUU", 3, a + Vec3{0.0f, -120.0f, 0.0f}, "a face-up offset below slot 2"},
        {StackStyle::Diagonal, "UUU", 0, a, "slot 0 on the anchor"},
        {StackStyle::Diagonal, "DUU", 2, a + Vec3{40.0f, 100.0f, 0.0f}, "diagonal piles climb"},
        {StackStyle::Flat, "UUDU", 3, a, "every card on the anchor"},
        {StackStyle::Fan, "U", 0, a + Vec3{35.0f, 0.0f, 0.0f}, "one card: (width - offset) / 2 right"},
    };
    for (const auto& c : cases) {
        const auto pattern = faces(c.faces);
        const SlotPose pose = layoutOf(c.style).slot(c.slot, pattern, {}, frameAt(a));
        expectNear(pose.pos, c.pos, c.why);
    }
}

TEST(StackLayoutTest, StackReverseRunsTheOtherWay) {
    const Vec3 a{0.0f, 0.0f, 0.0f};
    const auto pattern = faces("DUU");
    struct Case {
        StackStyle style;
        Vec3 pos;
    };
    // The distances match the forward run of "DUU", 40 across and 100 along y, with the sign
    // flipped. Since diagonal piles climb, the reversed one goes down while the reversed vertical
    // one goes up.
    const Case cases[] = {
        {StackStyle::Horizontal, {-40.0f, 0.0f, 0.0f}},
        {StackStyle::Vertical, {0.0f, 100.0f, 0.0f}},
        {StackStyle::Diagonal, {-40.0f, -100.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        auto layout = layoutOf(c.style);
        layout.stackReverse = true;
        expectNear(layout.slot(2, pattern, {}, frameAt(a)).pos, c.pos, "reversed");
    }
}

TEST(StackLayoutTest, FaceUpCardsTiltByStyle) {
    const auto pattern = faces("DU");
    struct Case {
        StackStyle style;
        int slot;
        Vec3 rot;
    };
    // The tilt is minus the stack angle, about y for horizontal and diagonal piles and about x for
    // vertical ones. Slot 0 is the face-down card and must stay flat, which catches a tilt that
    // ignores the face.
    const Case cases[] = {
        {StackStyle::Horizontal, 1, {0.0f, -12.0f, 0.0f}},
        {StackStyle::Horizontal, 0, {}},
        {StackStyle::Diagonal, 1, {0.0f, -12.0f, 0.0f}},
        {StackStyle::Vertical, 1, {-12.0f, 0.0f, 0.0f}},
        {StackStyle::Vertical, 0, {}},
    };
    for (const auto& c : cases) {
        auto layout = layoutOf(c.style);
        layout.stackAngle = 12.0f;
        expectNear(layout.slot(c.slot, pattern, {}, frameAt({})).rot, c.rot, "tilt");
    }
}

TEST(StackLayoutTest, FanTurnsAboutItsMiddleCard) {
    auto layout = layoutOf(StackStyle::Fan);
    layout.stackAngle = 10.0f;
    // Slot n turns by (n - (count - 1) / 2) x 10. With five cards slot 0 gets (0 - 2) x 10 = -20.
    // With four the middle falls between two cards, so slot 0 gets (0 - 1.5) x 10 = -15; rounding
    // that half away would leave the fan lopsided.
    const std::vector<std::vector<float>> expected = {{-20.0f, -10.0f, 0.0f, 10.0f, 20.0f},
                                                      {-15.0f, -5.0f, 5.0f, 15.0f}};
    for (const auto& angles : expected) {
        const std::vector<char> pattern(angles.size(), 1);
        for (size_t n = 0; n < angles.size(); ++n) {
            const SlotPose pose = layout.slot(static_cast<int>(n), pattern, {}, frameAt({}));
            EXPECT_NEAR(pose.rot.z, angles[n], 1e-4f) << angles.size() << " cards, slot " << n;
        }
    }
    // Turned cards drop along the anchor's down direction by the radius.
    const std::vector<char> five(5, 1);
    const SlotPose edge = layout.slot(0, five, {}, frameAt({}));
    // The 20 inside the cosine is the edge card's angle in degrees; the 20 outside is the radius,
    // which layoutOf leaves unset. The drop is about 0.0603 x 20 = 1.21.
    EXPECT_NEAR(edge.pos.y, -(1.0f - std::cos(20.0f * 3.14159265f / 180.0f)) * 20.0f, 1e-4f);
}

// A fan slot sits at spread x (n / (slots - 1) - 0.5). The spread can be negative: a single card
// with offset 30 has 30 - 100 = -70, and -70 x -0.5 is the 35 to the right expected in
// SlotsOfEachStyle.
TEST(StackLayoutTest, FanSpreadsItsCardsAroundTheAnchor) {
    auto layout = layoutOf(StackStyle::Fan);
    layout.offsetUpH = 60.0f;
    const auto pattern = faces("UUU");
    // The spread is the offset times the slots less one card width: 80 over three cards.
    expectNear(layout.slot(0, pattern, {}, frameAt({})).pos, {-40.0f, 0.0f, 0.0f}, "left end");
    expectNear(layout.slot(1, pattern, {}, frameAt({})).pos, {}, "the middle card on the anchor");
    expectNear(layout.slot(2, pattern, {}, frameAt({})).pos, {40.0f, 0.0f, 0.0f}, "right end");
    // A gap at or below a slot counts as one more slot of that slot's spread, and shifts it.
    const std::vector<int> gaps{1};
    expectNear(layout.slot(0, pattern, gaps, frameAt({})).pos, {-40.0f, 0.0f, 0.0f}, "below the gap");
    // Four slots spread over 4 x 60 - 100 = 140, which puts slot 1 at -23.3; half an offset, 30,
    // then moves it to 6.7.
    expectNear(layout.slot(1, pattern, gaps, frameAt({})).pos,
               {140.0f * (1.0f / 3.0f - 0.5f) + 30.0f, 0.0f, 0.0f}, "four slots wide, half an offset on");
}

TEST(StackLayoutTest, OnlyTheTopVisibleCardsSpread) {
    auto layout = layoutOf(StackStyle::Vertical);
    layout.maxVisibleCards = 3;
    const std::vector<char> ten(10, 1);
    // The first visible slot is 10 - 3 = 7, and offsets are summed from there, so slot 9 is two
    // steps down, not nine.
    for (int n = 0; n <= 7; ++n)
        expectNear(layout.slot(n, ten, {}, frameAt({})).pos, {}, "hidden under slot 7");
    expectNear(layout.slot(8, ten, {}, frameAt({})).pos, {0.0f, -80.0f, 0.0f}, "first spread slot");
    expectNear(layout.slot(9, ten, {}, frameAt({})).pos, {0.0f, -160.0f, 0.0f}, "top");
}

TEST(StackLayoutTest, ReverseIndicesPutsSlotZeroOnTop) {
    auto layout = layoutOf(StackStyle::Horizontal);
    const auto pattern = faces("UUUU");
    // Read before the flag is set, as the place to compare with: 3 x 30 = 90. With the flag on,
    // slot n takes the place of count - 1 - n.
    const Vec3 top = layout.slot(3, pattern, {}, frameAt({})).pos;
    layout.reverseIndices = true;
    expectNear(layout.slot(0, pattern, {}, frameAt({})).pos, top, "slot 0 takes the top place");
    expectNear(layout.slot(3, pattern, {}, frameAt({})).pos, {}, "the top card takes the first place");
}

TEST(StackLayoutTest, GapsWidenTheRunFromTheirIndexOn) {
    auto layout = layoutOf(StackStyle::Horizontal);
    const auto pattern = faces("UUUU");
    const std::vector<int> gaps{2};
    expectNear(layout.slot(1, pattern, gaps, frameAt({})).pos, {30.0f, 0.0f, 0.0f}, "before the gap");
    // Two full offsets plus half a face-up one: 2 x 30 + 15 = 75.
    expectNear(layout.slot(2, pattern, gaps, frameAt({})).pos, {75.0f, 0.0f, 0.0f}, "half an offset further");
    layout.style = StackStyle::Vertical;
    expectNear(layout.slot(2, pattern, gaps, frameAt({})).pos, {0.0f, -160.0f, 0.0f},
               "vertical piles ignore gaps");
}

TEST(StackLayoutTest, CustomAngleForcesTheZAngle) {
    auto layout = layoutOf(StackStyle::Horizontal);
    layout.useCustomAngle = true;
    // Without the custom angle this value would tilt a face-up horizontal card about y, as in
    // FaceUpCardsTiltByStyle.
    layout.stackAngle = 90.0f;
    const auto pattern = faces("UU");
    EXPECT_FLOAT_EQ(layout.slot(1, pattern, {}, frameAt({})).rot.z, 90.0f);
}

TEST(StackLayoutTest, SlotsOutsideThePileReadNoCard) {
    auto frame = frameAt({5.0f, 5.0f, 0.0f});
    frame.pileAngles = {0.0f, 0.0f, 30.0f};
    auto layout = layoutOf(StackStyle::Vertical);
    // An empty pile lies on the anchor, turned with the pile only under a custom angle.
    expectNear(layout.slot(-1, {}, {}, frame).rot, {}, "no angle");
    layout.useCustomAngle = true;
    expectNear(layout.slot(-1, {}, {}, frame).rot, frame.pileAngles, "the pile's angles");
    layout.useCustomAngle = false;
    // Past the top the run goes on face up: slot 3 of "DUU" is one face-up offset below slot 2.
    const auto pattern = faces("DUU");
    const Vec3 top = layout.slot(2, pattern, {}, frame).pos;
    expectNear(layout.slot(3, pattern, {}, frame).pos, top + Vec3{0.0f, -80.0f, 0.0f},
               "the next card's place");
    // Three steps past slot 2: that card's own 80, then 80 for each of the two absent cards in
    // slots 3 and 4.
    expectNear(layout.slot(5, pattern, {}, frame).pos, top + Vec3{0.0f, -240.0f, 0.0f}, "further on");
    for (auto style : {StackStyle::Fan, StackStyle::Horizontal, StackStyle::Diagonal, StackStyle::Flat}) {
        layout.style = style;
        // An empty pile has no promised place for slot 7 in these styles; x and y just have to be
        // finite, which a division by a zero card count would break.
        const SlotPose pose = layout.slot(7, {}, {}, frame);
        EXPECT_TRUE(std::isfinite(pose.pos.x) && std::isfinite(pose.pos.y)) << static_cast<int>(style);
    }
}
