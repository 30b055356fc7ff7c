#pragma once

namespace engine {

// A component that knows the size it wants, for the layout groups that size their children.
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    // The width it needs with nothing broken for lack of room.
    virtual float preferredWidth() const = 0;
    // The height it needs at the given width.
    virtual float preferredHeight(float width) const = 0;
};

}  // namespace engine
