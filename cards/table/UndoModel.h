#pragma once

namespace cards {

// An undo record with nothing to record: the games keep their single step of undo themselves,
// and nothing creates one.
class UndoModel {
public:
    void saveAction() {}
    void clearAction() {}
    void getAction() {}
};

}  // namespace cards
