/*
 * The settings panel is built here as a tree of scene objects, with no layout asset: a root
 * carrying AudioPanel, a fading layer, and a window with one row per setting. The helpers make the
 * pieces of a row and return pointers to them; buildAudioPanel then stores these in the panel's
 * fields and binds clicks and slider moves to its operations. The state-dependent controls are
 * made white and show no state until AudioPanel::updateFromModel tints them and picks their icons.
 * The master switch images stay none, which that method accepts.
 */
#include "app/sound/AudioPanelTemplate.h"

#include <string>

#include "app/ui/TemplateParts.h"
#include "app/sound/AudioModel.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/SettingsArt.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace app {

using namespace layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The rows are placed at fixed offsets down to y -440, so a change of height means moving them
// too.
constexpr Vec2 windowSize{460.0f, 520.0f};
constexpr Color ink = rgb(0x1F2A37);
constexpr Color quietInk = rgb(0x4B5563);
// The x of the left column, measured from the window's middle and shared by the round switches and
// the haptic icon.
constexpr float rowLeft = -160.0f;

// The sprite comes from the registry passed in, so the name must be registered there first. The
// returned component lets a caller chain further settings, such as turning off its raycast.
engine::Image& picture(SceneObject& object, engine::PictureRegistry& pictures, const char* name,
                       Color color) {
    auto& img = object.addComponent<engine::Image>();
    img.setSprite(pictures.sprite(name));
    img.setColor(color);
    return img;
}

// The text also names the object, so "Sound" gives "SoundTitle". y is the row's own y and the
// title goes 30 above it: row -140 puts it at -110, over the slider at -152.
engine::TextLabel& rowTitle(engine::Scene& scene, SceneObject& window, const std::string& text, float y) {
    auto& title =
        label(rect(scene, &window, text + "Title", {0.5f, 1.0f}, {40.0f, y + 30.0f}, {260.0f, 28.0f}), text,
              20.0f, quietInk);
    title.setAlignment(engine::Alignment::MiddleLeft);
    title.setFontStyle(engine::FontStyle::Bold);
    return title;
}

// A round switch tinted by its state, with one icon for on and one for off.
struct RoundSwitch {
    // Plain pointers to components that live on scene objects; the struct owns none of them and
    // serves to carry them to the panel's fields.
    engine::Button* button = nullptr;
    engine::Image* onIcon = nullptr;
    engine::Image* offIcon = nullptr;
};

// Both icons are made at the same spot and both are active at first; the panel's redraw leaves one
// of them showing.
RoundSwitch roundSwitch(engine::Scene& scene, SceneObject& window, engine::PictureRegistry& pictures,
                        const std::string& name, float y, const char* onPicture, const char* offPicture) {
    auto& object = rect(scene, &window, name, {0.5f, 1.0f}, {rowLeft, y}, {72.0f, 72.0f});
    // This picture must sit on the button's own object, because the panel looks for the Image
    // there when it tints the switch.
    picture(object, pictures, "ui/dot", Color::white());
    RoundSwitch made;
    made.button = &object.addComponent<engine::Button>();
    made.onIcon = &picture(rect(scene, &object, "on", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), pictures,
                           onPicture, Color::white());
    made.offIcon = &picture(rect(scene, &object, "off", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), pictures,
                            offPicture, Color::white());
    // The icons cover the middle of the button; without this they could take the tap meant for it.
    made.onIcon->setRaycastTarget(false);
    made.offIcon->setRaycastTarget(false);
    return made;
}

struct VolumeSlider {
    engine::Slider* slider = nullptr;
    engine::Image* background = nullptr;
    engine::Image* fill = nullptr;
};

VolumeSlider volumeSlider(engine::Scene& scene, SceneObject& window, engine::PictureRegistry& pictures,
                          const std::string& name, float y) {
    // Set 12 below the row's y to leave room for the title above.
    auto& object = rect(scene, &window, name, {0.5f, 1.0f}, {60.0f, y - 12.0f}, {260.0f, 22.0f});
    VolumeSlider made;
    made.background = &picture(object, pictures, settingsart::pill, Color::white());
    // The fill is kept as an object as well as an Image: the slider sizes the object's rect, and
    // the panel colors the image.
    auto& fill = stretched(scene, &object, "fill");
    made.fill = &picture(fill, pictures, settingsart::pill, Color::white());
    made.fill->setRaycastTarget(false);
    // A white knob in a grey ring, so it shows on the white window.
    auto& handle = rect(scene, &object, "handle", {0.0f, 0.5f}, {0.0f, 0.0f}, {38.0f, 38.0f});
    picture(handle, pictures, "ui/dot", rgb(0x9CA3AF)).setRaycastTarget(false);
    auto& knob = stretched(scene, &handle, "knob");
    // On a stretched rect a negative size delta shrinks it against its parent: 6 less in each
    // direction leaves a rim of 3 on each side, which is the visible ring.
    knob.rectTransform()->setSizeDelta({-6.0f, -6.0f});
    picture(knob, pictures, "ui/dot", Color::white()).setRaycastTarget(false);
    made.slider = &object.addComponent<engine::Slider>();
    made.slider->setFillRect(&fill);
    made.slider->setHandleRect(&handle);
    // Set after the slider has taken the handle. With anchors spanning the slider's height, 16
    // adds to the track's 22 and gives 38, equal to the width, so the knob is round.
    handle.rectTransform()->setSizeDelta({38.0f, 16.0f});
    return made;
}

}  // namespace

// The store is kept by pointer and must outlive the panel. musicHolder may be null: the track
// button then changes no track. The returned parts point at components of the tree. init is not
// called here, so the delegate and the stored track choice are still to be set up by the caller.
AudioPanelParts buildAudioPanel(engine::Scene& scene, SceneObject* parent, engine::PictureRegistry& pictures,
                                engine::KeyValueStore& store, AudioModel* musicHolder) {
    // Held until the function returns, so the whole tree is made within one batch.
    engine::Scene::Batch batch(scene);
    // The settingsart names are looked up in this registry further down, so their pictures have to
    // be added first.
    settingsart::addTo(pictures);
    AudioPanelParts parts;

    auto& root = stretched(scene, parent, "AudioPanel");
    auto& panel = root.addComponent<AudioPanel>();
    panel.store = &store;
    panel.musicAudioModel = musicHolder;
    parts.panel = &panel;

    // A layer of its own between root and window: the dimming and the window are both its
    // children, so one fade of its CanvasGroup covers them together, while hide() switches off the
    // root above it.
    auto& fading = stretched(scene, &root, "PanelWindow");
    fading.addComponent<engine::CanvasGroup>();
    panel.panelWindow = &fading;

    auto& dim = stretched(scene, &fading, "Dim");
    image(dim, "ui/white", rgb(0x05080C, 0.6f));
    parts.dim = &dim.addComponent<engine::Button>();
    // The handlers here capture the component that the reference names, not a local of this
    // function, so they stay valid after the return for as long as the panel lives.
    parts.dim->onClick().add([&panel] { panel.hide(); });

    auto& window = rect(scene, &fading, "Window", {0.5f, 0.5f}, {0.0f, 10.0f}, windowSize);
    image(window, "ui/panel", Color::white());
    auto& title = label(rect(scene, &window, "Title", {0.5f, 1.0f}, {0.0f, -52.0f}, {300.0f, 48.0f}),
                        "Settings", 34.0f, ink);
    title.setFontStyle(engine::FontStyle::Bold);

    auto& close = rect(scene, &window, "Close", {1.0f, 1.0f}, {-46.0f, -48.0f}, {56.0f, 56.0f});
    image(close, "ui/dot", rgb(0xE5E7EB));
    parts.closeButton = &close.addComponent<engine::Button>();
    parts.closeButton->onClick().add([&panel] { panel.hide(); });
    auto& cross =
        image(rect(scene, &close, "icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), "icon/close", ink);
    cross.setRaycastTarget(false);

    // Offsets from the window's top edge, 100 apart. The pieces of a row derive their y from
    // these, so moving a row takes one change.
    constexpr float soundRow = -140.0f;
    constexpr float musicRow = -240.0f;
    constexpr float hapticRow = -340.0f;
    constexpr float trackRow = -440.0f;

    rowTitle(scene, window, "Sound", soundRow);
    auto sound =
        roundSwitch(scene, window, pictures, "SoundSwitch", soundRow, "icon/sound_on", "icon/sound_off");
    auto soundVolume = volumeSlider(scene, window, pictures, "SoundVolume", soundRow);
    panel.audioToggleBtn = sound.button;
    panel.audioOnImage = sound.onIcon;
    panel.audioOffImage = sound.offIcon;
    panel.audioSlider = soundVolume.slider;
    panel.audioSliderBG = soundVolume.background;
    panel.audioSliderFill = soundVolume.fill;
    sound.button->onClick().add([&panel] { panel.toggleAudio(); });
    // The slider gets no value here; the panel's redraw sets it from the stored volume.
    soundVolume.slider->onValueChanged().add([&panel](float v) { panel.setVolumeAudio(v); });
    parts.audioSlider = soundVolume.slider;

    rowTitle(scene, window, "Music", musicRow);
    auto music = roundSwitch(scene, window, pictures, "MusicSwitch", musicRow, settingsart::musicOn,
                             settingsart::musicOff);
    auto musicVolume = volumeSlider(scene, window, pictures, "MusicVolume", musicRow);
    panel.musicToggleBtn = music.button;
    panel.musicOnImage = music.onIcon;
    panel.musicOffImage = music.offIcon;
    panel.musicSlider = musicVolume.slider;
    panel.musicSliderBG = musicVolume.background;
    panel.musicSliderFill = musicVolume.fill;
    music.button->onClick().add([&panel] { panel.toggleMusic(); });
    musicVolume.slider->onValueChanged().add([&panel](float v) { panel.setVolumeMusic(v); });
    parts.musicSlider = musicVolume.slider;

    // The haptic row: its icon, the state text, and a switch whose knob sits right when on.
    auto& hapticIcon = rect(scene, &window, "HapticIcon", {0.5f, 1.0f}, {rowLeft, hapticRow}, {72.0f, 72.0f});
    picture(hapticIcon, pictures, "ui/dot", rgb(0xE5E7EB)).setRaycastTarget(false);
    picture(rect(scene, &hapticIcon, "icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), pictures,
            settingsart::haptic, ink)
        .setRaycastTarget(false);
    // Made empty because the panel's redraw writes the ON or OFF text. tm_hapticLabel stays none,
    // so this label is the one that receives it.
    auto& hapticText =
        label(rect(scene, &window, "HapticLabel", {0.5f, 1.0f}, {0.0f, hapticRow}, {196.0f, 40.0f}), "",
              20.0f, ink);
    hapticText.setAlignment(engine::Alignment::MiddleLeft);
    shrinkToFit(hapticText, 14.0f);
    panel.hapticLabel = &hapticText;
    auto& hapticSwitch =
        rect(scene, &window, "HapticSwitch", {0.5f, 1.0f}, {168.0f, hapticRow}, {84.0f, 44.0f});
    picture(hapticSwitch, pictures, settingsart::pill, Color::white());
    panel.hapticToggleBtn = &hapticSwitch.addComponent<engine::Button>();
    panel.hapticToggleBtn->onClick().add([&panel] { panel.toggleHaptic(); });
    // Two knobs, one shown at a time, stand in for one that moves. With centers 20 either side of
    // the middle and a width of 36, a knob reaches 38 of the switch's half width of 42, leaving a
    // margin of 4.
    auto& knobOn = rect(scene, &hapticSwitch, "on", {0.5f, 0.5f}, {20.0f, 0.0f}, {36.0f, 36.0f});
    picture(knobOn, pictures, "ui/dot", Color::white()).setRaycastTarget(false);
    auto& knobOff = rect(scene, &hapticSwitch, "off", {0.5f, 0.5f}, {-20.0f, 0.0f}, {36.0f, 36.0f});
    picture(knobOff, pictures, "ui/dot", Color::white()).setRaycastTarget(false);
    panel.hapticOn = &knobOn;
    panel.hapticOff = &knobOff;

    auto& track = rect(scene, &window, "MusicTrack", {0.5f, 1.0f}, {0.0f, trackRow}, {360.0f, 70.0f});
    image(track, "ui/button", rgb(0xDDE6F0));
    panel.trackToggleBtn = &track.addComponent<engine::Button>();
    panel.trackToggleBtn->onClick().add([&panel] { panel.toggleMusicTrack(); });
    // Without a music holder the redraw skips this label, so "Music" stays as its text.
    auto& trackText = label(rect(scene, &track, "text", {0.5f, 0.5f}, {0.0f, 2.0f}, {330.0f, 44.0f}),
                            musicHolder ? musicHolder->getTrackName() : "Music", 22.0f, ink);
    trackText.setFontStyle(engine::FontStyle::Bold);
    shrinkToFit(trackText, 14.0f);
    panel.trackLabel = &trackText;
    return parts;
}

}  // namespace app
