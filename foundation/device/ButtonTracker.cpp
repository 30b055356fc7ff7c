/*
 * Sends six pointer callbacks through one logging method. The event data is neither read nor
 * changed.
 */
#include "foundation/device/ButtonTracker.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace foundation {

// The handler name is passed in by each callback: a click on an object named Play logs
// "onPointerClick .... Play".
void ButtonTracker::track(const char* handler) const {
    engine::Log::info(std::string(handler) + " .... " + name());
}

void ButtonTracker::onBeginDrag(engine::PointerEventData&) { track("onBeginDrag"); }
void ButtonTracker::onDrag(engine::PointerEventData&) { track("onDrag"); }
void ButtonTracker::onEndDrag(engine::PointerEventData&) { track("onEndDrag"); }
void ButtonTracker::onPointerDown(engine::PointerEventData&) { track("onPointerDown"); }
void ButtonTracker::onPointerUp(engine::PointerEventData&) { track("onPointerUp"); }
void ButtonTracker::onPointerClick(engine::PointerEventData&) { track("onPointerClick"); }

}  // namespace foundation
