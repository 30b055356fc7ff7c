/*
 * Draws engine frames into a surface in memory through SDL's software renderer, then lets callers
 * read single pixels or save the surface as a PNG. The constructor builds surface, SDL renderer
 * and scene renderer in that order, each resting on the one before, and members are destroyed in
 * reverse. Pixels read or saved are those of the latest render().
 */
#include "engine/backend/sdl/SdlOffscreen.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/loop/Engine.h"

namespace engine {

SdlOffscreen::SdlOffscreen(Engine& engine, int width, int height) : engine_(engine) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("offscreen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_)
        throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdlRenderer_)
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), engine_.pictures());
    // Gives the renderer the surface's memory, so that it can write pixels itself beside SDL's
    // calls.
    renderer_->setSoftwareTarget(surface_.get());
    engine_.device().setScreenSize(width, height);
}

void SdlOffscreen::step(int frames) {
    // A quit request ends the loop early, but the scene is still drawn once afterwards.
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.frame(frameTime);
    render();
}

void SdlOffscreen::render() {
    renderer_->render(engine_.scene());
    SDL_RenderPresent(sdlRenderer_.get());
}

Color32 SdlOffscreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color32{0, 0, 0, 0};
    // Rows are found by pitch, in bytes, since a row may be longer than width times 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

void SdlOffscreen::savePng(const std::filesystem::path& file) const {
    // Our own stream, because SDL_image reports neither short writes nor a failed close: a full
    // disk would otherwise pass for a saved picture.
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    SDL_RWops* stream = SDL_RWFromFP(out, SDL_FALSE);
    if (!stream) {
        std::fclose(out);
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
    }
    auto ioError = [] { return std::string(errno ? std::strerror(errno) : "the write failed"); };
    // Cleared so that ioError cannot report an errno left over from an earlier call.
    errno = 0;
    std::string why;
    if (IMG_SavePNG_RW(surface_.get(), stream, 1) != 0) why = IMG_GetError();
    if (why.empty() && (std::fflush(out) != 0 || std::ferror(out))) why = ioError();
    // The file is closed whatever went before, but the first error found is the one reported.
    if (std::fclose(out) != 0 && why.empty()) why = ioError();
    if (!why.empty()) throw std::runtime_error("cannot write " + file.string() + ": " + why);
}

}  // namespace engine
