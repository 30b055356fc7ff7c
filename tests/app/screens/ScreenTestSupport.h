#pragma once

#include <string>

#include "app/screens/ScreenTemplates.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace screentest {

// A scene the way the games lay one out: their own canvas with a full-screen button that
// counts its presses, and the pop-up layer above it.
struct SceneUnderPopups {
    engine::SceneObject* popupLayer = nullptr;
    engine::Button* button = nullptr;
};

inline SceneUnderPopups buildSceneUnderPopups(engine::Scene& scene, int& presses) {
    engine::Scene::Batch batch(scene);
    auto& canvasObject = scene.createRect("sceneCanvas");
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.setReferenceResolution({540.0f, 960.0f});
    auto& buttonObject = scene.createRect("sceneButton", &canvasObject);
    buttonObject.rectTransform()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    buttonObject.rectTransform()->setSizeDelta({0.0f, 0.0f});
    buttonObject.addComponent<engine::Image>();
    auto& button = buttonObject.addComponent<engine::Button>();
    button.onClick().add([&presses] { ++presses; });
    return {&app::buildPopupLayer(scene), &button};
}

// The screen point at the middle of an object's rectangle on an overlay canvas, whose world
// units are screen pixels.
inline engine::Vec2 centreOf(const engine::SceneObject& object) {
    auto corners = object.rectTransform()->worldCorners();
    return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

// A press and release at a screen point, through the event system.
inline void tap(testing_support::TestEngine& t, engine::Vec2 at) {
    t.pointer.touchDown(at);
    t.step();
    t.pointer.touchUp();
    t.step();
}

}  // namespace screentest
