/*
 * Applies switch and slider changes to the app-wide sound and haptic settings, then redraws the
 * controls from them. Each change goes through AudioModel with the store from settings(), and
 * UpdateFromAudioModel reads the result back, so the panel keeps no copy of its own. Controls that
 * are not set are skipped, but changing a setting requires a store.
 */
#include "app/sound/CommonSettingsPanel.h"

#include <stdexcept>

#include "app/sound/AudioModel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace app {

namespace {

void showIf(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* i = image.get()) i->sceneObject().setActive(shown);
}

}  // namespace

// Called as an argument of the AudioModel calls, so a null store throws before the setting
// changes.
engine::KeyValueStore& CommonSettingsPanel::settings() const {
    if (!store) throw std::logic_error("CommonSettingsPanel: the scene gave it no store for the settings");
    return *store;
}

void CommonSettingsPanel::UpdateFromAudioModel() {
    const bool haptic = AudioModel::hapticEnabled();
    showIf(hapticOn, haptic);
    showIf(hapticOff, !haptic);
    if (auto* fill = hapticOnFill.get()) fill->setActive(haptic);

    if (audioSlider) audioSlider->setValue(AudioModel::audioVolume);
    if (musicSlider) musicSlider->setValue(AudioModel::musicVolume);

    const bool sound = AudioModel::audioEnabled;
    showIf(audioOnImage, sound);
    showIf(audioOffImage, !sound);
    const bool music = AudioModel::musicEnabled;
    showIf(musicOnImage, music);
    showIf(musicOffImage, !music);

    // The flag governs only the tints below; the on and off images and the sliders have already
    // been updated.
    if (!applyToggleColors) return;
    auto color = [this](const engine::Ref<engine::Image>& image, bool on) {
        if (auto* i = image.get()) i->setColor(on ? toggleButtonColorOn : toggleButtonColorOff);
    };
    color(audioToggleBtn, sound);
    color(musicToggleBtn, music);
    color(hapticToggleBtn, haptic);
}

void CommonSettingsPanel::toggleAudio() {
    AudioModel::enableAudio(settings(), !AudioModel::audioEnabled);
    UpdateFromAudioModel();
}

void CommonSettingsPanel::toggleMusic() {
    AudioModel::enableMusic(settings(), !AudioModel::musicEnabled);
    UpdateFromAudioModel();
}

void CommonSettingsPanel::SetVolumeAudio(float newVolume) {
    AudioModel::setVolumeAudio(settings(), newVolume);
    UpdateFromAudioModel();
}

void CommonSettingsPanel::SetVolumeMusic(float newVolume) {
    AudioModel::setVolumeMusic(settings(), newVolume);
    UpdateFromAudioModel();
}

void CommonSettingsPanel::ToggleHaptic() {
    AudioModel::enableHaptic(settings(), !AudioModel::hapticEnabled());
    UpdateFromAudioModel();
    // Asked again after the change, so switching haptics off gives no pulse.
    if (AudioModel::hapticEnabled()) AudioModel::TriggerImpact(AudioModel::Impact::Light, 0.0f);
}

}  // namespace app
