#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace foundation {

// A debugging aid: logs every pointer event its object takes, as the handler's name, " .... "
// and the object's name.
class ButtonTracker : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onPointerClick(engine::PointerEventData& data) override;

private:
    void track(const char* handler) const;
};

}  // namespace foundation
