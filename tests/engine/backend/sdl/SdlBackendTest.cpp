/*
 * A real backend is opened on SDL's dummy video driver and driven one step at a time. Tests push
 * SDL events or change the scene, call step, and then look at the engine's input, clock, pause
 * state and stored window size, or read pixels back from the window surface. The count of
 * presented frames is compared with the clock's frame count, because drawing and game frames
 * advance separately. The engine belongs to the fixture and outlives each backend, so what one
 * window stores is there for the next.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/render/Art.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::SdlBackend;
using engine::Vec2;

// SDL's dummy video driver gives a real window object without a display. It is chosen here
// rather than left to the environment, so a test never opens a window on a desktop or
// reaches for a GPU driver.
class SdlBackendTest : public ::testing::Test {
protected:
    // Override priority wins over an SDL_VIDEODRIVER environment variable. It has to be set before
    // a backend starts SDL video.
    void SetUp() override { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE); }
    // SDL copies the event into its queue, so the local may go. A result of 1 means queued; 0
    // means filtered out and a negative number is an error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void windowEvent(SDL_Window* window, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // Window events carry the id of their window, so the event is addressed to the backend's
        // own one.
        e.window.windowID = SDL_GetWindowID(window);
        push(e);
    }
    engine::Engine engine;
};

// Keeps an environment variable unset for its lifetime.
class WithoutEnv {
public:
    explicit WithoutEnv(const char* name) : name_(name) {
        // Copied into a string before the variable is unset, since the pointer from getenv may not
        // stay valid after that.
        if (const char* v = std::getenv(name)) saved_ = v;
        unsetenv(name);
    }
    ~WithoutEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set at all, in which case the destructor leaves it unset.
    std::optional<std::string> saved_;
};

TEST_F(SdlBackendTest, NoVideoDeviceIsReportedAsNoDisplay) {
    // Replaces the hint from SetUp with a driver that SDL does not have, so starting video fails.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    EXPECT_THROW(SdlBackend(engine, SdlBackend::Options{}), engine::SdlNoDisplay);

    // Nothing asked for and no desktop: refused before SDL falls back on a window-less driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    {
        // All three have to be gone together: a driver named in the environment or either display
        // variable would count as something to open on. They come back at the end of the block.
        WithoutEnv driver("SDL_VIDEODRIVER"), x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
        EXPECT_THROW(SdlBackend(engine, SdlBackend::Options{}), engine::SdlNoDisplay);
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

TEST_F(SdlBackendTest, OpensInTheProductsOrientationOrTheRememberedSize) {
    {
        // Each backend lives in its own block, so its window is closed before the next one opens
        // on the same engine.
        SdlBackend portrait(engine, SdlBackend::Options{});
        EXPECT_EQ(engine.device().screenWidth, 540);
        EXPECT_EQ(engine.device().screenHeight, 960);
        EXPECT_EQ(engine.device().orientation, engine::ScreenOrientation::Portrait);
    }
    {
        SdlBackend landscape(engine, SdlBackend::Options{"t", true});
        EXPECT_EQ(engine.device().screenWidth, 960);
        EXPECT_EQ(engine.device().screenHeight, 540);
    }
    engine.store().setInt(SdlBackend::widthKey, 600);
    engine.store().setInt(SdlBackend::heightKey, 700);
    {
        SdlBackend remembered(engine, SdlBackend::Options{});
        EXPECT_EQ(engine.device().screenWidth, 600);
        EXPECT_EQ(engine.device().screenHeight, 700);
        // The new size reaches the engine and the store only when step handles it.
        SDL_SetWindowSize(remembered.window(), 500, 800);
        remembered.step();
        EXPECT_EQ(engine.device().screenWidth, 500);
        EXPECT_EQ(engine.store().getInt(SdlBackend::widthKey), 500);
        EXPECT_EQ(engine.store().getInt(SdlBackend::heightKey), 800);
    }
    // A remembered size too small to use is ignored.
    engine.store().setInt(SdlBackend::widthKey, 3);
    // The store still holds the height 800 from the step above; the width 3 alone is enough to
    // bring back the default width.
    SdlBackend fallback(engine, SdlBackend::Options{});
    EXPECT_EQ(engine.device().screenWidth, 540);
}

TEST_F(SdlBackendTest, FeedsMouseAndKeysToInputFromTheBottomLeft) {
    SdlBackend backend(engine, SdlBackend::Options{});
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    backend.step();
    EXPECT_TRUE(engine.input().getMouseButtonDown(0));
    // SDL counts y from the top and the engine from the bottom: 960 - 20 = 940.
    EXPECT_EQ(engine.input().mousePosition(), (Vec2{10.0f, 940.0f}));
    EXPECT_TRUE(engine.input().backKeyDown()) << "Escape is the back key";

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window: 0.5 × 540 = 270 across, and (1 -
    // 0.25) × 960 = 720 up from the bottom.
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    push(touch);
    backend.step();
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().getTouch(0).fingerId, 0) << "SDL's finger ids become small numbers";
    EXPECT_EQ(engine.input().getTouch(0).position, (Vec2{270.0f, 720.0f}));
}

TEST_F(SdlBackendTest, MinimiseAndFocusLossPauseTheAppAndCloseQuits) {
    SdlBackend backend(engine, SdlBackend::Options{});
    backend.step();
    int64_t frames = engine.clock().frameCount();
    struct Case {
        Uint8 event;
        bool paused;
    };
    // The order matters: each event that pauses is followed by the one that undoes it, so every
    // case starts from the opposite state.
    const Case cases[] = {{SDL_WINDOWEVENT_MINIMIZED, true},
                          {SDL_WINDOWEVENT_RESTORED, false},
                          {SDL_WINDOWEVENT_FOCUS_LOST, true},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const auto& c : cases) {
        windowEvent(backend.window(), c.event);
        backend.step();
        EXPECT_EQ(engine.appPaused(), c.paused) << static_cast<int>(c.event);
        if (c.paused) {
            EXPECT_EQ(engine.clock().frameCount(), frames) << "no frames while paused";
        }
        // Read again each time, because the steps that resume the app do run frames.
        frames = engine.clock().frameCount();
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run is called, so the loop finds it waiting and returns.
    push(quit);
    backend.run();
    EXPECT_TRUE(engine.quitRequested());
}

// A camera over a white square on an overlay canvas, the square's color for the test to change.
engine::Image& buildSquare(engine::Engine& engine) {
    auto& scene = engine.scene();
    engine::Scene::Batch batch(scene);
    auto& camera = scene.create("camera").addComponent<engine::Camera>();
    camera.setBackgroundColor(engine::Color{0.1f, 0.3f, 0.2f, 1.0f});
    auto& canvas = scene.createRect("overlay");
    canvas.addComponent<engine::Canvas>();
    auto& square = scene.createRect("square", &canvas);
    square.rectTransform()->setSizeDelta({100.0f, 100.0f});
    return square.addComponent<engine::Image>();
}

// What the window shows: its own pixels, as sent to the display.
Uint32 windowPixel(SdlBackend& backend, int x, int y) {
    SDL_Surface* screen = SDL_GetWindowSurface(backend.window());
    EXPECT_NE(screen, nullptr) << SDL_GetError();
    // 0xDEAD stands for no pixel. It differs from the colors the tests expect, so a failed read
    // cannot pass as a match.
    if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return 0xDEAD;
    Uint32 raw = 0;
    // Rows are pitch bytes apart, which can be more than width times pixel size.
    const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    // Copies only as many bytes as the format has per pixel; raw starts at zero so that the
    // remaining ones are defined.
    std::memcpy(&raw, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, screen->format, &r, &g, &b);
    // Packed as 0xRRGGBB whatever the surface format, so pure red reads as 0xFF0000.
    return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

TEST_F(SdlBackendTest, DrawsOnlyFramesThatChangeWhileTheGameRunsOn) {
    engine::LogCapture log;
    SdlBackend backend(engine, SdlBackend::Options{});
    engine::Image& square = buildSquare(engine);
    EXPECT_TRUE(backend.drawsInSoftware()) << "SDL's dummy window has a software renderer";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Window drawing: our software filler"));
    // Steps wait for the target rate, and at 240 a frame takes about 4 ms, which keeps the many
    // steps below short.
    engine.clock().setTargetFrameRate(240);
    backend.step();
    // The first frame has nothing on screen to match, so it is drawn.
    EXPECT_EQ(backend.presentedFrames(), 1);
    EXPECT_EQ(windowPixel(backend, 270, 480), 0xFFFFFFu) << "the square";
    int64_t frames = engine.clock().frameCount();
    for (int i = 0; i < 5; ++i) backend.step();
    EXPECT_EQ(engine.clock().frameCount(), frames + 5) << "the game's frames run";
    EXPECT_EQ(backend.presentedFrames(), 1) << "nothing changed, so nothing was drawn";

    square.setColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), 2);
    EXPECT_EQ(windowPixel(backend, 270, 480), 0xFF0000u);
    // Long at rest, a change still shows in the very next frame.
    for (int i = 0; i < 20; ++i) backend.step();
    square.setColor(engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), 3);
    EXPECT_EQ(windowPixel(backend, 270, 480), 0x0000FFu);
    // A change undone before the frame is looked at, but draws nothing new.
    square.setColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    square.setColor(engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), 3);
    square.setColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), 4);
    // A picture replaced under the name a sprite draws changes nothing in the scene, yet shows.
    square.setColor(engine::Color::white());
    // Adds a 4 by 4 picture of one color under a fixed name; a second call replaces the first. The
    // assertion returns from the lambda only.
    auto paint = [&](engine::Color32 color) {
        engine::ArtPicture picture;
        picture.name = "test/square";
        picture.pixels = engine::PixelBuffer(4, 4, color);
        ASSERT_TRUE(engine.pictures().add(std::move(picture)));
    };
    paint(engine::Color32{0, 255, 0, 255});
    square.setSprite(engine.pictures().sprite("test/square"));
    backend.step();
    EXPECT_EQ(windowPixel(backend, 270, 480), 0x00FF00u);
    int64_t shown = backend.presentedFrames();
    // The square is not touched and no sprite is set again, so the redraw can only come from
    // noticing that the picture changed.
    paint(engine::Color32{255, 0, 0, 255});
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), shown + 1);
    EXPECT_EQ(windowPixel(backend, 270, 480), 0xFF0000u);
    // A resized window is drawn again at its new size.
    SDL_SetWindowSize(backend.window(), 300, 400);
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), shown + 2);
    // The centre of the 300 by 400 window, where the square is still expected.
    EXPECT_EQ(windowPixel(backend, 150, 200), 0xFF0000u);
}

TEST_F(SdlBackendTest, OnlyThePixelsThatChangedAreSentUnlessTheWindowLostItsPicture) {
    SdlBackend backend(engine, SdlBackend::Options{});
    engine::Image& square = buildSquare(engine);
    engine.clock().setTargetFrameRate(240);
    backend.step();
    // The background color near the top left corner, kept to recognise the picture when it is sent
    // again.
    const Uint32 felt = windowPixel(backend, 20, 20);
    // A mark the game never drew, where nothing changes: a frame that sent the whole picture
    // would paint it over.
    SDL_Surface* screen = SDL_GetWindowSurface(backend.window());
    ASSERT_NE(screen, nullptr);
    // Covers 10 to 29 on both axes, so it includes the probe at 20, 20 and stays far from the
    // square in the centre.
    SDL_Rect mark{10, 10, 20, 20};
    // Written straight into the window's surface, which the backend is not told about.
    SDL_FillRect(screen, &mark, SDL_MapRGB(screen->format, 255, 0, 255));
    square.setColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    backend.step();
    EXPECT_EQ(windowPixel(backend, 270, 480), 0xFF0000u) << "the change shows";
    EXPECT_EQ(windowPixel(backend, 20, 20), 0xFF00FFu) << "the rest was not sent again";
    // Exposed, the window gets the whole picture back, though the scene did not change.
    windowEvent(backend.window(), SDL_WINDOWEVENT_EXPOSED);
    backend.step();
    EXPECT_EQ(windowPixel(backend, 20, 20), felt);
    EXPECT_EQ(windowPixel(backend, 270, 480), 0xFF0000u);
}

TEST_F(SdlBackendTest, AWindowShownAgainGetsItsLastPictureWithoutTheGameResuming) {
    SdlBackend backend(engine, SdlBackend::Options{});
    buildSquare(engine);
    backend.step();
    // Losing focus pauses the app, so the frames drawn below cannot come from the game running.
    windowEvent(backend.window(), SDL_WINDOWEVENT_FOCUS_LOST);
    backend.step();
    ASSERT_TRUE(engine.appPaused());
    int64_t frames = engine.clock().frameCount();
    int64_t presented = backend.presentedFrames();
    // Each of these asks for the picture and must present exactly one frame. Restoring the window
    // does not end a pause that came from lost focus; that pause lasts through all three events.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        windowEvent(backend.window(), event);
        backend.step();
        // The expected count goes up by one per event. The macro evaluates its arguments once, so
        // the increment is safe inside it.
        EXPECT_EQ(backend.presentedFrames(), ++presented) << static_cast<int>(event);
        EXPECT_EQ(windowPixel(backend, 270, 480), 0xFFFFFFu) << static_cast<int>(event);
    }
    EXPECT_TRUE(engine.appPaused());
    EXPECT_EQ(engine.clock().frameCount(), frames) << "the game stays paused";
    // Nothing asked for a picture: none is drawn.
    backend.step();
    EXPECT_EQ(backend.presentedFrames(), presented);
}

TEST_F(SdlBackendTest, PacesFramesToTheTargetRate) {
    SdlBackend backend(engine, SdlBackend::Options{});
    engine.clock().setTargetFrameRate(30);
    // One step before the measurement, so the cost of the first frame is not counted in it.
    backend.step();
    uint64_t start = SDL_GetTicks64();
    for (int i = 0; i < 6; ++i) backend.step();
    // Six frames at 30 per second take at least 200 ms; measured frame times reach the engine.
    EXPECT_GE(SDL_GetTicks64() - start, 190u);
    // A paced frame lasts about 0.033 s, so a value above 0.02 shows that the wait is part of the
    // measured time.
    EXPECT_GT(engine.clock().unscaledDeltaTime(), 0.02f);
}

}  // namespace
