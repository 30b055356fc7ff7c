#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "foundation/tween/Anims.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneManager;
}  // namespace engine

namespace app {

// The full-screen curtain in the pop-up layer: scenes change behind it, and it blocks every
// touch while control passes elsewhere (a score report, the tournament platform's screens).
// Hidden: alpha 0, not blocking, inactive. Covering: active, alpha 1, blocking; its local x
// is 0 when it covers and positive off screen to the right.
class TransitionView : public engine::Component {
public:
    // The curtain of the current scene; each curtain takes it when created.
    static inline engine::Ref<TransitionView> Instance;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Every image that takes the curtain color.
    std::vector<engine::Ref<engine::Image>> images;
    float animTime = 0.4f;
    foundation::Anims::Modes animModeIn = foundation::Anims::Modes::EaseOut;
    foundation::Anims::Modes animModeOut = foundation::Anims::Modes::EaseIn;
    // The blocker's slide in and its animated removal.
    float blockTime = 0.1f;

    // Loads `sceneName` through `scenes`: behind the curtain (opaque black unless `color` is
    // given) when animated and a curtain exists, at once otherwise. A name that `scenes` does
    // not know is logged once and changes nothing: the curtain never covers a screen that
    // would not change behind it.
    static void LoadScene(engine::SceneManager& scenes, bool animated, const std::string& sceneName,
                          std::optional<engine::Color> color = std::nullopt);
    // Covers the screen in `color`, then calls `onDone`. Without a curtain `onDone` runs at
    // once, with a warning: the callers' work (a score report, a platform launch) runs only
    // through it and must not be lost.
    static void ShowBlocker(engine::Color color, std::function<void()> onDone, bool animated = true);
    static void HideBlocker(bool animated = true);
    // Clears a curtain left from the previous scene: running slides stop (a scene load they
    // would have made never happens), it hides at once and draws above its siblings.
    static void PrepareForGame();

    // All four channels of every image in `images`.
    void setColor(engine::Color color);
    void _loadScene(engine::SceneManager& scenes, const std::string& sceneName, engine::Color color);
    void _showBlocker(engine::Color color, std::function<void()> onDone, bool animated = true);
    void _hideBlocker(bool animated = true);

protected:
    void onCreate() override;

private:
    void cover(engine::Color color);
    void hideNow();
    float screenWidth() const;
};

}  // namespace app
