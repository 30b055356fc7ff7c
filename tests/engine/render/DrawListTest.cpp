#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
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

struct Piece {
    std::string texture;
    float x, y, w, h;
    std::optional<Rect> clip = std::nullopt;
};

// The felt over everything, then the pieces in their own runs.
DrawList lay(const std::vector<Piece>& pieces) {
    DrawList list;
    quad(list, "felt", 0, 0, 320, 480);
    for (const Piece& p : pieces) {
        list.setClip(p.clip);
        quad(list, p.texture, p.x, p.y, p.w, p.h);
    }
    return list;
}

const Piece cardA{"card/A", 10, 10, 50, 70}, cardB{"card/B", 100, 10, 50, 70}, cardC{"card/C", 200, 300, 50, 70};

TEST(DrawListTest, TheChangedAreaHoldsEveryCommandThatDrawsDifferentlyAndNoMore) {
    struct Case {
        const char* what;
        std::vector<Piece> now;
        std::optional<Rect> area;
    };
    const Case cases[] = {
        {"the same drawing", {cardA, cardB, cardC}, std::nullopt},
        {"a card moved: where it was and where it is",
         {cardA, {"card/B", 120, 40, 50, 70}, cardC},
         Rect::minMax(100, 10, 170, 110)},
        {"a card gone", {cardA, cardC}, Rect{100, 10, 50, 70}},
        {"a card added on top", {cardA, cardB, cardC, {"card/D", 250, 400, 20, 20}}, Rect{250, 400, 20, 20}},
        {"two cards swapped in draw order: both", {cardB, cardA, cardC}, Rect::minMax(10, 10, 150, 80)},
        // The old card is another command (no clip), so it counts; the new one shows nothing.
        {"a card moved only where its clip hides it",
         {cardA, cardB, {"card/C", 210, 300, 50, 70, Rect{0, 0, 10, 10}}},
         Rect{200, 300, 50, 70}},
    };
    DrawList before = lay({cardA, cardB, cardC});
    for (const Case& c : cases) {
        std::optional<Rect> area = lay(c.now).changedArea(before);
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
