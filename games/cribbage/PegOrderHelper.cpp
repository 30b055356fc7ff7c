/*
 * Names a row's child objects by number from pegStart, and can also turn the row round by
 * reordering the children.
 */
#include "games/cribbage/PegOrderHelper.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace cribbage {

namespace {

std::string pegName(int number) { return "Peg " + std::to_string(number); }

}  // namespace

void PegOrderHelper::SetPegNames() {
    const auto& holes = sceneObject().children();
    for (std::size_t i = 0; i < holes.size(); ++i) holes[i]->setName(pegName(pegStart + static_cast<int>(i)));
}

void PegOrderHelper::ReversePegs() {
    // Moving each child in turn to the front reverses the row.
    const std::vector<engine::SceneObject*> holes = sceneObject().children();
    // The loop walks a copy because setAsFirstSibling reorders the children; A, B, C from 1 end as
    // Peg 3, Peg 2, Peg 1.
    for (std::size_t i = 0; i < holes.size(); ++i) {
        holes[i]->setAsFirstSibling();
        holes[i]->setName(pegName(pegStart + static_cast<int>(i)));
    }
}

}  // namespace cribbage
