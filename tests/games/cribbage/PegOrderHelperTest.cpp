/*
 * Builds a small row of child objects, runs the helper on it and reads the names back in child
 * order. Numbering follows position, starting from pegStart, while a reversal mirrors the children
 * and numbers them by where they stood before. Each test owns its engine, so no row carries over.
 */
#include "games/cribbage/PegOrderHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::string> names(const engine::SceneObject& row) {
    std::vector<std::string> out;
    for (const auto* hole : row.children()) out.push_back(hole->name());
    return out;
}

struct Row {
    // Declared before row and helper because members initialise in this order and both are made
    // from the engine.
    testing_support::TestEngine engine;
    engine::SceneObject& row = engine.create("row");
    cribbage::PegOrderHelper& helper = row.addComponent<cribbage::PegOrderHelper>();
    Row(int holes) {
        for (int i = 0; i < holes; ++i) engine.create(std::string(1, static_cast<char>('A' + i)), &row);
    }
};

}  // namespace

TEST(PegOrderHelperTest, HolesAreNamedInPlaceFromTheFirstNumber) {
    Row r(3);
    r.helper.SetPegNames();
    EXPECT_EQ(names(r.row), (std::vector<std::string>{"Peg 1", "Peg 2", "Peg 3"}));
    r.helper.pegStart = 37;
    r.helper.SetPegNames();
    EXPECT_EQ(names(r.row), (std::vector<std::string>{"Peg 37", "Peg 38", "Peg 39"}));
}

TEST(PegOrderHelperTest, AReversedRowKeepsEachHolesNumberByItsOldPlace) {
    Row r(3);
    // A copy of the pointers, so the reversal is checked by object identity as well as by name.
    std::vector<engine::SceneObject*> before = r.row.children();
    r.helper.ReversePegs();
    const std::vector<engine::SceneObject*> after = r.row.children();
    EXPECT_EQ(after, (std::vector<engine::SceneObject*>{before[2], before[1], before[0]}));
    EXPECT_EQ(names(r.row), (std::vector<std::string>{"Peg 3", "Peg 2", "Peg 1"})) << "C, B, A with A as Peg 1";
}

TEST(PegOrderHelperTest, ARowWithoutHolesIsLeftAsItIs) {
    Row empty(0);
    empty.helper.ReversePegs();
    empty.helper.SetPegNames();
    EXPECT_EQ(empty.row.childCount(), 0u);
}
