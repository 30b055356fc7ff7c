#pragma once

namespace cards {

// What the end-of-game summary asks of the game controller; every game controller implements it.
class IGameControllerDelegate {
public:
    virtual ~IGameControllerDelegate() = default;
    // The player submits the finished game (Submit, or the back key while the summary shows):
    // the controller leaves the game, reporting the score inside a match.
    virtual void saveGame() = 0;
    // The player plays again: a new deal in the same scene.
    virtual void startNewGame() = 0;
};

}  // namespace cards
