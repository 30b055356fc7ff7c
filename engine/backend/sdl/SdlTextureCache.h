#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/render/Art.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// The renderer's textures by stable name. At start-up it draws every picture of the art
// (engine/render/Art.h), puts their texts on them with the fonts, and uploads them.
class SdlTextureCache {
public:
    SdlTextureCache(SDL_Renderer* renderer, SdlFonts& fonts);

    void loadArt();
    // Replaces any texture of that name.
    SDL_Texture* put(const std::string& name, const PixelBuffer& pixels);
    SDL_Texture* put(const std::string& name, SDL_Surface* surface);
    // Null when there is no such texture.
    SDL_Texture* find(std::string_view name) const;
    void erase(std::string_view name);
    size_t size() const { return textures_.size(); }

    // Draws an art picture's texts onto its pixels.
    static void drawTexts(PixelBuffer& pixels, const std::vector<ArtText>& texts, SdlFonts& fonts);

private:
    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    std::map<std::string, SdlTexturePtr, std::less<>> textures_;
};

}  // namespace engine
