#pragma once

namespace cards {

// An undo record with nothing to record, which nothing creates: the one step of undo is kept
// by the table the games play on (cards/game/MoveGameController).
class UndoModel {
public:
    void saveAction() {}
    void clearAction() {}
    void getAction() {}
};

}  // namespace cards
