#pragma once

#include "app/ui/DelegateRef.h"
#include "app/sound/IAudioPanelDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class KeyValueStore;
class Slider;
class TextLabel;
}  // namespace engine

namespace app {

class AudioModel;

// The settings panel of the home screen and the games: sound and music switches with their
// volume sliders, the haptic switch and the music track. It writes through the class-wide
// settings of AudioModel and redraws from them after every change, so two panels never
// disagree. Hidden: its own object inactive. The scene binds the controls to the operations.
class AudioPanel : public engine::Component {
public:
    DelegateRef<IAudioPanelDelegate> panelDelegate;
    engine::Ref<engine::Button> panelToggleBtn;
    engine::Ref<engine::SceneObject> panelWindow;
    // The scene's music holder, whose track choice the panel shows and steps.
    engine::Ref<AudioModel> musicAudioModel;
    engine::Ref<engine::Image> masterToggleOnImage;
    engine::Ref<engine::Image> masterToggleOffImage;
    engine::Ref<engine::Image> audioOnImage;
    engine::Ref<engine::Image> audioOffImage;
    engine::Ref<engine::Image> musicOnImage;
    engine::Ref<engine::Image> musicOffImage;
    engine::Ref<engine::Button> audioToggleBtn;
    engine::Ref<engine::Button> musicToggleBtn;
    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::Image> audioSliderFill;
    engine::Ref<engine::Image> audioSliderBG;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Image> musicSliderFill;
    engine::Ref<engine::Image> musicSliderBG;
    engine::Ref<engine::Button> trackToggleBtn;
    engine::Ref<engine::TextLabel> trackLabel;
    engine::Ref<engine::Button> hapticToggleBtn;
    engine::Ref<engine::SceneObject> hapticOn;
    engine::Ref<engine::SceneObject> hapticOff;
    engine::Ref<engine::TextLabel> hapticLabel;
    engine::Ref<engine::TextLabel> tm_hapticLabel;
    engine::Color colorSliderEnabled;
    engine::Color colorSliderDisabled;
    // Where the settings are stored; set by the scene.
    engine::KeyValueStore* store = nullptr;

    AudioPanel();

    void init(IAudioPanelDelegate* del, bool hidden);
    // A toggle: closes an open (or closing) panel, opens a hidden one.
    void show();
    void hide();
    void setVolumeAudio(float newVolume);
    // Raising the music from 0 resumes the active music.
    void setVolumeMusic(float newVolume);
    void toggleAudio();
    void toggleMusic();
    // One medium impact, felt only when haptics are now on.
    void toggleHaptic();
    void toggleMusicTrack();
    void updateFromModel(bool forceResumeMusic);

protected:
    void onFirstFrame() override;

private:
    engine::KeyValueStore& settings() const;
};

}  // namespace app
