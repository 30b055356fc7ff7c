#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Camera;
class RectTransform;

// The root of a tree of UI graphics.
//
// ScreenSpaceOverlay: drawn over everything, flat on the screen. The canvas places its own
// rectangle so that world units are screen pixels (origin bottom-left, z ignored when
// drawing): it is screen / scaleFactor canvas units big and scaled by scaleFactor.
// WorldSpace: its rectangle stays where the scene put it and is drawn through the camera
// (worldCamera, or Camera::main() when unset) like any world object.
//
// With ScaleWithScreenSize the whole reference rectangle (the design) fits the screen at the
// largest scale that fits: a screen of another shape gets more canvas than the reference on
// one side (pillarbox or letterbox), never less, so nothing designed is cut off. A match
// between width and height (matchWidthOrHeight, kept for the scenes that set it) would lie
// between the two ratios and cut one side off, so the fit holds whatever it says.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { changeDrawn(renderMode_, mode); }
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { changeDrawn(scaleMode_, mode); }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 size) { changeDrawn(referenceResolution_, size); }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    // The factor used with ConstantPixelSize.
    void setConstantScaleFactor(float factor) { changeDrawn(constantScale_, factor); }
    // Canvases with a higher order draw (and take hits) over those with a lower one, within
    // the same render mode.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { changeDrawn(sortingOrder_, order); }
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);

    // Canvas units to pixels for an overlay canvas now; 1 for a world-space one.
    float scaleFactor() const;
    // False for a canvas nested in another: it then draws as part of that one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Places an overlay canvas for the current screen. Runs on creation and every late
    // frame; the event system runs it before building its hit list.
    void updateForScreen();

    // A world point of this canvas's tree to pixels; nothing when it is behind the camera.
    std::optional<Vec2> worldToScreen(Vec3 world) const;
    // The point of `rect`'s plane under the screen point, in rect's local space.
    std::optional<Vec2> screenToLocal(const RectTransform& rect, Vec2 screenPoint) const;

protected:
    void onCreate() override { updateForScreen(); }
    void onEnable() override { updateForScreen(); }
    void onLateFrame() override { updateForScreen(); }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    int sortingOrder_ = 0;
    Ref<Camera> camera_;
};

}  // namespace engine
