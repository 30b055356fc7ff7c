/*
 * Checks the key that highlights the scoring row of the card being shown: which row a value maps
 * to, and how a row's size and opacity follow its activity level. The fixture builds a root with
 * seven image rows, wires them to the view and runs one frame. The tests then call show() to pick
 * a row and move time either directly through advance() or by stepping the engine. A level runs
 * from 0 to 1, and it drives scale from 1.0 to 1.2 and alpha from 0.5 to 1.0.
 */
#include "games/pyramid/PyramidScoringKeyView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using cards::Card;
using pyramid::PyramidScoringKeyView;
using Value = Card::Value;

namespace {

// The images are kept twice: as Image to read back their state, and as Graphic to fill the view's
// keyRows.
class ScoringKey : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = t.create("key");
        for (int i = 0; i < 7; ++i) {
            auto* image = &t.create("row", &root).addComponent<engine::Image>();
            rows.push_back(image);
            pending.push_back(image);
        }
        key = &root.addComponent<PyramidScoringKeyView>();
        // The rows are wired before the first frame, so the view never runs a frame without them.
        for (auto* row : pending) key->keyRows.emplace_back(row);
        t.step();
    }
    float scale(int row) const {
        return rows[static_cast<size_t>(row)]->sceneObject().transform().localScale().x;
    }
    float alpha(int row) const { return rows[static_cast<size_t>(row)]->color().a; }

    testing_support::TestEngine t{0.01f};
    std::vector<engine::Image*> rows;
    std::vector<engine::Graphic*> pending;
    PyramidScoringKeyView* key = nullptr;
};

}  // namespace

TEST(PyramidScoringKeyRowTest, EachValueHasItsPairsRow) {
    // The row is the smaller of v and 13 - v, so both cards of a pair share it: Five and Eight
    // give 5, a King gives 0.
    const int rows[] = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 0};
    for (int v = 1; v <= 13; ++v)
        EXPECT_EQ(PyramidScoringKeyView::rowOf(static_cast<Value>(v)), rows[v - 1]) << v;
    EXPECT_EQ(PyramidScoringKeyView::rowOf(Value::Joker), 0);
}

TEST_F(ScoringKey, TheShownRowJumpsToFullSizeAndTheOthersStayAtRest) {
    key->advance(0.0f);
    // No advance() follows show(), so full size and opacity must already be applied by show()
    // itself.
    key->show(Card(Value::Seven, Card::Suit::Hearts));
    EXPECT_EQ(key->activeIndex, 6);
    EXPECT_FLOAT_EQ(scale(6), 1.2f);
    EXPECT_FLOAT_EQ(alpha(6), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
    EXPECT_FLOAT_EQ(alpha(1), 0.5f);
}

TEST_F(ScoringKey, RowsGrowAndFadeInAThirdOfASecond) {
    key->show(Card(Value::Queen, Card::Suit::Spades));
    EXPECT_EQ(key->activeIndex, 1);
    // The level is put to 0 by hand to give the climb a known start. At 3 levels a second, 1/6 s
    // brings it to 0.5, hence scale 1.1 and alpha 0.75.
    key->activeScales[1] = 0.0f;
    key->advance(1.0f / 6.0f);
    EXPECT_NEAR(key->activeScales[1], 0.5f, 1e-5f) << "half way after 1/6 s";
    EXPECT_NEAR(scale(1), 1.1f, 1e-5f);
    EXPECT_NEAR(alpha(1), 0.75f, 1e-5f);
    key->advance(1.0f / 6.0f);
    EXPECT_NEAR(key->activeScales[1], 1.0f, 1e-5f);
    key->advance(1.0f);
    EXPECT_FLOAT_EQ(key->activeScales[1], 1.0f) << "held at full";

    // A new card moves the activity: the old row settles while the new one grows.
    key->show(Card(Value::King, Card::Suit::Clubs));
    key->activeScales[0] = 0.0f;
    // Both levels move by 0.1 s times 3: the King's row rises from 0 to 0.3 while the Queen's
    // falls from 1 to 0.7.
    key->advance(0.1f);
    EXPECT_NEAR(key->activeScales[0], 0.3f, 1e-5f);
    EXPECT_NEAR(key->activeScales[1], 0.7f, 1e-5f);

    key->reset();
    // A third of a second is the full travel of a level, so after a reset even a row that was at 1
    // is back at rest.
    key->advance(1.0f / 3.0f);
    for (int r = 0; r < 7; ++r) {
        EXPECT_NEAR(scale(r), 1.0f, 1e-5f) << r;
        EXPECT_NEAR(alpha(r), 0.5f, 1e-5f) << r;
    }
}

TEST_F(ScoringKey, EveryFrameAdvancesTheLevels) {
    key->show(Card(Value::Four, Card::Suit::Clubs));
    // The test never calls advance() here, so the climb proves that the view's own frame update
    // does it.
    t.step(10);
    EXPECT_NEAR(key->activeScales[4], 0.3f, 1e-4f) << "ten frames of 10 ms at 3 levels a second";
}
