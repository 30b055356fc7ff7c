#pragma once

#include "app/ui/DelegateRef.h"
#include "app/screens/IPagedScrollDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
}

namespace app {

class PageControl;

// A strip of pages behind a window (this component's object) that the player swipes. On
// release the strip is thrown against friction and a damped spring pulls it onto the page
// where the throw would stop. A drag that begins on a button leaves the strip alone and
// presses the button when the finger lifts over it.
//
// The strip moves in world units; page positions are in the window's local space, page k at
// x = -pageWidth * k.
class PagedScrollView : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    // The strip; a child of the window.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<PageControl> pageControl;
    DelegateRef<IPagedScrollDelegate> pageDelegate;

    engine::Vec2 dragOffset;  // strip minus pointer at the start of the drag
    engine::Vec3 dragVel;     // units per second, over the last drag movement
    engine::Vec3 lastDragPos;
    // The pointer that drags; another finger's movements are not the strip's.
    int dragFinger = -1;
    bool dragging = false;
    bool transActive = false;
    float transTime = 0.0f;
    float transTimeMax = 0.0f;
    engine::Vec3 transPosStart;  // world
    engine::Vec3 transPosTgt;    // world
    engine::Vec3 transVel;

    float slideFriction = 500.0f;  // units per second squared
    float springStiffness = 333.0f;
    // Negative: it damps, to about two thirds of critical with the stiffness above, so the
    // strip overshoots its page a little before it settles.
    float springDamping = -25.0f;
    float springRestVel = 1.0f;  // units per second
    bool scrollHorizontal = true;
    bool scrollVertical = false;
    bool clampHorizontal = false;
    bool clampVertical = false;
    // The window's width, read when the view wakes and again every frame.
    float pageWidth = 0.0f;
    int maxPages = 5;
    int curPage = 0;

    // Automatic turns, back and forth; off unless autoTime > 0.
    float timeNow = 0.0f;
    float autoTime = 0.0f;
    bool autoDir = true;

    // The button under the finger when a drag began on it.
    engine::Ref<engine::Button> dragStartButton;

    // Clamped into range.
    void setPage(int page, bool animated = true);
    // Both stop at the ends; for buttons of the scene.
    void nextPage(bool animated = true);
    void prevPage(bool animated = true);
    // In the window's local space.
    engine::Vec3 getPagePosition(int page) const;
    // Only the horizontal coordinate counts; an exact half rounds to the even page.
    int getPageForPosition(engine::Vec3 worldPosition) const;
    // `tgtPos` in the window's local space. Animated, the spring takes over with the last
    // drag's velocity.
    void beginTransition(engine::Vec3 tgtPos, bool animated = true);
    void stopTransition() { transActive = false; }
    // One frame of the spring, in steps of at most a 60th of a second.
    void updateTransition();
    // An eased glide over transTimeMax instead of the spring; nothing uses it.
    void updateTimedTransition();

    void onBeginDrag(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    // A screen point relative to the middle of the window's parent, in its world units.
    engine::Vec2 getLocalInputPos(engine::Vec2 screenPoint) const;
    void moveContent(engine::Vec3 target);
    void computeDragVel();
    void dropContent();
    void updateScrollPage();
    float windowWidth() const;
    float windowWorldHeight() const;
};

}  // namespace app
