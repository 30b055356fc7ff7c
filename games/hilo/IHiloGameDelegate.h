#pragma once

namespace hilo {

// What a table stack's Hi and Lo buttons ask of the game.
class IHiloGameDelegate {
public:
    virtual ~IHiloGameDelegate() = default;
    virtual bool canTapStack(int which) = 0;
    // True for a right answer; false also when the answer was not taken.
    virtual bool tapStack(int which, bool isHigh) = 0;
};

}  // namespace hilo
