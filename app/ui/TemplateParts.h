#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

// The pieces the shared screens' templates are made of, so that every pop-up keeps one look.
namespace app::layout {

inline constexpr engine::Vec2 referenceScreen{540.0f, 960.0f};

constexpr engine::Color rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

inline constexpr engine::Color buttonGreen{0.36f, 0.8f, 0.48f, 1.0f};

// Anchored at one point of the parent, centred on `position` from it.
engine::SceneObject& rect(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Covering the parent exactly, so a position of 0 covers the screen.
engine::SceneObject& stretched(engine::Scene& scene, engine::SceneObject* parent, std::string name);
engine::Image& image(engine::SceneObject& object, const char* picture, engine::Color color);
// Centred, and never a raycast target: text never takes a touch meant for what lies under it.
engine::TextLabel& label(engine::SceneObject& object, const std::string& text, float size,
                         engine::Color color);
// Long text gets smaller rather than spilling over its window's or button's edges.
void shrinkToFit(engine::TextLabel& text, float smallest);

// A window over a dimmed screen: the dim (on `root`, which also carries the canvas group)
// takes the touches meant for the scene below. The title sits at the window's top, the
// message under it.
struct ModalWindow {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* window = nullptr;
    engine::TextLabel* title = nullptr;
    engine::TextLabel* message = nullptr;
};
struct ModalText {
    std::string title;
    // Wraps at the window's width; "\n" breaks a line.
    std::string message;
    float messageHeight = 92.0f;
};
ModalWindow modalWindow(engine::Scene& scene, engine::SceneObject* parent, std::string name,
                        engine::Vec2 windowSize, const ModalText& text);

struct ButtonLook {
    std::string label;
    engine::Color color = buttonGreen;
};
// Side by side along the window's bottom, in this order from the left; each button's object
// is named after its label.
std::vector<engine::Button*> buttonRow(engine::Scene& scene, engine::SceneObject& window,
                                       engine::Vec2 windowSize, const std::vector<ButtonLook>& buttons);

}  // namespace app::layout
