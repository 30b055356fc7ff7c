#pragma once

namespace app {

// Told when the instruction pages have closed; the games start play from here.
class IInstructionViewDelegate {
public:
    virtual ~IInstructionViewDelegate() = default;
    virtual void instructionsDone() = 0;
};

}  // namespace app
