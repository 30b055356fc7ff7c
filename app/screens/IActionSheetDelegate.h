#pragma once

namespace app {

// Told which option of an action sheet the player chose, or that the sheet was cancelled.
class IActionSheetDelegate {
public:
    virtual ~IActionSheetDelegate() = default;
    virtual void actionSheetSelected(int index) = 0;
    virtual void actionSheetCanceled() = 0;
};

}  // namespace app
