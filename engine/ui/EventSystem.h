#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

#include "engine/core/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Clock;
class Graphic;
class Input;
class InputField;
class Scene;
class SceneObject;

// Turns this frame's pointers into pointer events on the graphics under them.
//
// The raycast tests the screen point against every graphic that can take a hit, from the
// topmost drawn down, and hits the first that contains it. Draw order: overlay canvases over
// world-space ones, then by canvas sort order, then scene order; inside a canvas later
// siblings and children draw over earlier ones. A graphic is skipped when its object is
// inactive, it is disabled or not a raycast target, or a canvas group above it blocks no
// raycasts; a graphic under a mask takes hits only inside the mask's clip. The quads come from
// a list built at the first raycast after the start of a frame (or after invalidate()), so
// pointer events hit what was drawn last.
class EventSystem {
public:
    static constexpr float defaultDragThreshold = 10.0f;  // pixels
    static constexpr float doubleClickTime = 0.3f;        // seconds between presses for a click count above 1
    static constexpr float restingLookInterval = 0.1f;    // seconds between hover look-ups of a still pointer

    // Hits are found in `scene`; click counts are timed by `clock`'s unscaled time.
    EventSystem(Scene& scene, const Clock& clock);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The topmost graphic's object under a screen point, or null.
    SceneObject* raycast(Vec2 screenPoint);
    Graphic* raycastGraphic(Vec2 screenPoint);
    // Forgets the hit list, so the next raycast sees objects moved since it was built.
    void invalidate() { snapshotValid_ = false; }

    // The record of a pointer seen before (a finger's stays after it lifts), or null.
    const PointerEventData* pointer(int pointerId) const;
    bool isPointerOverObject(int pointerId = PointerEventData::mousePointerId) const;

    // Called by the engine at the start of a frame, after Input has taken the raw events.
    void process(Input& input);

    // Sends an event to the nearest object, from `target` up its parents, that has an
    // active and enabled component of type H; returns that object or null. Exceptions from
    // handlers are logged and the event is taken as handled.
    template <class H>
    static SceneObject* execute(SceneObject* target, PointerEventData& data,
                                void (H::*method)(PointerEventData&));
    template <class H>
    static SceneObject* handlerFor(SceneObject* target);
    // The same on `target` alone, no parents; false when it has no such handler.
    template <class H>
    static bool sendTo(SceneObject* target, PointerEventData& data, void (H::*method)(PointerEventData&));

private:
    struct PointerState {
        PointerEventData data;
        Ref<SceneObject> upTarget;   // told of the release; set at the press
        Ref<SceneObject> lastPress;  // for the click count
        bool upSent = false;
        bool seen = false;           // a mouse: its first position has no delta
        float lastLook = -1e9f;      // when the scene under it was last looked up
        uint64_t lookedChanges = 0;  // DrawnChanges::count() then
    };
    struct Entry {
        Ref<Graphic> graphic;
        Vec2 quad[4];  // screen corners
        // From the masks above it, in pixels from the top-left as drawn; none when unmasked.
        std::optional<Rect> clip;
    };
    struct CanvasSpace {
        Canvas& canvas;
        Mat4 worldToClip;
        Vec2 screen;
    };
    void buildSnapshot();
    void collect(SceneObject& object, const CanvasSpace& space, bool blocks, std::optional<Rect> clip,
                 std::vector<Entry>& out);
    PointerState& stateFor(int pointerId, bool isTouch);
    void processPointer(PointerState& state, Vec2 position, Vec2 delta, TouchPhase phase, bool pressedNow,
                        bool releasedNow, bool canceled);
    void press(PointerState& state);
    void release(PointerState& state, bool canceled);
    void moveEnterExit(PointerEventData& data, SceneObject* newEnter);
    void drag(PointerState& state);

    Scene& scene_;
    const Clock& clock_;
    std::vector<Entry> snapshot_;
    float screenHeight_ = 0.0f;  // of the snapshot, to measure pointers from the top as clips are
    bool snapshotValid_ = false;
    std::vector<std::unique_ptr<PointerState>> pointers_;
    float dragThreshold_ = defaultDragThreshold;
};

template <class H>
SceneObject* EventSystem::handlerFor(SceneObject* target) {
    for (SceneObject* o = target; o; o = o->parent()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
}

template <class H>
bool EventSystem::sendTo(SceneObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target || !target->alive() || !target->activeInHierarchy()) return false;
    Ref<SceneObject> keep(target);
    bool handled = false;
    // A handler may destroy or add components; walk by index and recheck each one.
    for (size_t i = 0; keep && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            handled = true;
            try {
                (h->*method)(data);
            } catch (...) {
                Log::exception(std::current_exception(), "pointer event on '" + c->name() + "'");
            }
        }
    }
    return handled;
}

template <class H>
SceneObject* EventSystem::execute(SceneObject* target, PointerEventData& data,
                                  void (H::*method)(PointerEventData&)) {
    SceneObject* handler = handlerFor<H>(target);
    if (handler) sendTo<H>(handler, data, method);
    return handler;
}

}  // namespace engine
