#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/DrawnChanges.h"
#include "engine/loop/Engine.h"

namespace engine {

namespace {

constexpr int minWindow = 240;
constexpr int maxWindow = 8192;

int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// What SDL's renderer draws with, and whether that is a GPU. A GL renderer names its
// rasteriser in GL_RENDERER; Mesa's software ones are llvmpipe, softpipe and swrast.
struct RendererKind {
    bool software = false;
    std::string description;
};

RendererKind rendererKind(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {true, "an unknown SDL renderer"};
    std::string name = info.name;
    if (name == "software" || (info.flags & SDL_RENDERER_SOFTWARE)) return {true, "SDL's software renderer"};
    if (name.rfind("opengl", 0) != 0) return {false, "SDL's " + name + " renderer"};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int glRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gl = getString ? getString(glRenderer) : nullptr;
    std::string device = gl ? reinterpret_cast<const char*>(gl) : "an unnamed GL device";
    std::string lower = device;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool soft = lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
                lower.find("swrast") != std::string::npos || lower.find("software") != std::string::npos;
    return {soft, "SDL's " + name + " renderer on " + device};
}

// Hardware drawing on Linux goes through a DRM render node (Mesa), NVIDIA's own devices or
// WSL's GPU; without any of them a GL renderer can only be a software one, and starting it
// (LLVM, a thread a core) would cost more than the frame it draws.
bool mayHaveGpu() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/dxg"})
        if (fs::exists(device, error)) return true;
    return false;
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine, Options options) : engine_(engine) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool driverAsked = asked && *asked;
    // Checked before SDL probes its drivers, which would print their own complaints.
    if (!driverAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        throw SdlNoDisplay("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlNoDisplay(std::string("no display to open a window on (") + SDL_GetError() + ")");
    // Without a display SDL falls back on its own window-less drivers; a window nobody can see
    // is only wanted when asked for by name (tests ask for "dummy").
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && !driverAsked) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlNoDisplay("no display to open a window on");
    }
    int w = options.landscape ? portraitHeight : portraitWidth;
    int h = options.landscape ? portraitWidth : portraitHeight;
    // A remembered size is used only when it still makes a usable window.
    int storedW = engine_.store().getInt(widthKey, 0);
    int storedH = engine_.store().getInt(heightKey, 0);
    if (storedW >= minWindow && storedW <= maxWindow && storedH >= minWindow && storedH <= maxWindow) {
        w = storedW;
        h = storedH;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlNoDisplay("cannot open a window (" + why + ")");
    }
    SDL_SetWindowMinimumSize(window_.get(), minWindow, minWindow);
    std::string noGpu = "no GPU device";
    if (mayHaveGpu()) {
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        RendererKind kind = sdlRenderer_ ? rendererKind(sdlRenderer_.get())
                                         : RendererKind{true, std::string("no GPU renderer: ") + SDL_GetError()};
        if (kind.software) {
            sdlRenderer_.reset();
            noGpu = kind.description;
        } else {
            Log::info("Window drawing: " + kind.description);
        }
    }
    software_ = !sdlRenderer_;
    engine_.device().orientation =
        options.landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    if (software_) {
        // The window's own pixels, sent to the display as they are: SDL would otherwise carry
        // them through a GL texture, which is what is being avoided.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        try {
            fitSoftwareFrame();
        } catch (const std::runtime_error&) {
            window_.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw;
        }
        Log::info("Window drawing: our software filler, straight into the window's pixels (" + noGpu + ")");
    } else {
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), engine_.pictures());
    }
    updateScreenSize();
    // Touches arrive as touch events; the mouse events SDL makes up from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlBackend::~SdlBackend() {
    renderer_.reset();
    frameRenderer_.reset();
    frame_.reset();
    sdlRenderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::updateScreenSize() {
    int w = 0, h = 0;
    if (sdlRenderer_)
        SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    if (w > 0 && h > 0) engine_.device().setScreenSize(w, h);
}

bool SdlBackend::fitSoftwareFrame() {
    // SDL makes the window's pixels anew after a resize; asking again is free otherwise.
    screen_ = SDL_GetWindowSurface(window_.get());
    if (!screen_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    int w = std::max(screen_->w, 1), h = std::max(screen_->h, 1);
    if (frame_ && frame_->w == w && frame_->h == h) return false;
    // The filler's caches belong to its renderer, so a new size starts them over.
    renderer_.reset();
    frameRenderer_.reset();
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (frame_) frameRenderer_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
    if (!frameRenderer_)
        throw std::runtime_error(std::string("cannot make the window's frame: ") + SDL_GetError());
    // Copied to the window as it stands, never blended over what the window showed.
    SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    renderer_ = std::make_unique<SdlRenderer>(frameRenderer_.get(), engine_.pictures());
    renderer_->setSoftwareTarget(frame_.get());
    return true;
}

Vec2 SdlBackend::toScreen(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(engine_.device().screenWidth) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(engine_.device().screenHeight) / static_cast<float>(wh) : 1.0f;
    // Input counts pixels from the bottom-left.
    return {windowX * sx, static_cast<float>(engine_.device().screenHeight) - windowY * sy};
}

int SdlBackend::fingerIdFor(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int next = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == next; }))
        ++next;
    fingers_[id] = next;
    return next;
}

void SdlBackend::handle(const SDL_Event& e) {
    Input& input = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
            engine_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    updateScreenSize();
                    redraw_ = true;
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window_.get(), &w, &h);
                    engine_.store().setInt(widthKey, w);
                    engine_.store().setInt(heightKey, h);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.requestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.feedMouseMoved(
                    toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && buttonIndex(e.button.button) >= 0)
                input.feedMouseButton(
                    buttonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_.get(), &ww, &wh);
            Vec2 at = toScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            int id = fingerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.feedTouchBegan(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                input.feedTouchMoved(id, at);
            } else {
                input.feedTouchEnded(id, at);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    input.feedKeyDown(Key::Back);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.feedKeyDown(Key::Return);
                    break;
                case SDLK_BACKSPACE:
                    input.feedKeyDown(Key::Backspace);
                    break;
                default:
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            input.feedText(e.text.text);
            break;
        default:
            break;
    }
}

void SdlBackend::pace() {
    using Clock = std::chrono::steady_clock;
    int fps = engine_.clock().targetFrameRate();
    // Only a GPU's presents can wait for the display; our own frames keep time by sleeping.
    int wantVsync = fps <= 0 && sdlRenderer_ ? 1 : 0;
    if (sdlRenderer_ && wantVsync != vsync_) {
        SDL_RenderSetVSync(sdlRenderer_.get(), wantVsync);
        vsync_ = wantVsync;
        nextDeadline_ = {};
    }
    // With vsync a present waits for the display; a frame that presents nothing waits as long.
    if (wantVsync && presentedThisFrame_) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(fps > 0 ? fps : 60)));
    auto now = Clock::now();
    // A deadline far behind (a stall, a pause) starts over rather than running frames back to back.
    if (nextDeadline_ == Clock::time_point{} || now > nextDeadline_ + period) nextDeadline_ = now;
    nextDeadline_ += period;
    std::this_thread::sleep_until(nextDeadline_);
}

bool SdlBackend::present(bool force) {
    bool refit = software_ && fitSoftwareFrame();
    bool changed = renderer_->prepare(engine_.scene());
    if (!changed && !force && !refit) return false;
    if (!software_) {
        renderer_->draw();
        SDL_RenderPresent(sdlRenderer_.get());
    } else {
        // The frame keeps the last picture, so only what changed is drawn again, and only that
        // reaches the window unless the window lost its picture.
        SDL_Rect whole{0, 0, frame_->w, frame_->h};
        SDL_Rect area = refit ? whole : renderer_->changedPixels();
        if (refit || changed) renderer_->draw(area);
        SDL_RenderPresent(frameRenderer_.get());
        SDL_Rect shown = force || refit ? whole : area;
        SDL_Rect to = shown;
        bool sent = SDL_BlitSurface(frame_.get(), &shown, screen_, &to) == 0 &&
                    SDL_UpdateWindowSurfaceRects(window_.get(), &shown, 1) == 0;
        if (!sent && !warnedUnsent_)
            Log::warning(std::string("Window: a frame did not reach the screen: ") + SDL_GetError());
        warnedUnsent_ |= !sent;
    }
    redraw_ = false;
    ++presented_;
    return true;
}

void SdlBackend::step() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    bool shouldPause = minimised_ || !focused_;
    if (shouldPause != paused_) {
        paused_ = shouldPause;
        engine_.setAppPaused(paused_);
        lastFrame_ = 0;
    }
    if (paused_ || engine_.quitRequested()) {
        // Nothing runs in the background, as on a device, but a window shown again gets its
        // last picture back; then sleep until the next event.
        if (redraw_ && !minimised_) present(true);
        if (SDL_WaitEventTimeout(&event, 100)) handle(event);
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = lastFrame_ == 0 ? 1.0f / static_cast<float>(std::max(engine_.clock().targetFrameRate(), 60))
                               : static_cast<float>(static_cast<double>(now - lastFrame_) /
                                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrame_ = now;
    engine_.frame(std::max(dt, 1e-4f));
    // Only a noted change or a replaced picture can make this frame differ from the last built.
    uint64_t changes = DrawnChanges::count();
    uint64_t pictures = engine_.pictures().revision();
    bool look = redraw_ || changes != lookedChanges_ || pictures != lookedPictures_;
    lookedChanges_ = changes;
    lookedPictures_ = pictures;
    presentedThisFrame_ = look && present(redraw_);
    pace();
}

void SdlBackend::run(const std::function<bool()>& stop) {
    while (!engine_.quitRequested() && !(stop && stop())) step();
}

}  // namespace engine
