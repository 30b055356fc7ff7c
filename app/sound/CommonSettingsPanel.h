#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class KeyValueStore;
class Slider;
}  // namespace engine

namespace app {

// A simpler settings panel: the same switches and sliders as AudioPanel, no track button and
// no window of its own. The scene binds its controls; it redraws itself on its first frame.
class CommonSettingsPanel : public engine::Component {
public:
    bool applyToggleColors = true;
    engine::Color toggleButtonColorOn{0.0f, 112.0f / 255.0f, 186.0f / 255.0f, 1.0f};
    engine::Color toggleButtonColorOff{166.0f / 255.0f, 39.0f / 255.0f, 15.0f / 255.0f, 1.0f};
    engine::Ref<engine::Image> audioToggleBtn;
    engine::Ref<engine::Image> audioOnImage;
    engine::Ref<engine::Image> audioOffImage;
    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::Image> musicToggleBtn;
    engine::Ref<engine::Image> musicOnImage;
    engine::Ref<engine::Image> musicOffImage;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Image> hapticToggleBtn;
    engine::Ref<engine::Image> hapticOn;
    engine::Ref<engine::Image> hapticOff;
    engine::Ref<engine::SceneObject> hapticOnFill;
    // Where the settings are stored; set by the scene.
    engine::KeyValueStore* store = nullptr;

    void UpdateFromAudioModel();
    void toggleAudio();
    void toggleMusic();
    void SetVolumeAudio(float newVolume);
    // Unlike AudioPanel, raising the music from 0 does not resume it.
    void SetVolumeMusic(float newVolume);
    // One light impact when haptics are now on.
    void ToggleHaptic();

protected:
    void onFirstFrame() override { UpdateFromAudioModel(); }

private:
    engine::KeyValueStore& settings() const;
};

}  // namespace app
