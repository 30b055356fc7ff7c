#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/math/Color.h"
#include "engine/render/FontLibrary.h"

namespace engine {

// DejaVu Sans faces opened through SDL_ttf, one TTF_Font per face and pixel size, for the
// texts painted into the art at start-up (labels are drawn by SdlText).
class SdlFonts {
public:
    // Throws std::runtime_error when SDL_ttf cannot start or the fonts are not installed.
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Sizes are clamped to 1..512 pixels per em.
    TTF_Font* font(FontFace face, int pixelSize);
    // One line, anti-aliased, white on transparent (vertex colors tint it), RGBA32. Null for
    // empty text or when SDL_ttf fails (logged once).
    SdlSurfacePtr renderLine(FontFace face, int pixelSize, std::string_view utf8);
    // Height above the baseline of a capital, as a fraction of the pixel size.
    float capHeightRatio(FontFace face);

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::map<std::pair<FontFace, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::map<FontFace, float> capRatios_;
    bool warned_ = false;
};

}  // namespace engine
