#pragma once

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A headless engine with one overlay canvas whose units are screen pixels, and helpers that
// place rectangles by their centre in pixels (origin bottom-left).
class UiScene : public TestEngine {
public:
    explicit UiScene(int width = 540, int height = 960) {
        engine.device().setScreenSize(width, height);
        root = &scene().createRect("canvas");
        canvas = &root->addComponent<engine::Canvas>();
        canvas->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        canvas->updateForScreen();
    }

    engine::SceneObject& rect(std::string name, engine::Vec2 centre, engine::Vec2 size,
                              engine::SceneObject* parent = nullptr) {
        auto& o = scene().createRect(std::move(name), parent ? parent : root);
        auto* rt = o.rectTransform();
        rt->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(centre);
        if (parent) rt->setPosition({centre.x, centre.y, 0.0f});
        return o;
    }
    // A rectangle with an image, so it takes hits.
    engine::SceneObject& image(std::string name, engine::Vec2 centre, engine::Vec2 size,
                               engine::SceneObject* parent = nullptr) {
        auto& o = rect(std::move(name), centre, size, parent);
        o.addComponent<engine::Image>();
        return o;
    }

    void tap(engine::Vec2 at, int finger = 0) {
        pointer.touchDown(at, finger);
        step();
        pointer.touchUp(finger);
        step();
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void dragTouch(engine::Vec2 from, engine::Vec2 to, int steps = 4, int finger = 0) {
        pointer.touchDown(from, finger);
        step();
        for (int i = 1; i <= steps; ++i) {
            pointer.touchMove(from + (to - from) * (static_cast<float>(i) / steps), finger);
            step();
        }
        pointer.touchUp(finger);
        step();
    }

    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
