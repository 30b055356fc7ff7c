#pragma once

namespace app {

// Told by a paged scroll view each time its current page changes.
class IPagedScrollDelegate {
public:
    virtual ~IPagedScrollDelegate() = default;
    virtual void pageUpdated(int page) = 0;
};

}  // namespace app
