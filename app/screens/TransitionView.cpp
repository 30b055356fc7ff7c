/*
 * Slides a full-screen curtain over the scene and off again, running follow-up work once a slide
 * ends. The static entry points find the current curtain through Instance and pass the request to
 * its underscore methods; without a curtain, loads and callbacks run at once and hiding does
 * nothing. Showing goes through cover, which activates and colors the curtain, and then brings its
 * local x to 0. Animated removal slides it to the right before hideNow switches it off.
 */
#include "app/screens/TransitionView.h"

#include <utility>

#include "engine/base/Device.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Colors.h"

namespace app {

using engine::Color;
using engine::Vec3;
using foundation::Anims;
using foundation::DeviceMonitor;

void TransitionView::LoadScene(engine::SceneManager& scenes, bool animated, const std::string& sceneName,
                               std::optional<Color> color) {
    TransitionView* view = Instance.get();
    if (!animated || !view) {
        scenes.load(sceneName);
        return;
    }
    DeviceMonitor::highFPS();
    view->_loadScene(scenes, sceneName, color.value_or(foundation::Colors::black(1.0f)));
}

void TransitionView::ShowBlocker(Color color, std::function<void()> onDone, bool animated) {
    if (TransitionView* view = Instance.get()) {
        view->_showBlocker(color, std::move(onDone), animated);
        return;
    }
    engine::Log::warning("TransitionView.ShowBlocker: no curtain in this scene; its completion runs at once");
    if (onDone) onDone();
}

void TransitionView::HideBlocker(bool animated) {
    if (TransitionView* view = Instance.get()) view->_hideBlocker(animated);
}

void TransitionView::PrepareForGame() {
    TransitionView* view = Instance.get();
    if (!view) return;
    // Stopped before hiding, so that no slide left running can move the curtain or fire its
    // completion afterwards.
    view->stopAllSequences();
    view->hideNow();
    view->sceneObject().setAsLastSibling();
}

void TransitionView::setColor(Color color) {
    // Images that no longer exist are skipped.
    for (const auto& image : images)
        if (auto* i = image.get()) i->setColor(color);
}

void TransitionView::_loadScene(engine::SceneManager& scenes, const std::string& sceneName, Color color) {
    if (!scenes.has(sceneName)) {
        scenes.load(sceneName);  // logs the unknown name and loads nothing
        return;
    }
    DeviceMonitor::highFPS();
    const auto* rect = sceneObject().rectTransform();
    // The start offset is the curtain's own width, with the device's screen width as the fallback
    // when it has no rect. A curtain 540 wide starts at x = 540 and moves to 0.
    const float distance = rect ? rect->rect().width : screenWidth();
    cover(color);
    // The scene loads only when the slide completes. The name is captured by copy because the
    // parameter may be gone by then; the manager is captured by reference and must outlive the
    // slide.
    startSequence(Anims::localMove(&transform(), {distance, 0.0f, 0.0f}, Vec3::zero(), animTime, 0.0f,
                                   animModeIn, [&scenes, sceneName] { scenes.load(sceneName); }));
}

void TransitionView::_showBlocker(Color color, std::function<void()> onDone, bool animated) {
    DeviceMonitor::highFPS();
    cover(color);
    if (animated) {
        startSequence(Anims::localMove(&transform(), {screenWidth(), 0.0f, 0.0f}, Vec3::zero(), blockTime,
                                       0.0f, Anims::Modes::EaseInOut, std::move(onDone)));
        return;
    }
    transform().setLocalPosition(Vec3::zero());
    if (onDone) onDone();
}

void TransitionView::_hideBlocker(bool animated) {
    if (!animated) {
        hideNow();
        return;
    }
    DeviceMonitor::highFPS();
    // Whatever color the blocker had, the curtain leaves in black.
    cover(foundation::Colors::black(1.0f));
    // The curtain stays active and keeps blocking touches during the slide; hideNow releases them
    // only at its end.
    startSequence(Anims::localMove(&transform(), Vec3::zero(), {screenWidth(), 0.0f, 0.0f}, blockTime, 0.0f,
                                   animModeOut, [this] { hideNow(); }));
}

// Needs canvasGroup to be assigned before the component wakes, as the curtain starts out hidden
// through it.
void TransitionView::onCreate() {
    Instance = this;
    hideNow();
}

// Makes the curtain opaque to touches and visible but leaves its position alone; each caller sets
// x itself or starts a slide.
void TransitionView::cover(Color color) {
    sceneObject().setActive(true);
    if (auto* group = canvasGroup.get()) {
        group->setAlpha(1.0f);
        group->setBlocksRaycasts(true);
    }
    setColor(color);
}

// Leaves x wherever the last slide put it, which is harmless because the next show sets its own
// position.
void TransitionView::hideNow() {
    if (auto* group = canvasGroup.get()) {
        group->setAlpha(0.0f);
        group->setBlocksRaycasts(false);
    }
    sceneObject().setActive(false);
}

float TransitionView::screenWidth() const { return static_cast<float>(scene().device().screenWidth); }

}  // namespace app
