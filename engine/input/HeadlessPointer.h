#pragma once

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"

namespace engine {

// Scripted fingers, mouse and keys for headless runs: it feeds Input as a backend would.
// The events take effect at the next frame's dispatch.
class HeadlessPointer {
public:
    explicit HeadlessPointer(Input& input) : input_(input) {}

    void touchDown(Vec2 position, int finger = 0);
    void touchMove(Vec2 position, int finger = 0);
    void touchUp(int finger = 0);
    void touchCancel(int finger = 0);
    void mouseDown(Vec2 position, int button = 0);
    void mouseMove(Vec2 position);
    void mouseUp(int button = 0);
    void backKey() { input_.feedKeyDown(Key::Back); }
    void type(std::string text) { input_.feedText(std::move(text)); }
    void key(Key k) { input_.feedKeyDown(k); }

private:
    Input& input_;
    std::map<int, Vec2> last_;
    Vec2 lastMouse_;
};

}  // namespace engine
