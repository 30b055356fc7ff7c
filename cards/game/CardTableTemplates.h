#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {
class SolitaireAudioModel;
class SummaryAudioModel;
class TimerAudioModel;
}  // namespace app

namespace cards {

class VisibleCards;

// What every card game's scene stands on: the world-space table under its camera, the sound
// holders and the card factory.
struct CardTableParts {
    engine::SceneObject* table = nullptr;
    app::SolitaireAudioModel* audio = nullptr;
    app::TimerAudioModel* timerSounds = nullptr;
    app::SummaryAudioModel* summarySounds = nullptr;
    VisibleCards* factory = nullptr;
};

// A table of `size` units centred on the world origin, framed by a perspective camera, covered
// with the felt and a soft light over its middle; the game's, the clock's and the summary's
// sounds; and the card factory with the shared templates, reading the stored card back.
CardTableParts buildCardTable(engine::Engine& engine, engine::Scene& scene, engine::Vec2 size,
                              engine::Color felt, engine::Color feltDark, engine::Color light);

// A light button of the bottom bar with an icon on its left and a bold label.
engine::Button& buildBarButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                               engine::Vec2 at, const char* icon, const std::string& text, engine::Color ink);

}  // namespace cards
