#pragma once

namespace engine {

class Scene;

// Draws a whole scene to some target (a window, an offscreen picture). The backend calls it
// after each engine frame; drawing never changes the scene.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene) = 0;
};

}  // namespace engine
