#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class KeyValueStore;
class PictureRegistry;
class Scene;
class SceneObject;
class Slider;
}  // namespace engine

namespace app {

class AudioModel;
class AudioPanel;

struct AudioPanelParts {
    engine::Ref<AudioPanel> panel;
    engine::Ref<engine::Button> closeButton;
    // The dim around the window; a tap on it closes the panel.
    engine::Ref<engine::Button> dim;
    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::Slider> musicSlider;
};

// The settings window over a dim, for the 540 x 960 portrait reference screen (it fits the
// landscape one too): sound and music switches with their volume sliders, the haptic switch
// and the music track button, each bound to its panel operation. `musicHolder` is the scene's
// music holder (none: the track button only redraws). The panel's object is the caller's to
// open: bind a button to AudioPanel::show. Pictures are taken from `pictures`.
AudioPanelParts buildAudioPanel(engine::Scene& scene, engine::SceneObject* parent,
                                engine::PictureRegistry& pictures, engine::KeyValueStore& store,
                                AudioModel* musicHolder);

}  // namespace app
