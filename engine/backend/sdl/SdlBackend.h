#pragma once

#include <SDL.h>

#include <chrono>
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
// app pause; frames paced to the clock's target frame rate, sleeping between them.
//
// A frame is drawn and presented only when it would look different from the last one shown
// (or the window lost its picture: exposed, restored, resized); the game's frames run at the
// target rate all the same. The frame is not even built while the scene notes no drawn change
// (DrawnChanges) and no picture is replaced: a settled table costs only its game frames, and
// the first frame of a change shows at once. Without a GPU (no GPU device, or SDL's renderer
// turns out to be a software GL such as llvmpipe), frames are drawn by our own software filler,
// as offscreen, into a frame that keeps the last picture: only the pixels whose drawing
// changed are drawn again and copied into the window's own pixels, and only they are sent to
// the display. A real GPU draws whole frames through SDL's renderer. The log says which.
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
    // Our software filler draws the frames (no GPU behind SDL's renderer).
    bool drawsInSoftware() const { return software_; }
    // Frames drawn and presented so far.
    int64_t presentedFrames() const { return presented_; }

private:
    void handle(const SDL_Event& event);
    // Draws and presents the scene as it stands when it changed or `force`; true when it did.
    bool present(bool force);
    // The software frame at the window's size in pixels; true when it was (re)made. Throws
    // std::runtime_error when the window's pixels or the frame cannot be had.
    bool fitSoftwareFrame();
    void updateScreenSize();
    Vec2 toScreen(float windowX, float windowY) const;
    int fingerIdFor(SDL_FingerID id, bool create);
    void pace();

    Engine& engine_;
    SdlWindowPtr window_;
    SdlRendererPtr sdlRenderer_;
    // Without a GPU: our filler draws into frame_ through frameRenderer_, and frame_ is copied
    // into the window's pixels, screen_ (SDL's).
    bool software_ = false;
    SdlSurfacePtr frame_;
    SdlRendererPtr frameRenderer_;
    SDL_Surface* screen_ = nullptr;
    bool warnedUnsent_ = false;  // once a run is enough
    std::unique_ptr<SdlRenderer> renderer_;
    bool redraw_ = true;  // the window's picture is lost or stale
    // The drawn-change count and picture revision the last built frame saw.
    uint64_t lookedChanges_ = 0;
    uint64_t lookedPictures_ = 0;
    int64_t presented_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
    int vsync_ = -2;  // unknown until the first frame sets it
    uint64_t lastFrame_ = 0;
    std::chrono::steady_clock::time_point nextDeadline_{};
    bool presentedThisFrame_ = false;
};

}  // namespace engine
