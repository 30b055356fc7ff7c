#pragma once

#include <string>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/ui/SceneDrawer.h"

namespace engine {

// Labels through SDL_ttf in DejaVu Sans: each run is rendered once per pixel size into a
// white texture of the cache (vertex colours tint it), then placed as a quad in the label's
// plane, so text tilts and fades with its canvas like any graphic.
class SdlText : public TextDrawer {
public:
    SdlText(SdlFonts& fonts, SdlTextureCache& textures) : fonts_(fonts), textures_(textures) {}

    void drawText(const TextLabel& label, const ScreenProjector& projector, float alpha,
                  DrawList& out) override;

    // Run textures kept before the cache of them starts over (labels that count every frame).
    static constexpr size_t maxRunTextures = 1500;

private:
    struct RunTexture {
        std::string name;
        int width = 0;
        int height = 0;
    };
    RunTexture runTexture(int pixelSize, const std::string& text);

    SdlFonts& fonts_;
    SdlTextureCache& textures_;
    std::map<std::pair<int, std::string>, RunTexture> runs_;
};

}  // namespace engine
