#pragma once

#include <filesystem>
#include <memory>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/math/Color.h"

namespace engine {

class Engine;

// Runs the engine and draws it with SDL's software renderer into a picture in memory: no
// display, no video driver. For screenshots, render tests and benchmarks.
class SdlOffscreen {
public:
    static constexpr float frameTime = 1.0f / 60.0f;

    // Sets the engine's screen to the picture's size. Throws std::runtime_error when SDL
    // cannot make the surface or renderer.
    SdlOffscreen(Engine& engine, int width, int height);

    // Runs `frames` engine frames of a fixed frame time, then draws the last one.
    void step(int frames = 1);
    // Draws the scene as it stands.
    void render();
    Color32 pixel(int x, int y) const;  // x, y from the top-left; transparent black outside
    // Writes the last drawing as PNG; throws std::runtime_error on failure.
    void savePng(const std::filesystem::path& file) const;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SdlRenderer& renderer() { return *renderer_; }

private:
    Engine& engine_;
    SdlSurfacePtr surface_;
    SdlRendererPtr sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
