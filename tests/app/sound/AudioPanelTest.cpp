/*
 * Drives a panel from buildAudioPanel against the settings AudioModel shares between panels, and
 * checks each control in three places: the model value, the stored key and what is drawn. A
 * typical test loads the settings from the store, calls init with an optional delegate, then calls
 * the panel's handlers or moves its sliders. Changes travel from a control through AudioModel to
 * the store, and redraws travel back from AudioModel to the controls. Those two paths meet at the
 * sliders, whose handlers also run during a redraw, so several tests check what was not written.
 */
#include "app/sound/AudioPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/AudioPanelTemplate.h"
#include "app/sound/HomeAudioModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "tests/app/sound/SoundTestSupport.h"

namespace {

using app::AudioModel;
using app::AudioPanel;
using foundation::Colors;

// Records what the panel tells its delegate.
class PanelWatcher : public engine::Component, public app::IAudioPanelDelegate {
public:
    // Kept in call order and with repeats, so closing twice shows up as two "hidden" entries
    // rather than one.
    std::vector<std::string> heard;
    void audioPanelShown() override { heard.push_back("shown"); }
    void audioPanelHidden() override { heard.push_back("hidden"); }
};

// The settings window of the scenes, over a home sound holder whose two tracks are the
// fixture's sources.
class AudioPanelTest : public soundtest::SoundFixture {
protected:
    // The holder has its tracks and track names before the panel is built over it. Settings are
    // not loaded here: a test that needs a particular stored value has to write it before it calls
    // loadSettings.
    void SetUp() override {
        SoundFixture::SetUp();
        auto& holderObject = t.create("sounds");
        holder = &holderObject.addComponent<app::HomeAudioModel>();
        holder->music = &source("music_1", 1.0f, 60.0f, true);
        holder->gameMusic = &source("music_3", 1.0f, 60.0f, true);
        holder->legacyMusicName = "Classic";
        holder->newMusicName = "Bright";
        parts = app::buildAudioPanel(t.scene(), nullptr, t.engine.pictures(), store(), holder);
        panel = parts.panel.get();
        watcher = &t.create("watcher").addComponent<PanelWatcher>();
    }

    // Reads the object's own flag, not whether its parents are active. That is why the icons can
    // be checked while the panel itself was initialised hidden.
    static bool shown(const engine::Ref<engine::Image>& image) { return image->sceneObject().activeSelf(); }
    static bool shown(const engine::Ref<engine::SceneObject>& object) { return object->activeSelf(); }
    // The tint is read from the Image on the button's own object, so a button checked this way
    // must carry one.
    static engine::Color colorOf(const engine::Ref<engine::Button>& button) {
        return button->getComponent<engine::Image>()->color();
    }

    app::HomeAudioModel* holder = nullptr;
    app::AudioPanelParts parts;
    AudioPanel* panel = nullptr;
    PanelWatcher* watcher = nullptr;
};

TEST_F(AudioPanelTest, EachSwitchStoresItsSettingAndEveryControlRedraws) {
    AudioModel::loadSettings(store());
    panel->init(watcher, true);
    const engine::Color on = Colors::green(1.0f);
    const engine::Color off = Colors::red(1.0f);

    panel->toggleAudio();
    // The fallback -1 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // "off" or "on".
    EXPECT_EQ(store().getInt("AudioEnabled", -1), 0);
    EXPECT_FALSE(shown(panel->audioOnImage));
    EXPECT_TRUE(shown(panel->audioOffImage));
    EXPECT_EQ(colorOf(panel->audioToggleBtn), off);
    EXPECT_EQ(panel->audioSliderFill->color(), off);
    // A slider's background takes the same colour as its fill, but with 0.25 where the fill has 1.
    EXPECT_EQ(panel->audioSliderBG->color(), Colors::red(0.25f));
    EXPECT_EQ(colorOf(panel->musicToggleBtn), on) << "music keeps its own state";

    panel->toggleMusic();
    EXPECT_EQ(store().getInt("MusicEnabled", -1), 0);
    EXPECT_FALSE(shown(panel->musicOnImage));
    EXPECT_TRUE(shown(panel->musicOffImage));
    EXPECT_EQ(panel->musicSliderFill->color(), off);
    EXPECT_EQ(panel->musicSliderBG->color(), Colors::red(0.25f));

    panel->toggleHaptic();
    EXPECT_EQ(store().getInt("Setting-haptic", -1), 0);
    EXPECT_FALSE(shown(panel->hapticOn));
    EXPECT_TRUE(shown(panel->hapticOff));
    EXPECT_EQ(panel->hapticLabel->text(), "Haptic feedback OFF");
    EXPECT_EQ(colorOf(panel->hapticToggleBtn), off);

    // Switching everything back proves that the handlers flip the current state; a handler that
    // merely switched off would pass the first half of the test.
    panel->toggleAudio();
    panel->toggleMusic();
    panel->toggleHaptic();
    EXPECT_EQ(store().getInt("AudioEnabled", -1), 1);
    EXPECT_EQ(store().getInt("MusicEnabled", -1), 1);
    EXPECT_EQ(store().getInt("Setting-haptic", -1), 1);
    EXPECT_TRUE(shown(panel->audioOnImage));
    EXPECT_TRUE(shown(panel->musicOnImage));
    EXPECT_EQ(panel->hapticLabel->text(), "Haptic feedback ON");
    EXPECT_EQ(panel->audioSliderBG->color(), Colors::green(0.25f));
}

TEST_F(AudioPanelTest, SlidersWriteTheVolumesAndARedrawWritesNothing) {
    AudioModel::loadSettings(store());
    panel->init(nullptr, true);
    // The redraw moved both sliders to the loaded volumes; their handlers wrote the same
    // values back, which the settings take as unchanged.
    EXPECT_FLOAT_EQ(parts.audioSlider->value(), 0.75f);
    EXPECT_FLOAT_EQ(parts.musicSlider->value(), 0.6f);
    // Comparing values could not reveal a needless write of the same number, but a key that is
    // still absent can. The 0.75 and 0.6 above are therefore what loading gives when no volume is
    // stored.
    EXPECT_FALSE(store().hasKey("AudioVolume"));
    EXPECT_FALSE(store().hasKey("MusicVolume"));

    // A player's drag reaches the settings through the slider's handler.
    parts.audioSlider->setValue(0.3f);
    parts.musicSlider->setValue(0.9f);
    EXPECT_FLOAT_EQ(AudioModel::audioVolume, 0.3f);
    EXPECT_FLOAT_EQ(AudioModel::musicVolume, 0.9f);
    // Volumes are floats from 0 to 1 in the model and whole percents in the store: 0.3 becomes 30
    // and 0.9 becomes 90.
    EXPECT_EQ(store().getInt("AudioVolume", -1), 30);
    EXPECT_EQ(store().getInt("MusicVolume", -1), 90);
}

TEST_F(AudioPanelTest, RaisingTheMusicFromZeroResumesItAndOtherMovesOnlyChangeTheVolume) {
    // The zero has to be stored before loadSettings, which copies it into the model. The track
    // then becomes the active one without sounding, which is the state the resume rule is about.
    store().setInt("MusicVolume", 0);
    AudioModel::loadSettings(store());
    panel->init(nullptr, true);
    holder->PlayMusic(holder->music, false, true);
    ASSERT_FALSE(sounding(*holder->music)) << "at volume 0 the music is active but silent";

    panel->setVolumeMusic(0.5f);
    EXPECT_TRUE(sounding(*holder->music)) << "resumed at once, without a fade";
    // No frame is stepped between the change and this check, so a fade would still be short of its
    // target. The source is compared with EffectiveVolume(0.5) because the setting is not handed
    // to it unconverted.
    EXPECT_NEAR(holder->music->volume(), AudioModel::EffectiveVolume(0.5f), 1e-6f);

    // Without this pause the music would already be sounding and the next check could not tell
    // whether a resume took place. The move from 0.5 to 0.8 starts above zero, so only the volume
    // changes.
    holder->PauseMusic(false);
    panel->setVolumeMusic(0.8f);
    EXPECT_FALSE(sounding(*holder->music)) << "between two positive volumes nothing resumes";
    EXPECT_FLOAT_EQ(AudioModel::musicVolume, 0.8f);
}

TEST_F(AudioPanelTest, TheHapticSwitchBuzzesOnlyWhenItSwitchesHapticsOn) {
    AudioModel::loadSettings(store());
    panel->init(nullptr, true);
    // Drops whatever was recorded during setup, so the lists below hold only what the two switches
    // caused.
    phone->clearCalls();
    panel->toggleHaptic();
    EXPECT_TRUE(phone->callTexts().empty()) << "switching off gives no vibration";
    panel->toggleHaptic();
    EXPECT_EQ(phone->callTexts(), std::vector<std::string>{"vibrateOneShot(40, 120)"}) << "one medium impact";
}

TEST_F(AudioPanelTest, TheMasterImagesShowWhetherAnythingSounds) {
    auto& onObject = t.create("masterOn");
    auto& offObject = t.create("masterOff");
    panel->masterToggleOnImage = &onObject.addComponent<engine::Image>();
    panel->masterToggleOffImage = &offObject.addComponent<engine::Image>();
    struct Case {
        bool sound, music, masterOn;
    };
    // The master state is the "or" of both switches: sound off with music on still shows the "on"
    // image, and only both off shows the other one.
    const Case cases[] = {
        {true, true, true}, {false, true, true}, {true, false, true}, {false, false, false}};
    for (const auto& c : cases) {
        AudioModel::audioEnabled = c.sound;
        AudioModel::musicEnabled = c.music;
        // The flags above are assigned directly instead of through the panel's switches, so the
        // redraw has to be requested here.
        panel->updateFromModel(false);
        EXPECT_EQ(onObject.activeSelf(), c.masterOn) << "sound " << c.sound << ", music " << c.music;
        EXPECT_EQ(offObject.activeSelf(), !c.masterOn) << "sound " << c.sound << ", music " << c.music;
    }
}

TEST_F(AudioPanelTest, TheTrackButtonStepsTheHoldersTrackAndWithoutOneOnlyRedraws) {
    AudioModel::loadSettings(store());
    panel->init(nullptr, true);
    EXPECT_EQ(panel->trackLabel->text(), "Music: Shuffle");
    // The index runs 0, 1, 2 and back to 0. Index 1 shows the holder's legacy name, 2 its new name
    // and 0 the shuffle text, so three presses end with 0 stored.
    const std::vector<std::string> cycle{"Music: Classic", "Music: Bright", "Music: Shuffle"};
    for (const auto& name : cycle) {
        panel->toggleMusicTrack();
        EXPECT_EQ(panel->trackLabel->text(), name);
    }
    EXPECT_EQ(store().getInt("MusicTrack", -1), 0);

    panel->musicAudioModel = nullptr;
    // A marker text the panel would not produce itself: if the redraw touched the label without a
    // holder, this would be lost. The stored track must also stay 0, where a step would have made
    // it 1.
    panel->trackLabel->setText("as the scene wrote it");
    panel->toggleMusicTrack();
    EXPECT_EQ(panel->trackLabel->text(), "as the scene wrote it");
    EXPECT_EQ(store().getInt("MusicTrack", -1), 0);
}

TEST_F(AudioPanelTest, ShowIsAToggleAndAClosingPanelClosesAgainOnShow) {
    AudioModel::loadSettings(store());
    panel->init(watcher, true);
    EXPECT_FALSE(panel->sceneObject().activeSelf()) << "init hidden";
    panel->hide();
    EXPECT_TRUE(watcher->heard.empty()) << "hiding a hidden panel tells nobody";

    panel->show();
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_EQ(watcher->heard, std::vector<std::string>{"shown"});
    t.step(30);
    EXPECT_FLOAT_EQ(panel->panelWindow->getComponent<engine::CanvasGroup>()->alpha(), 1.0f);

    panel->show();
    // Checked before any frame is stepped: the delegate hears "hidden" when the closing starts,
    // not when the fade ends.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"shown", "hidden"}));
    t.step(3);
    EXPECT_TRUE(panel->sceneObject().activeSelf()) << "active for the 0.2 s of its fade";
    // The fading panel is still active, and show decides by that, so it closes again instead of
    // reopening. A delegate must therefore cope with "hidden" arriving twice for one "shown".
    panel->show();
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"shown", "hidden", "hidden"})) << "a second close";
    t.step(20);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(AudioPanelTest, TwoPanelsShowTheSameSettings) {
    // The second panel has no holder, which its switches and sliders do not need in order to show
    // the shared settings.
    auto second = app::buildAudioPanel(t.scene(), nullptr, t.engine.pictures(), store(), nullptr);
    AudioModel::loadSettings(store());
    panel->init(nullptr, false);
    second.panel->init(nullptr, false);
    panel->toggleAudio();
    panel->setVolumeMusic(0.2f);
    t.step();
    // The second panel catches up when it is redrawn. That moves its slider to 0.2, whose handler
    // hands the same 0.2 back to the model, so the stored 20 stays.
    second.panel->updateFromModel(false);
    EXPECT_TRUE(shown(second.panel->audioOffImage));
    EXPECT_FLOAT_EQ(second.musicSlider->value(), 0.2f);
    EXPECT_EQ(store().getInt("MusicVolume", -1), 20) << "the second panel's redraw wrote nothing else";
}

}  // namespace
