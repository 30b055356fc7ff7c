/*
 * Turns touches, the mouse and typed keys into calls on handlers in the scene. process() drops the
 * hit list, then runs each pointer through processPointer(), which finds what lies under it,
 * updates hover, and presses, drags or releases. The first raycast after that rebuilds the list
 * with buildSnapshot(), which stores screen quads in draw order; raycastGraphic() searches it from
 * the back. A PointerState per pointer id carries a gesture from press to release. Handlers may
 * change the scene midway, so gesture targets are held as Ref and read again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Device.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SceneDrawer.h"

namespace engine {

namespace {

// The sign tells on which side of a the vector b lies; it is 0 when they are parallel.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Works for any convex quad, so rotated rects and rects seen in perspective hit exactly.
bool quadContains(const Vec2 (&q)[4], Vec2 p) {
    bool anyNeg = false;
    bool anyPos = false;
    for (int i = 0; i < 4; ++i) {
        // A point inside lies on the same side of all four edges, whichever way the corners wind.
        // A point exactly on an edge gives 0, which sets neither flag, so edges count as inside.
        // The & 3 wraps the last corner back to the first.
        float c = cross(q[(i + 1) & 3] - q[i], p - q[i]);
        anyNeg |= c < 0.0f;
        anyPos |= c > 0.0f;
        if (anyNeg && anyPos) return false;
    }
    return true;
}

// Half the cross product of the diagonals. It is signed by the winding, so callers compare its
// absolute value.
float quadArea(const Vec2 (&q)[4]) { return 0.5f * (cross(q[2] - q[0], q[3] - q[1])); }

bool sameObject(const Ref<SceneObject>& a, SceneObject* b) { return a.get() == b; }

}  // namespace

EventSystem::EventSystem(Scene& scene, const Clock& clock) : scene_(scene), clock_(clock) {}
EventSystem::~EventSystem() = default;

void EventSystem::buildSnapshot() {
    snapshot_.clear();
    struct Found {
        Canvas* canvas;
        size_t order;
    };
    std::vector<Found> canvases;
    // Roots are pushed in reverse, as are children below, so that popping the stack visits objects
    // in scene order. The sort relies on that order for ties.
    std::vector<SceneObject*> stack(scene_.roots().rbegin(), scene_.roots().rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        Canvas* canvas = nullptr;
        for (const auto& c : o->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->alive() && cv->enabled()) {
                canvas = cv;
                break;
            }
        if (canvas) {
            canvases.push_back({canvas, canvases.size()});
            continue;  // canvases nested in it draw as part of it
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
    // Sorts from bottom to top: world-space canvases first, then overlays, each by sorting order.
    // A world-space canvas of order 5 thus still ends up under an overlay of order -1. The sort
    // must be stable, so that canvases of equal order stay in scene order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Found& a, const Found& b) {
        bool ao = a.canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        bool bo = b.canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    });
    Vec2 screen = scene_.device().screenPixels();
    screenHeight_ = screen.y;
    for (const auto& f : canvases) {
        // Must come before the quads are collected, since it moves and scales the rectangle they
        // are measured from.
        f.canvas->updateForScreen();
        // Masks clip hits to the rectangles they clip drawing to, so both come from the
        // same projection as the drawing's.
        Mat4 worldToClip;
        if (f.canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
            worldToClip = SceneDrawer::overlayToClip(screen);
        } else if (const Camera* camera = f.canvas->worldCamera()) {
            worldToClip = SceneDrawer::cameraToClip(*camera);
        } else {
            continue;  // nothing of it is on screen
        }
        SceneObject& root = f.canvas->sceneObject();
        // collect() starts at the canvas's own object and sees only groups from there down, so the
        // state of the groups above it is worked out here.
        bool blocks = root.parent() ? CanvasGroup::blocksRaycastsFor(*root.parent()) : true;
        collect(root, CanvasSpace{*f.canvas, worldToClip, screen}, blocks, std::nullopt, snapshot_);
    }
    snapshotValid_ = true;
}

// Appends an object's graphics before its children's, which makes the list run in draw order. The
// blocks and clip values are passed by copy, so what one child changes does not reach its
// siblings.
void EventSystem::collect(SceneObject& object, const CanvasSpace& space, bool blocks,
                          std::optional<Rect> clip, std::vector<Entry>& out) {
    if (!object.activeInHierarchy()) return;
    clip = Mask::clipUnder(object, clip, space.worldToClip, space.screen);
    if (clip && clip->empty()) return;  // nothing under it is drawn, so nothing takes hits
    // Folds in the groups on this object: one that ignores its parents replaces the inherited
    // value, another can only turn blocking off.
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->alive() && g->enabled())
            blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    // Only this object's own graphics are skipped when blocks is false. The children are still
    // walked, because a group further down that ignores its parents can turn blocking on again.
    if (blocks) {
        RectTransform* rt = object.rectTransform();
        for (const auto& c : object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !rt || !g->alive() || !g->enabled() || !g->raycastTarget()) continue;
            Entry e;
            e.graphic = g;
            e.clip = clip;
            auto corners = rt->worldCorners();
            bool visible = true;
            // One corner that cannot be projected drops the whole graphic, as the quad would be
            // incomplete.
            for (int i = 0; i < 4 && visible; ++i) {
                auto p = space.canvas.worldToScreen(corners[static_cast<size_t>(i)]);
                if (p)
                    e.quad[i] = *p;
                else
                    visible = false;
            }
            // Collapsed quads must stay out of the list: with all corners on one point every cross
            // product is 0, and quadContains() would accept any point on the screen.
            if (visible && std::fabs(quadArea(e.quad)) > 1e-6f) out.push_back(e);
        }
    }
    for (SceneObject* child : object.children()) collect(*child, space, blocks, clip, out);
}

Graphic* EventSystem::raycastGraphic(Vec2 screenPoint) {
    if (!snapshotValid_) buildSnapshot();
    // Clips are measured from the top and pointers from the bottom: on a screen 600 high, y 100
    // becomes 500.
    Vec2 fromTop{screenPoint.x, screenHeight_ - screenPoint.y};
    // The last entry is the topmost drawn, so the first match from the back is the one to hit.
    for (auto it = snapshot_.rbegin(); it != snapshot_.rend(); ++it) {
        if (it->clip && !it->clip->contains(fromTop)) continue;
        if (!quadContains(it->quad, screenPoint)) continue;
        Graphic* g = it->graphic.get();
        // Objects switched off or destroyed since the list was built no longer take hits.
        if (g && g->isActiveAndEnabled() && g->raycastTarget()) return g;
    }
    return nullptr;
}

SceneObject* EventSystem::raycast(Vec2 screenPoint) {
    Graphic* g = raycastGraphic(screenPoint);
    return g ? &g->sceneObject() : nullptr;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool EventSystem::isPointerOverObject(int pointerId) const {
    const PointerEventData* d = pointer(pointerId);
    return d && d->pointerEnter;
}

EventSystem::PointerState& EventSystem::stateFor(int pointerId, bool isTouch) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return *p;
    // Each state is allocated on its own, so references to it stay valid when the vector grows.
    pointers_.push_back(std::make_unique<PointerState>());
    PointerState& s = *pointers_.back();
    s.data.pointerId = pointerId;
    s.data.isTouch = isTouch;
    return s;
}

void EventSystem::process(Input& input) {
    snapshotValid_ = false;
    // A mouse press seen before the fingers came keeps its gesture, so its release is never lost.
    const PointerEventData* mouse = pointer(PointerEventData::mousePointerId);
    bool mouseHeld = mouse && mouse->pressed;
    if (input.touchCount() > 0) {
        // Copied: handlers may not change this frame's touches, but keep the loop safe anyway.
        std::vector<Touch> touches = input.touches();
        for (const Touch& t : touches) {
            bool began = t.phase == TouchPhase::Began;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            const PointerEventData* known = pointer(t.fingerId);
            if (!began && !(known && known->pressed)) continue;  // its press was never seen
            // The record stays after the release, for the click count of the next tap.
            PointerState& state = stateFor(t.fingerId, true);
            processPointer(state, t.position, t.deltaPosition, t.phase, began, ended,
                           t.phase == TouchPhase::Canceled);
        }
    }
    // While there are touches the mouse is left out, unless it was already held when this frame
    // began.
    if (input.mousePresent() && (input.touchCount() == 0 || mouseHeld)) {
        PointerState& state = stateFor(PointerEventData::mousePointerId, false);
        Vec2 position = input.mousePosition();
        bool firstSight = !state.seen;
        // Without an earlier position the difference would be a jump from the record's initial
        // position, so the first sight counts as no movement.
        Vec2 delta = firstSight ? Vec2{} : position - state.data.position;
        state.seen = true;
        bool down = input.getMouseButtonDown(0);
        bool up = input.getMouseButtonUp(0);
        TouchPhase phase =
            down ? TouchPhase::Began
            : up ? TouchPhase::Ended
                 : (delta.sqrMagnitude() > 0.0f || firstSight ? TouchPhase::Moved : TouchPhase::Stationary);
        processPointer(state, position, delta, phase, down, up, false);
    }

    // Typing comes after the pointers, so a press elsewhere in this frame ends the focus before
    // any text arrives.
    if (InputField* field = InputField::focusedField()) {
        // A listener of one edit may end the focus, or destroy the field, before the next.
        auto stillFocused = [field] { return InputField::focusedField() == field; };
        if (!input.textThisFrame().empty()) field->typeText(input.textThisFrame());
        if (input.getKeyDown(Key::Backspace) && stillFocused()) field->pressBackspace();
        if (input.getKeyDown(Key::Return) && stillFocused()) field->pressReturn();
    }
}

void EventSystem::processPointer(PointerState& state, Vec2 position, Vec2 delta, TouchPhase phase,
                                 bool pressedNow, bool releasedNow, bool canceled) {
    PointerEventData& data = state.data;
    data.position = position;
    // A press starts a new gesture, so the travel that led up to it must not count as movement of
    // that gesture.
    data.delta = pressedNow ? Vec2{} : delta;
    data.touchPhase = phase;
    // A pointer resting unpressed only hovers: what lies under it is looked up a few times a
    // second rather than every frame, and only after the scene changed what it draws or hits,
    // so watching a still table costs next to nothing.
    const bool resting = phase == TouchPhase::Stationary && !data.pressed && !pressedNow && !releasedNow;
    const float now = clock_.unscaledTime();
    const uint64_t changes = DrawnChanges::count();
    // A change seen before the interval is over is not lost: lookedChanges keeps its old value, so
    // the look-up happens in the first frame after the interval has passed.
    if (!resting || (changes != state.lookedChanges && now - state.lastLook >= restingLookInterval)) {
        data.pointerCurrentRaycast = raycast(position);
        state.lastLook = now;
        state.lookedChanges = changes;
    }

    // Enter events go out before the press, so a handler hears of the pointer before it is
    // pressed.
    if (pressedNow) {
        moveEnterExit(data, data.pointerCurrentRaycast.get());
        press(state);
        return;
    }
    // A finger hovers only while it is down; a mouse does so at any time.
    if (data.pressed || !data.isTouch) moveEnterExit(data, data.pointerCurrentRaycast.get());
    // Dragging comes before the release, so movement in the last frame is still delivered and can
    // still turn a click into a drag.
    if (data.pressed) drag(state);
    if (releasedNow) {
        release(state, canceled);
        if (data.isTouch) moveEnterExit(data, nullptr);
    }
}

void EventSystem::press(PointerState& state) {
    PointerEventData& data = state.data;
    SceneObject* hit = data.pointerCurrentRaycast.get();
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    data.rawPointerPress = hit;
    state.upSent = false;

    // A press on the focused field or anything under it keeps the focus; a press elsewhere, or on
    // nothing, ends it.
    if (InputField* field = InputField::focusedField()) {
        SceneObject& fieldObject = field->sceneObject();
        if (!hit || !(hit == &fieldObject || hit->isChildOf(fieldObject))) {
            field->deactivate();
        }
    }

    Ref<SceneObject> pressed = execute<IPointerDownHandler>(hit, data, &IPointerDownHandler::onPointerDown);
    // An object that handles clicks but not presses can still become the pressed one. The hit is
    // read from data again because the handler just called may have destroyed it.
    if (!pressed) pressed = handlerFor<IPointerClickHandler>(data.pointerCurrentRaycast.get());

    float now = clock_.unscaledTime();
    // Each press is timed against the one before it, not the first of the series. Presses on one
    // object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; another at 2.0 starts over at 1.
    if (pressed && state.lastPress == pressed && now - data.clickTime < doubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    state.lastPress = pressed;

    data.pointerPress = pressed;
    // Drag and release targets are fixed here for the whole gesture, so they keep getting its
    // events after the pointer has left them.
    data.pointerDrag = handlerFor<IDragHandler>(data.pointerCurrentRaycast.get());
    state.upTarget = handlerFor<IPointerUpHandler>(data.pointerCurrentRaycast.get());
}

void EventSystem::drag(PointerState& state) {
    PointerEventData& data = state.data;
    SceneObject* target = data.pointerDrag.get();
    if (!target || data.delta.sqrMagnitude() == 0.0f) return;
    if (!data.dragging) {
        // Measured from the press position, not per frame: with a threshold of 10, moves of 6 and
        // then 5 pixels in one direction start the drag on the second. Once it has started, the
        // threshold no longer applies.
        if (Vec2::distance(data.pressPosition, data.position) < dragThreshold_) return;
        sendTo<IBeginDragHandler>(target, data, &IBeginDragHandler::onBeginDrag);
        data.dragging = true;
        // From here on the release cannot click, even if the pointer returns to where it was
        // pressed.
        data.eligibleForClick = false;
        // The drag belongs to another object than the press (a button on a scroll view):
        // the pressed one hears its release now and nothing more.
        if (!(data.pointerPress == data.pointerDrag)) {
            sendTo<IPointerUpHandler>(state.upTarget.get(), data, &IPointerUpHandler::onPointerUp);
            state.upSent = true;
            data.pointerPress.reset();
            data.rawPointerPress.reset();
        }
    }
    // The frame that begins a drag also sends its first onDrag. The target is looked up again in
    // case onBeginDrag destroyed it.
    if (data.pointerDrag) sendTo<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::onDrag);
}

// Sends the release, then the click, then the end of the drag. The pressed state is cleared last,
// so all these handlers still see the gesture in data.
void EventSystem::release(PointerState& state, bool canceled) {
    PointerEventData& data = state.data;
    if (!state.upSent) sendTo<IPointerUpHandler>(state.upTarget.get(), data, &IPointerUpHandler::onPointerUp);
    // The click needs the same handler at press and release, not the same graphic: sliding between
    // two children of a button that take no presses or clicks themselves still clicks it.
    SceneObject* clickHandler = handlerFor<IPointerClickHandler>(data.pointerCurrentRaycast.get());
    if (!canceled && data.eligibleForClick && data.pointerPress &&
        sameObject(data.pointerPress, clickHandler))
        sendTo<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::onPointerClick);
    if (data.dragging && data.pointerDrag)
        sendTo<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::onEndDrag);
    // Ends the gesture but leaves lastPress and the click time alone, as the next press needs them
    // for its count.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    state.upTarget.reset();
}

void EventSystem::moveEnterExit(PointerEventData& data, SceneObject* newEnter) {
    // A null newEnter never returns early: the entered object may be gone, and then its remaining
    // parents still need their exit events.
    if (newEnter && data.pointerEnter.get() == newEnter) return;
    // hovered runs from the deepest object to its root; find where the new chain joins it.
    SceneObject* common = nullptr;
    // Climbs from the new object to the first one already hovered. Going from a label in a button
    // on a panel to an icon on that panel finds the panel: label and button get exits, the icon an
    // enter, and the panel nothing.
    for (SceneObject* o = newEnter; o && !common; o = o->parent())
        for (const auto& h : data.hovered)
            if (h.get() == o) {
                common = o;
                break;
            }
    std::vector<Ref<SceneObject>> kept;
    bool reachedCommon = false;
    auto leaving = data.hovered;
    for (const auto& h : leaving) {
        if (common && h.get() == common) reachedCommon = true;
        if (reachedCommon) {
            kept.push_back(h);
            continue;
        }
        sendTo<IPointerExitHandler>(h.get(), data, &IPointerExitHandler::onPointerExit);
    }
    // Exit handlers saw the old chain in data. It is replaced before any enter event goes out, so
    // enter handlers see the new one.
    data.pointerEnter = newEnter;
    std::vector<Ref<SceneObject>> entered;
    for (SceneObject* o = newEnter; o && o != common; o = o->parent()) entered.emplace_back(o);
    data.hovered = entered;
    // The kept part goes after the new objects, which preserves the order from deepest to root
    // that the next call depends on.
    data.hovered.insert(data.hovered.end(), kept.begin(), kept.end());
    for (const auto& e : entered)
        sendTo<IPointerEnterHandler>(e.get(), data, &IPointerEnterHandler::onPointerEnter);
}

}  // namespace engine
