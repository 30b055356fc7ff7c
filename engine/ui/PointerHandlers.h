#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces a component implements to take pointer events. The event system gives each
// event to the nearest object, from the hit object up its parents, that has an active and
// enabled component implementing it (enter and exit go to every such object the pointer
// crosses into or out of).

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

// A press and a release over the same handler with no drag begun in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};

// Once the pointer has moved past the drag threshold from where it was pressed.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};

// Every frame the pointer moves during a drag, to the object that began it, wherever the
// pointer is.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
