#pragma once

namespace app {

// What the help dialog asks of the instruction pages; the instruction view answers it.
class IHelpPages {
public:
    virtual ~IHelpPages() = default;
    // From the first page, telling no delegate when they close.
    virtual void showInstructions() = 0;
    // Fades the pages out and makes the view inactive at the end.
    virtual void hideInstructions() = 0;
};

}  // namespace app
