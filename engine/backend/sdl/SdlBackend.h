#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

class Engine;

// Thrown when there is no display to open a window on.
class SdlNoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's window: an SDL2 window in the product's orientation, resizable, its size kept
// in the store; mouse, touch and keys fed to the engine's Input; minimise and focus loss as
// app pause; frames paced to the clock's target frame rate.
class SdlBackend {
public:
    struct Options {
        std::string title = "Card Games";
        bool landscape = false;
    };
    static constexpr int portraitWidth = 540;
    static constexpr int portraitHeight = 960;
    static constexpr const char* widthKey = "Window-width";
    static constexpr const char* heightKey = "Window-height";

    // Throws SdlNoDisplay without a display, std::runtime_error for other SDL failures.
    SdlBackend(Engine& engine, Options options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Frames until the engine is asked to quit or `stop` answers true (checked between frames).
    void run(const std::function<bool()>& stop = {});
    // Handles waiting events, then runs and draws one frame unless the app is paused.
    void step();

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_.get(); }

private:
    void handle(const SDL_Event& event);
    void updateScreenSize();
    Vec2 toScreen(float windowX, float windowY) const;
    int fingerIdFor(SDL_FingerID id, bool create);
    void pace();

    Engine& engine_;
    SdlWindowPtr window_;
    SdlRendererPtr sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::map<SDL_FingerID, int> fingers_;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
    int vsync_ = -2;  // unknown until the first frame sets it
    uint64_t lastFrame_ = 0;
    uint64_t nextDeadline_ = 0;
};

}  // namespace engine
