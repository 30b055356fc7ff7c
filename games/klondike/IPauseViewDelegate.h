#pragma once

namespace klondike {

// Told when the player closes the end-game panel; the game then plays on.
class IPauseViewDelegate {
public:
    virtual ~IPauseViewDelegate() = default;
    virtual void hidePauseView() = 0;
};

}  // namespace klondike
