/*
 * Checks a panel that is bound field by field instead of being built by a template, and that
 * redraws itself on its first frame without an init call. Its switches and sliders change the
 * shared AudioModel settings, which go to the store, and its images, fill object and colours are
 * redrawn from those settings. Tests write stored values, load them and then step one frame, in
 * that order, before they look at the controls.
 */
#include "app/sound/CommonSettingsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/app/sound/SoundTestSupport.h"

namespace {

using app::AudioModel;
using app::CommonSettingsPanel;

// The simpler panel with every control the scene can bind, its sliders wired the way a scene
// wires them.
class CommonSettingsPanelTest : public soundtest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // Lives until SetUp returns, so the store, the images and the sliders are all bound while
        // the batch is still open.
        engine::Scene::Batch batch(t.scene());
        auto& root = t.create("settings");
        panel = &root.addComponent<CommonSettingsPanel>();
        panel->store = &store();
        auto image = [&](const char* name) { return &t.create(name, &root).addComponent<engine::Image>(); };
        panel->audioToggleBtn = image("audioToggle");
        panel->audioOnImage = image("audioOn");
        panel->audioOffImage = image("audioOff");
        panel->musicToggleBtn = image("musicToggle");
        panel->musicOnImage = image("musicOn");
        panel->musicOffImage = image("musicOff");
        panel->hapticToggleBtn = image("hapticToggle");
        panel->hapticOn = image("hapticOn");
        panel->hapticOff = image("hapticOff");
        panel->hapticOnFill = &t.create("hapticFill", &root);
        audioSlider = &t.create("audioSlider", &root).addComponent<engine::Slider>();
        musicSlider = &t.create("musicSlider", &root).addComponent<engine::Slider>();
        // Runs on every change of value, including those the panel makes while redrawing, so a
        // redraw also ends in SetVolumeAudio. The lambda reads the panel field when it is called,
        // not when it is added.
        audioSlider->onValueChanged().add([this](float v) { panel->SetVolumeAudio(v); });
        musicSlider->onValueChanged().add([this](float v) { panel->SetVolumeMusic(v); });
        panel->audioSlider = audioSlider;
        panel->musicSlider = musicSlider;
    }

    CommonSettingsPanel* panel = nullptr;
    engine::Slider* audioSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
};

TEST_F(CommonSettingsPanelTest, ItRedrawsOnItsFirstFrameFromTheStoredSettings) {
    store().setInt("AudioVolume", 40);
    store().setInt("MusicEnabled", 0);
    store().setInt("Setting-haptic", 0);
    AudioModel::loadSettings(store());
    // This first frame triggers the redraw; until then the controls do not show the loaded
    // settings.
    t.step();
    // The stored 40 is a percentage and gives 0.4. No music volume was stored, so that slider
    // shows the default 0.6, and its key must still be missing after the redraw.
    EXPECT_FLOAT_EQ(audioSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.6f);
    EXPECT_TRUE(panel->musicOffImage->sceneObject().activeSelf());
    EXPECT_FALSE(panel->musicOnImage->sceneObject().activeSelf());
    EXPECT_TRUE(panel->hapticOff->sceneObject().activeSelf());
    EXPECT_FALSE(panel->hapticOnFill->activeSelf());
    EXPECT_EQ(panel->musicToggleBtn->color(), panel->toggleButtonColorOff);
    EXPECT_EQ(panel->audioToggleBtn->color(), panel->toggleButtonColorOn);
    EXPECT_EQ(panel->hapticToggleBtn->color(), panel->toggleButtonColorOff);
    EXPECT_FALSE(store().hasKey("MusicVolume")) << "the redraw writes nothing back";
}

TEST_F(CommonSettingsPanelTest, SwitchesStoreTheirSettingsAndTheColorsCanBeLeftToTheScene) {
    AudioModel::loadSettings(store());
    t.step();
    panel->toggleAudio();
    panel->toggleMusic();
    EXPECT_EQ(store().getInt("AudioEnabled", -1), 0);
    EXPECT_EQ(store().getInt("MusicEnabled", -1), 0);
    EXPECT_TRUE(panel->audioOffImage->sceneObject().activeSelf());
    EXPECT_EQ(panel->audioToggleBtn->color(), panel->toggleButtonColorOff);

    // With this off, a switch still stores its setting and swaps its on and off images, but leaves
    // the button's colour alone. The white set next is the scene's colour that has to survive.
    panel->applyToggleColors = false;
    panel->audioToggleBtn->setColor(engine::Color::white());
    panel->toggleAudio();
    EXPECT_EQ(panel->audioToggleBtn->color(), engine::Color::white());
    EXPECT_TRUE(panel->audioOnImage->sceneObject().activeSelf());
}

TEST_F(CommonSettingsPanelTest, OnlySwitchingHapticsOnGivesOneLightImpact) {
    AudioModel::loadSettings(store());
    t.step();
    phone->clearCalls();
    panel->ToggleHaptic();
    EXPECT_TRUE(phone->callTexts().empty());
    // The fill follows the haptic setting in both directions, separately from the vibration, which
    // comes only with switching on.
    EXPECT_FALSE(panel->hapticOnFill->activeSelf());
    panel->ToggleHaptic();
    // The light impact, where AudioPanel's switch gives the stronger "vibrateOneShot(40, 120)".
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{"vibrateOneShot(30, 60)"});
    EXPECT_TRUE(panel->hapticOnFill->activeSelf());
}

TEST_F(CommonSettingsPanelTest, RaisingTheMusicFromZeroDoesNotResumeIt) {
    store().setInt("MusicVolume", 0);
    AudioModel::loadSettings(store());
    auto& holder = t.create("holder").addComponent<app::AudioModel>();
    auto& music = source("music", 1.0f, 60.0f, true);
    // Made active at volume 0, so it is silent from the start. The panel is never given this
    // holder: raising the slider changes the setting to 0.7 and nothing restarts the track, unlike
    // in AudioPanel.
    holder.PlayMusic(&music, false, true);
    t.step();
    musicSlider->setValue(0.7f);
    EXPECT_FLOAT_EQ(AudioModel::musicVolume, 0.7f);
    EXPECT_FALSE(sounding(music));
}

}  // namespace
