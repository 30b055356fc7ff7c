/*
 * Opens fonts through SDL_ttf when first asked for and keeps each one, keyed by face and pixel
 * size, until the object dies. Cap height ratios and rendered lines both go through font(), so
 * they share its cache and size clamp. Callers borrow the TTF_Font pointers.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace engine {

SdlFonts::SdlFonts() {
    // SDL_ttf counts its initialisations, so every SdlFonts may start and stop it.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    try {
        font(FontFace::Regular, 16);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the successful TTF_Init is
        // balanced here.
        TTF_Quit();
        throw;
    }
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed while SDL_ttf still runs; left to member destruction, they would close
    // after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

TTF_Font* SdlFonts::font(FontFace face, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and -5 share the entry for size 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(face, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // The very files the headless layout measures, so both agree on every advance.
    auto path = FontLibrary::system().fileOf(face);
    TTF_Font* opened = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!opened)
        throw std::runtime_error("cannot open font " + path.string() +
                                 " (install fonts-dejavu-core): " + TTF_GetError());
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    return fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(opened)).first->second.get();
}

float SdlFonts::capHeightRatio(FontFace face) {
    auto it = capRatios_.find(face);
    if (it != capRatios_.end()) return it->second;
    constexpr int probe = 100;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    float ratio = 0.73f;
    // An H whose top is 73 pixels above the baseline gives 0.73, also the fallback when it cannot
    // be measured.
    if (TTF_GlyphMetrics(font(face, probe), 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0)
        ratio = static_cast<float>(maxy) / static_cast<float>(probe);
    capRatios_[face] = ratio;
    return ratio;
}

SdlSurfacePtr SdlFonts::renderLine(FontFace face, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    std::string text(utf8);
    SdlSurfacePtr rendered(
        TTF_RenderUTF8_Blended(font(face, pixelSize), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        if (!warned_) Log::warning(std::string("text could not be drawn: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return rgba;
}

}  // namespace engine
