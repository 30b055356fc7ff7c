#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// A quad from (x, y), w by h pixels, in its own run of `texture`.
void quad(DrawList& list, const std::string& texture, float x, float y, float w, float h) {
    DrawCommand& c = list.commandFor(texture);
    int base = static_cast<int>(c.vertices.size());
    for (Vec2 p : {Vec2{x, y + h}, Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}})
        c.vertices.push_back({p, {255, 255, 255, 255}, {}});
    for (int k : {0, 1, 2, 0, 2, 3}) c.indices.push_back(base + k);
}

// Felt over everything, then three cards in their own runs.
DrawList table() {
    DrawList list;
    quad(list, "felt", 0, 0, 320, 480);
    quad(list, "card/A", 10, 10, 50, 70);
    quad(list, "card/B", 100, 10, 50, 70);
    quad(list, "card/C", 200, 300, 50, 70);
    return list;
}

TEST(DrawListTest, TheChangedAreaHoldsEveryCommandThatDrawsDifferentlyAndNoMore) {
    struct Case {
        const char* what;
        std::function<DrawList()> now;
        std::optional<Rect> area;
    };
    const Case cases[] = {
        {"the same drawing", [] { return table(); }, std::nullopt},
        {"a card moved: where it was and where it is",
         [] {
             DrawList l;
             quad(l, "felt", 0, 0, 320, 480);
             quad(l, "card/A", 10, 10, 50, 70);
             quad(l, "card/B", 120, 40, 50, 70);
             quad(l, "card/C", 200, 300, 50, 70);
             return l;
         },
         Rect::minMax(100, 10, 170, 110)},
        {"a card gone",
         [] {
             DrawList l;
             quad(l, "felt", 0, 0, 320, 480);
             quad(l, "card/A", 10, 10, 50, 70);
             quad(l, "card/C", 200, 300, 50, 70);
             return l;
         },
         Rect{100, 10, 50, 70}},
        {"a card added on top",
         [] {
             DrawList l = table();
             quad(l, "card/D", 250, 400, 20, 20);
             return l;
         },
         Rect{250, 400, 20, 20}},
        {"two cards swapped in draw order: both",
         [] {
             DrawList l;
             quad(l, "felt", 0, 0, 320, 480);
             quad(l, "card/B", 100, 10, 50, 70);
             quad(l, "card/A", 10, 10, 50, 70);
             quad(l, "card/C", 200, 300, 50, 70);
             return l;
         },
         Rect::minMax(10, 10, 150, 80)},
        {"a card moved only where its clip hides it",
         [] {
             DrawList l;
             quad(l, "felt", 0, 0, 320, 480);
             quad(l, "card/A", 10, 10, 50, 70);
             quad(l, "card/B", 100, 10, 50, 70);
             l.setClip(Rect{0, 0, 10, 10});
             quad(l, "card/C", 210, 300, 50, 70);
             return l;
         },
         // The old C is a different command (no clip), so it counts; the new one shows nothing.
         Rect{200, 300, 50, 70}},
    };
    DrawList before = table();
    for (const Case& c : cases) {
        std::optional<Rect> area = c.now().changedArea(before);
        ASSERT_EQ(area.has_value(), c.area.has_value()) << c.what;
        if (area) {
            EXPECT_EQ(*area, *c.area) << c.what;
        }
    }
}

TEST(DrawListTest, ACommandsBoundsAreCutToItsClipAndNeverLeaveOutAnUnboundedOne) {
    DrawList clipped;
    clipped.setClip(Rect{20, 20, 10, 10});
    quad(clipped, "x", 0, 0, 25, 25);
    EXPECT_EQ(clipped.commands()[0].bounds(), (Rect{20, 20, 5, 5}));

    DrawList empty;
    empty.commandFor("x");
    EXPECT_TRUE(empty.commands()[0].bounds().empty()) << "no triangles, nothing drawn";
    EXPECT_EQ(empty.changedArea(DrawList{}), std::optional<Rect>(Rect{})) << "differs where nothing shows";

    // A corner that is no number may land anywhere: the box covers every pixel there is.
    DrawList lost;
    quad(lost, "x", std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    Rect box = lost.commands()[0].bounds();
    EXPECT_TRUE(box.overlaps(Rect{0, 0, 8192, 8192}));
    EXPECT_TRUE(std::isfinite(box.xMax()) && std::isfinite(box.yMax()));
    // Far-off corners keep the box's edges finite, so it still meets the screen.
    DrawList far;
    DrawCommand& wide = far.commandFor("x");
    const float inf = std::numeric_limits<float>::infinity();
    for (Vec2 p : {Vec2{-inf, 0}, Vec2{inf, 0}, Vec2{0, 10}}) wide.vertices.push_back({p, {}, {}});
    wide.indices = {0, 1, 2};
    Rect reach = far.commands()[0].bounds();
    EXPECT_TRUE(reach.overlaps(Rect{0, 0, 320, 480}));
    EXPECT_TRUE(std::isfinite(reach.xMax()));
}

}  // namespace
