/*
 * Chooses between safe-area offsets and tablet anchors from the pixel size of the current engine's
 * screen, and applies the choice to the component's own rectangle. The shape tests are static and
 * read the device on each call, so their answers follow a change of screen size, while the
 * rectangle changes only when adjustCanvas runs.
 */
#include "foundation/device/SmartCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"

namespace foundation {

namespace {

const engine::Device& device() { return engine::Engine::current().device(); }

bool isNotchedScreen(int w, int h) {
    struct Size {
        int w, h;
    };
    constexpr Size notched[] = {{1125, 2436}, {1242, 2688}, {828, 1792}};
    for (const auto& s : notched)
        if ((w == s.w && h == s.h) || (w == s.h && h == s.w)) return true;
    return false;
}

}  // namespace

// The limit is about 0.657: 1536 x 2048 gives 0.75 and counts as a tablet, 1080 x 1920 gives
// 0.5625 and does not.
bool SmartCanvas::isTablet() { return width() / height() >= 197.0f / 300.0f; }

bool SmartCanvas::useSafeArea() {
    return !isTablet() || isNotchedScreen(device().screenWidth, device().screenHeight);
}

bool SmartCanvas::isLandscape() { return height() < width(); }
float SmartCanvas::width() { return static_cast<float>(device().screenWidth); }
float SmartCanvas::height() { return static_cast<float>(device().screenHeight); }
float SmartCanvas::aspect() { return width() / height(); }
engine::Vec2 SmartCanvas::resolution() { return {width(), height()}; }

void SmartCanvas::onCreate() {
    Instance = this;
    mTransform = sceneObject().rectTransform();
    // Copied before adjustCanvas runs, because that reads the shared offsets and not this object's
    // fields.
    sLandscapeSafeOffsetMin = overrideLandscapeSafeMin;
    sLandscapeSafeOffsetMax = overrideLandscapeSafeMax;
    sPortraitSafeOffsetMin = overridePortraitSafeMinAndroid;
    sPortraitSafeOffsetMax = overridePortraitSafeMaxAndroid;
    adjustCanvas();
}

void SmartCanvas::onDestroy() {
    // A newer canvas may have taken over Instance, and destroying this one must not clear it.
    if (Instance.get() == this) Instance.reset();
}

void SmartCanvas::adjustCanvas() {
    // On a plain transform there is no rectangle to fit.
    if (!mTransform) return;
    if (useSafeArea()) {
        // A landscape screen gets here only through the notched list, since its ratio above 1
        // passes the tablet test.
        if (isLandscape()) {
            mTransform->setOffsetMin(sLandscapeSafeOffsetMin);
            mTransform->setOffsetMax(sLandscapeSafeOffsetMax);
        } else {
            mTransform->setOffsetMin(sPortraitSafeOffsetMin);
            mTransform->setOffsetMax(sPortraitSafeOffsetMax);
        }
    } else if (isTablet()) {
        mTransform->setAnchorMin(tabletAnchorsMin);
        mTransform->setAnchorMax(tabletAnchorsMax);
        mTransform->setOffsetMin(tabletOffsetMin);
        mTransform->setOffsetMax(tabletOffsetMax);
    }
}

void SmartCanvas::limitScreenResolution() {
    constexpr int limit = 1080;
    auto& screen = engine::Engine::current().device();
    if (screen.screenHeight <= limit) return;
    // Computed before the size is set, as width() and height() read the live screen: 2560 x 1440
    // becomes 1920 x 1080.
    const int w = engine::Mathf::roundToInt(width() / height() * static_cast<float>(limit));
    // The engine's screen size is the resolution it renders at; the engine has no full-screen
    // switch and no way to ask the window backend for a size, so the screen size alone changes.
    screen.setScreenSize(w, limit);
}

}  // namespace foundation
