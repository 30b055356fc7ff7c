/*
 * User changes go out through the class-wide settings of AudioModel and come back through
 * updateFromModel, which redraws the controls from those settings and not from the value a control
 * reported. The handlers therefore write first and redraw second. Opening and closing switch the
 * panel's own object, while the fade runs on panelWindow. The scene must set the store before a
 * setting is changed, or settings() throws.
 */
#include "app/sound/AudioPanel.h"

#include <stdexcept>

#include "app/sound/AudioModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"

namespace app {

using foundation::Anims;

namespace {

// An image that is none is skipped, so a panel may lack controls. The image's whole object is
// switched, children included.
void showIf(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* i = image.get()) i->sceneObject().setActive(shown);
}

void showIf(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (auto* o = object.get()) o->setActive(shown);
}

void tint(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (auto* i = image.get()) i->setColor(color);
}

// A switch's state color goes to the image on its own object.
void tint(const engine::Ref<engine::Button>& button, engine::Color color) {
    // A button that is none, or has no Image on its own object, keeps its look.
    if (!button) return;
    if (auto* i = button->getComponent<engine::Image>()) i->setColor(color);
}

engine::Color withAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

AudioPanel::AudioPanel()
    : colorSliderEnabled(foundation::Colors::green(1.0f)),
      colorSliderDisabled(foundation::Colors::red(1.0f)) {}

// It throws while the caller's arguments are being evaluated, so without a store no setting has
// changed yet.
engine::KeyValueStore& AudioPanel::settings() const {
    if (!store) throw std::logic_error("AudioPanel: the scene gave it no store for the settings");
    return *store;
}

// The stored track choice is loaded before the redraw, so that the track label is drawn from it.
// Starting hidden skips both the fade and the delegate's audioPanelHidden.
void AudioPanel::init(IAudioPanelDelegate* del, bool hidden) {
    panelDelegate = del;
    if (auto* music = musicAudioModel.get()) music->initMusicTrack(settings());
    updateFromModel(false);
    if (hidden) sceneObject().setActive(false);
}

void AudioPanel::onFirstFrame() { updateFromModel(false); }

// The object stays active until a fade-out ends, so a call during the fade goes to hide() as well
// and does not reopen the panel.
void AudioPanel::show() {
    if (sceneObject().activeSelf()) {
        hide();
        return;
    }
    sceneObject().setActive(true);
    if (panelWindow) startSequence(Anims::fadeIn(panelWindow.get(), 0.3f, 0.0f, Anims::Modes::EaseInOut));
    if (panelDelegate) panelDelegate->audioPanelShown();
}

void AudioPanel::hide() {
    if (!sceneObject().activeSelf()) return;
    if (panelDelegate) panelDelegate->audioPanelHidden();
    // The fade may outlast the panel; the Ref then reads as none and the callback does nothing.
    engine::Ref<AudioPanel> self(this);
    auto close = [self] {
        if (self) self->sceneObject().setActive(false);
    };
    if (panelWindow)
        startSequence(Anims::fadeOut(panelWindow.get(), 0.2f, 0.0f, Anims::Modes::EaseInOut, close));
    else
        close();
}

void AudioPanel::setVolumeAudio(float newVolume) {
    AudioModel::setVolumeAudio(settings(), newVolume);
    updateFromModel(false);
}

void AudioPanel::setVolumeMusic(float newVolume) {
    // Read before the write replaces it. Going from 0 to 0.4 asks for a resume; going from 0.4 to
    // 0.6 does not, as the music was already audible.
    const float oldVolume = AudioModel::musicVolume;
    AudioModel::setVolumeMusic(settings(), newVolume);
    updateFromModel(newVolume > 0.0f && oldVolume == 0.0f);
}

void AudioPanel::toggleAudio() {
    AudioModel::enableAudio(settings(), !AudioModel::audioEnabled);
    updateFromModel(false);
}

void AudioPanel::toggleMusic() {
    AudioModel::enableMusic(settings(), !AudioModel::musicEnabled);
    updateFromModel(false);
}

void AudioPanel::toggleHaptic() {
    AudioModel::enableHaptic(settings(), !AudioModel::hapticEnabled());
    updateFromModel(false);
    // This follows enableHaptic because the impact is judged by the setting as it stands at the
    // call.
    AudioModel::TriggerImpact(AudioModel::Impact::Medium, 0.0f);
}

void AudioPanel::toggleMusicTrack() {
    if (auto* music = musicAudioModel.get()) music->toggleMusicTrack(settings());
    updateFromModel(false);
}

void AudioPanel::updateFromModel(bool forceResumeMusic) {
    const engine::Color on = colorSliderEnabled;
    const engine::Color off = colorSliderDisabled;

    if (trackLabel && musicAudioModel) trackLabel->setText(musicAudioModel->getTrackName());

    const bool haptic = AudioModel::hapticEnabled();
    tint(hapticToggleBtn, haptic ? on : off);
    // hapticOn stands for the whole haptic display: without it the text is not updated either. Of
    // the two labels, tm_hapticLabel wins and the other is left alone.
    if (hapticOn) {
        showIf(hapticOn, haptic);
        showIf(hapticOff, !haptic);
        const char* text = haptic ? "Haptic feedback ON" : "Haptic feedback OFF";
        if (tm_hapticLabel)
            tm_hapticLabel->setText(text);
        else if (hapticLabel)
            hapticLabel->setText(text);
    }

    // A slider moved here writes the same value back through its handler, which the settings
    // ignore as unchanged.
    if (audioSlider) audioSlider->setValue(AudioModel::audioVolume);
    if (musicSlider) musicSlider->setValue(AudioModel::musicVolume);

    const bool sound = AudioModel::audioEnabled;
    showIf(audioOnImage, sound);
    showIf(audioOffImage, !sound);
    tint(audioSliderFill, sound ? on : off);
    tint(audioToggleBtn, sound ? on : off);
    // The background takes the state color at a quarter of full opacity, so the fill stands out on
    // it.
    tint(audioSliderBG, withAlpha(sound ? on : off, 0.25f));

    const bool music = AudioModel::musicEnabled;
    showIf(musicOnImage, music);
    showIf(musicOffImage, !music);
    tint(musicToggleBtn, music ? on : off);
    tint(musicSliderFill, music ? on : off);
    tint(musicSliderBG, withAlpha(music ? on : off, 0.25f));
    // With the music switch off, raising the volume from 0 stays silent.
    if (music && forceResumeMusic && musicAudioModel) musicAudioModel->ResumeMusic(false);

    // One of the two being on is enough: sound off with music on still shows the master as on.
    showIf(masterToggleOnImage, sound || music);
    showIf(masterToggleOffImage, !sound && !music);
}

}  // namespace app
