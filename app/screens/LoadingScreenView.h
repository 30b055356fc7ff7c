#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class TextLabel;
}  // namespace engine

namespace app {

// A loading overlay: a message and a spinning icon that stay up at least minShowTime once
// shown, so a quick load does not flash it.
class LoadingScreenView : public engine::Component {
public:
    enum class EntryStyle : int32_t { Fade = 0, Slide = 1, None = 2 };

    // The overlay of the current scene; each overlay takes it when created.
    static inline engine::Ref<LoadingScreenView> Instance;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Image> icon;
    float spinSpeed = 180.0f;  // degrees per second
    float entrySpeed = 0.25f;  // seconds
    float exitSpeed = 0.25f;   // seconds
    // Only an animated hide waits it out.
    float minShowTime = 0.5f;
    float timeActivated = 0.0f;  // scene time of the last show
    EntryStyle entryStyle = EntryStyle::None;
    EntryStyle exitStyle = EntryStyle::Slide;
    bool activated = false;

    // Nothing without an instance.
    static void Show(const std::string& text, bool animated);
    // Seconds until the overlay is gone; 0 without an instance or when it is not up.
    static float Hide(bool animated);

    // A second show while up changes nothing, not even the text.
    void showInstance(const std::string& text, bool animated);
    float hideInstance(bool animated);
    void updateIcon();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void setAlpha(float alpha);
    float sceneTime() const;
};

}  // namespace app
