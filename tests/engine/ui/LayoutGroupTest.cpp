/*
 * Lays out the children of one panel as a row, a column or a grid and compares their centres with
 * positions worked out by hand. A test adds a group and children to the panel, then runs the
 * layout with layoutNow() or a frame step, and only then reads the centres. Y grows upwards, so
 * children nearer the top have the larger y. The last two tests let the group size its children
 * from the text of their labels.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {
// Centres of the children, in pixels, after a layout of a 300 x 200 panel at (150, 100).
struct LayoutScene : UiScene {
    SceneObject& panel() {
        // Created on first use and kept, so later calls return the same panel. It spans x 0..300
        // and y 0..200.
        if (!panel_) panel_ = &rect("panel", {150, 100}, {300, 200});
        return *panel_;
    }
    void children(int n, Vec2 size) {
        for (int i = 0; i < n; ++i) rect("c" + std::to_string(i), {0, 0}, size, &panel());
    }
    Vec2 centre(int i) {
        // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre wherever the pivot
        // is.
        auto c = panel().child(static_cast<size_t>(i))->rectTransform()->worldCorners();
        return Vec2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    SceneObject* panel_ = nullptr;
};

::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
    // Each axis may be off by less than 0.001 px, which absorbs float rounding. A failure prints
    // both points.
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "centre (" << actual.x << ", " << actual.y << "), expected ("
                                         << expected.x << ", " << expected.y << ")";
}
}  // namespace

TEST(LayoutGroupTest, HorizontalAndVerticalRowsFollowPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        bool horizontal;
        Alignment alignment;
        Vec2 first, second;
    };
    // The padding is left 10, right 20, top 5, bottom 10. For "row, middle center" the inner width
    // is 270 and the two children with their gap take 110, so the row starts at 10 + 160 / 2 = 90
    // and the first centre is at 115. The inner height runs from 10 to 195, which puts the middle
    // at 102.5.
    const Case cases[] = {
        {"row, upper left", true, Alignment::UpperLeft, {35, 175}, {95, 175}},
        {"row, middle center", true, Alignment::MiddleCenter, {115, 102.5f}, {175, 102.5f}},
        {"row, lower right", true, Alignment::LowerRight, {195, 30}, {255, 30}},
        {"column, upper left", false, Alignment::UpperLeft, {35, 175}, {35, 125}},
        {"column, middle right", false, Alignment::MiddleRight, {255, 127.5f}, {255, 77.5f}},
    };
    for (const auto& c : cases) {
        LayoutScene s;
        LayoutGroup* group;
        if (c.horizontal) {
            auto& h = s.panel().addComponent<HorizontalLayoutGroup>();
            h.setSpacing(10);
            group = &h;
        } else {
            auto& v = s.panel().addComponent<VerticalLayoutGroup>();
            v.setSpacing(10);
            group = &v;
        }
        group->setPadding({10, 20, 5, 10});
        group->setChildAlignment(c.alignment);
        s.children(2, {50, 40});
        group->layoutNow();
        EXPECT_TRUE(near(s.centre(0), c.first)) << c.name;
        EXPECT_TRUE(near(s.centre(1), c.second)) << c.name;
    }
}

TEST(LayoutGroupTest, GridFillsRowsOfCellsAndSkipsInactiveChildren) {
    LayoutScene s;
    auto& grid = s.panel().addComponent<GridLayoutGroup>();
    grid.setCellSize({60, 40});
    grid.setSpacing({10, 5});
    grid.setPadding({5, 5, 5, 5});
    s.children(6, {10, 10});
    // The object stays in the child list, so the indices below still count it, but it takes up no
    // cell.
    s.panel().child(1)->setActive(false);
    s.step();  // the layout runs in the late frame
    // 290 wide fits four 60-wide cells with 10 between.
    EXPECT_TRUE(near(s.centre(0), Vec2{35, 175}));
    // Child 2 moves up into the second cell: 5 + 60 + 10 + 30 = 105.
    EXPECT_TRUE(near(s.centre(2), Vec2{105, 175}));
    // Child 5 is the fifth active one and opens the second row: 200 - 5 - 40 - 5 - 20 = 130.
    EXPECT_TRUE(near(s.centre(5), Vec2{35, 130}));
    // The cell size replaces the 10 x 10 the child was created with.
    EXPECT_EQ(s.panel().child(0)->rectTransform()->size(), (Vec2{60, 40}));

    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.setConstraintCount(2);
    grid.setChildAlignment(Alignment::UpperCenter);
    grid.layoutNow();
    // Two columns 130 wide centred in 290: from x 85 within the padding.
    EXPECT_TRUE(near(s.centre(0), Vec2{115, 175}));
    // The second column's centre is 85 + 60 + 10 + 30 = 185.
    EXPECT_TRUE(near(s.centre(2), Vec2{185, 175}));
    // With two columns the third active child, child 3, already starts a new row.
    EXPECT_TRUE(near(s.centre(3), Vec2{115, 130}));
}

TEST(LayoutGroupTest, AColumnThatControlsHeightsGivesLabelsTheirPreferredHeight) {
    LayoutScene s;
    auto& column = s.panel().addComponent<VerticalLayoutGroup>();
    column.setSpacing(10);
    // Only heights are controlled, so the children keep their width of 200, and that is the width
    // at which the preferred heights are asked for below.
    column.setChildControlHeight(true);
    s.children(3, {200, 40});
    auto label = [&](int i, const char* text) -> TextLabel& {
        auto& l = s.panel().child(static_cast<size_t>(i))->addComponent<TextLabel>();
        l.setText(text);
        l.setFontSize(20);
        return l;
    };
    TextLabel& title = label(0, "Title");
    TextLabel& body = label(1, "a body of text long enough to wrap over a few lines at this width");
    column.layoutNow();
    auto height = [&](int i) { return s.panel().child(static_cast<size_t>(i))->rectTransform()->size().y; };
    EXPECT_FLOAT_EQ(height(0), title.preferredHeight(200));
    EXPECT_FLOAT_EQ(height(1), body.preferredHeight(200));
    EXPECT_GT(height(1), 2 * height(0)) << "the body wraps at the width it keeps";
    EXPECT_FLOAT_EQ(height(2), 40) << "a child without a preferred size keeps its own";
    float top = 100 + 100;  // the panel's top edge
    // No padding is set, so the column starts at the top edge. The first 20 is the two gaps of 10,
    // the second is half of the third child's height of 40.
    EXPECT_TRUE(near(s.centre(2), {100, top - height(0) - height(1) - 20 - 20}));
    EXPECT_EQ(body.layout().height, height(1)) << "laid out in the height it asked for";
}

TEST(LayoutGroupTest, ARowThatControlsWidthsGivesLabelsTheirPreferredWidth) {
    LayoutScene r;
    auto& row = r.panel().addComponent<HorizontalLayoutGroup>();
    row.setChildControlWidth(true);
    r.children(2, {50, 40});
    auto& first = r.panel().child(0)->addComponent<TextLabel>();
    first.setText("Score");
    auto& second = r.panel().child(1)->addComponent<TextLabel>();
    second.setText("1,250 points");
    row.layoutNow();
    EXPECT_FLOAT_EQ(r.panel().child(0)->rectTransform()->size().x, first.preferredWidth());
    EXPECT_FLOAT_EQ(r.panel().child(1)->rectTransform()->size().x, second.preferredWidth());
    EXPECT_FLOAT_EQ(r.panel().child(1)->rectTransform()->size().y, 40) << "the height it does not control";
    // No spacing or padding is set, so the second label starts exactly where the first one ends.
    EXPECT_NEAR(r.centre(1).x, first.preferredWidth() + second.preferredWidth() / 2, 1e-3f);
    // The width it was given is enough for its text, so the space in it does not become a line
    // break.
    EXPECT_EQ(second.layout().lines.size(), 1u);
}
