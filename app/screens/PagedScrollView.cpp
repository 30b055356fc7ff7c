/*
 * Moves a strip of pages by drag, by request or by timer, and works out the current page from
 * where the strip is. Drag events place the strip directly; a release or a page request only sets
 * a world target, which the spring in onFrame then approaches. After the motion, onFrame refreshes
 * the page width and updateScrollPage compares the strip's page with curPage, telling the delegate
 * and the dots when it differs. So curPage follows the strip and does not jump ahead to the
 * target.
 */
#include "app/screens/PagedScrollView.h"

#include <algorithm>

#include "app/screens/PageControl.h"
#include "engine/base/Clock.h"
#include "engine/base/Device.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/tween/Anims.h"
#include "foundation/tween/MotionSteps.h"
#include "foundation/util/Extensions.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

// The drag's velocity is measured over at least one frame at 60 per second and at most half a
// second, so a hitch neither inflates nor kills a throw.
constexpr float minDragTime = 0.01667f;
constexpr float maxDragTime = 0.5f;
constexpr float timedTransitionTime = 0.25f;

}  // namespace

void PagedScrollView::setPage(int page, bool animated) { beginTransition(getPagePosition(page), animated); }

void PagedScrollView::nextPage(bool animated) {
    // curPage changes only when the strip has passed the midpoint between two pages, so two quick
    // calls from page 0 both aim at page 1.
    if (curPage < maxPages - 1) setPage(curPage + 1, animated);
}

void PagedScrollView::prevPage(bool animated) {
    if (curPage > 0) setPage(curPage - 1, animated);
}

Vec3 PagedScrollView::getPagePosition(int page) const {
    // The inner max keeps the upper bound from falling below 0 when maxPages is 0, which
    // std::clamp does not allow. With five pages of width 300, page 9 becomes 4 and lies at x =
    // -1200.
    const float k = static_cast<float>(std::clamp(page, 0, std::max(0, maxPages - 1)));
    if (scrollHorizontal) return {-pageWidth * k, 0.0f, 0.0f};
    const float h = windowWorldHeight();
    if (scrollVertical) return {0.0f, -h * k, 0.0f};
    return {-pageWidth * k, -h * k, 0.0f};
}

int PagedScrollView::getPageForPosition(Vec3 worldPosition) const {
    // Before the window has a width no page can be told from another.
    if (!(pageWidth > 0.0f)) return 0;
    // Back into the window's local space, the one pageWidth is measured in. With a width of 300, x
    // = -420 gives 1.4 and page 1, x = -460 gives 1.53 and page 2.
    const float x = transform().inverseTransformPoint(worldPosition).x;
    const int page = engine::Mathf::roundToInt(-x / pageWidth);
    // The max is outermost, so with maxPages 0 the result is 0 and not -1.
    return std::max(0, std::min(page, maxPages - 1));
}

void PagedScrollView::beginTransition(Vec3 tgtPos, bool animated) {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    engine::Transform* window = strip->transform().parent();
    // The spring and the strip's position work in world space, so the target is converted once
    // here; a window that moves during the transition does not shift it.
    const Vec3 target = window ? window->transformPoint(tgtPos) : tgtPos;
    if (!animated) {
        // A spring still running would pull the strip back to its old target on the next frame.
        transActive = false;
        strip->transform().setPosition(target);
        return;
    }
    transActive = true;
    transTime = 0.0f;
    transTimeMax = timedTransitionTime;
    transPosStart = strip->transform().position();
    transPosTgt = target;
    transVel = dragVel;
}

void PagedScrollView::updateTransition() {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    // Semi-implicit Euler, stable at this stiffness only for steps up to about 58 ms: a slow
    // frame is cut into 60-per-second steps, or the strip would fly off the pages.
    foundation::MotionSteps::run(scene().clock().deltaTime(), [&](float dt) {
        Vec3 p = strip->transform().position();
        // springDamping is negative, so its term works against the motion. From rest 300 units
        // short of the target, one step of a 60th of a second gives a speed of 1665 and a move of
        // 27.75 units.
        transVel += (springStiffness * (transPosTgt - p) + springDamping * transVel) * dt;
        p += transVel * dt;
        strip->transform().setPosition(p);
        // Speed alone decides when the strip is at rest. Below the limit it is put exactly on the
        // target, since the spring by itself would only creep closer, and false ends the stepping.
        if (transVel.magnitude() >= springRestVel) return true;
        strip->transform().setPosition(transPosTgt);
        transActive = false;
        return false;
    });
}

void PagedScrollView::updateTimedTransition() {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    transTime += scene().clock().deltaTime();
    if (transTime >= transTimeMax) {
        strip->transform().setPosition(transPosTgt);
        transActive = false;
        return;
    }
    const float v = foundation::Anims::getPct(transTime, transTimeMax, foundation::Anims::Modes::EaseOut);
    strip->transform().setPosition(Vec3::lerpUnclamped(transPosStart, transPosTgt, v));
}

void PagedScrollView::onBeginDrag(engine::PointerEventData& data) {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    if (engine::SceneObject* pressed = data.pointerPress.get()) {
        dragStartButton = pressed->getComponent<engine::Button>();
        // dragging stays false, so onDrag ignores this finger and onEndDrag takes the button
        // branch.
        if (dragStartButton) return;
    }
    foundation::DeviceMonitor::highFPS();
    dragging = true;
    dragFinger = data.pointerId;
    const Vec2 p = getLocalInputPos(data.position);
    const Vec3 position = strip->transform().position();
    // Keeps the strip from jumping under the finger: with the strip at -300 and the pointer at 100
    // the offset is -400, so a pointer at 60 puts the strip at -340.
    dragOffset = {position.x - p.x, position.y - p.y};
    // The first velocity is measured from here and not from where the previous drag ended.
    lastDragPos = position;
}

void PagedScrollView::onDrag(engine::PointerEventData& data) {
    engine::SceneObject* strip = content.get();
    if (!strip || !dragging || data.pointerId != dragFinger) return;
    foundation::DeviceMonitor::highFPS();
    const Vec2 target = getLocalInputPos(data.position) + dragOffset;
    moveContent({target.x, target.y, 0.0f});
    // Comes after the move because it measures how far the strip really went: held at a clamp, it
    // gets no speed however fast the finger is.
    computeDragVel();
    // Otherwise the spring would work against the finger on the next frame.
    transActive = false;
}

void PagedScrollView::onEndDrag(engine::PointerEventData& data) {
    if (dragging) {
        // Another finger lifting must not drop the strip while the first still holds it.
        if (data.pointerId != dragFinger) return;
        dragging = false;
        dropContent();
        return;
    }
    if (engine::Button* button = dragStartButton.get()) {
        // Lifting the finger elsewhere cancels the press; the button is forgotten either way.
        if (data.pointerCurrentRaycast.get() == &button->sceneObject()) button->click();
        dragStartButton.reset();
    }
}

// A page set before the first frame (a help opened as its scene starts) already needs it.
void PagedScrollView::onCreate() { pageWidth = windowWidth(); }

void PagedScrollView::onFirstFrame() {
    pageWidth = windowWidth();
    if (PageControl* dots = pageControl.get()) {
        dots->setPageCount(maxPages);
        // If the strip already stands on another page, updateScrollPage corrects the dots on a
        // later frame.
        dots->setPage(0);
    }
}

void PagedScrollView::onFrame() {
    const float dt = scene().clock().deltaTime();
    if (transActive) {
        updateTransition();
        // The wait for an automatic turn starts over once the strip has settled, and likewise
        // after a drag.
        timeNow = 0.0f;
    } else if (!dragging && autoTime > 0.0f) {
        timeNow += dt;
        if (timeNow > autoTime) {
            timeNow = 0.0f;
            // At either end a full wait goes into reversing the direction and the next one into
            // turning, so with autoTime 4 an end page stays for about 8 s and the others for about
            // 4 s.
            if (autoDir) {
                if (curPage < maxPages - 1)
                    setPage(curPage + 1, true);
                else
                    autoDir = false;
            } else {
                if (curPage > 0)
                    setPage(curPage - 1, true);
                else
                    autoDir = true;
            }
        }
    } else {
        timeNow = 0.0f;
    }
    // Read before the page is worked out, so a resized window is not divided by its old width.
    pageWidth = windowWidth();
    updateScrollPage();
}

Vec2 PagedScrollView::getLocalInputPos(Vec2 screenPoint) const {
    const Vec2 screen = scene().device().screenPixels();
    engine::SceneObject* parent = sceneObject().parent();
    engine::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
    const engine::Rect r = parentRect ? foundation::Extensions::worldRect(*parentRect)
                                      : engine::Rect{0.0f, 0.0f, screen.x, screen.y};
    // The start of a drag and its movements both pass through here, so the constant part cancels
    // out in dragOffset and only the scale from pixels to world units affects the strip.
    return {(screenPoint.x - r.width / 2.0f) * r.width / screen.x,
            (screenPoint.y - r.height / 2.0f) * r.height / screen.y};
}

void PagedScrollView::moveContent(Vec3 target) {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    const Vec3 current = strip->transform().position();
    if (engine::RectTransform* rt = strip->rectTransform(); rt && (clampHorizontal || clampVertical)) {
        const engine::Rect extent = foundation::Extensions::worldRect(*rt);
        if (clampHorizontal) target.x = engine::Mathf::clamp(target.x, -extent.width, 0.0f);
        if (clampVertical) target.y = engine::Mathf::clamp(target.y, -extent.height, 0.0f);
    }
    // Comes after the clamps, so an axis that does not scroll keeps its place even when a clamp
    // would have moved it. The depth is kept too, as onDrag passes 0 for it.
    if (!scrollHorizontal) target.x = current.x;
    if (!scrollVertical) target.y = current.y;
    target.z = current.z;
    strip->transform().setPosition(target);
}

void PagedScrollView::computeDragVel() {
    // Relies on the caller having checked content, as onDrag does.
    const Vec3 position = content->transform().position();
    const Vec3 d = position - lastDragPos;
    lastDragPos = position;
    const float t = engine::Mathf::clamp(scene().clock().deltaTime(), minDragTime, maxDragTime);
    dragVel = {scrollHorizontal ? d.x / t : 0.0f, scrollVertical ? d.y / t : 0.0f, 0.0f};
}

void PagedScrollView::dropContent() {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    // The distance a throw at this speed would slide against the friction, m² / 2f, kept
    // within half a screen so a hard flick turns one page, not the whole strip.
    const float m = dragVel.magnitude();
    // At speed 400 and friction 500 the slide is 160 units; at 1000 it would be 1000, which a
    // screen 1080 pixels wide cuts to 540.
    const float s = std::min(m * 0.5f * m / slideFriction, scene().device().screenPixels().x * 0.5f);
    Vec3 projected = strip->transform().position();
    // From x = -100 at speed -400 the strip would stop at -260, so in an unscaled window with
    // pages 300 wide it goes to page 1; let go at rest it returns to page 0.
    projected.x += dragVel.x > 0.0f ? s : -s;
    setPage(getPageForPosition(projected), true);
}

void PagedScrollView::updateScrollPage() {
    engine::SceneObject* strip = content.get();
    if (!strip) return;
    const int page = getPageForPosition(strip->transform().position());
    if (page != curPage) {
        // Stored before the delegate is called, so a delegate that reads curPage or asks for the
        // next page works from the new one. The call comes as the strip passes the midpoint,
        // during a drag too, not when it settles.
        curPage = page;
        if (IPagedScrollDelegate* del = pageDelegate.get()) del->pageUpdated(page);
    }
    if (PageControl* dots = pageControl.get(); dots && dots->page != curPage) dots->setPage(curPage);
}

float PagedScrollView::windowWidth() const {
    const engine::RectTransform* rt = sceneObject().rectTransform();
    // A width of 0 makes getPageForPosition answer page 0 and places every page at x = 0.
    return rt ? rt->rect().width : 0.0f;
}

float PagedScrollView::windowWorldHeight() const {
    const engine::RectTransform* rt = sceneObject().rectTransform();
    return rt ? foundation::Extensions::worldRect(*rt).height : 0.0f;
}

}  // namespace app
