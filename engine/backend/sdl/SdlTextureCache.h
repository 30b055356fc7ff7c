#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlScaledTextures.h"
#include "engine/render/Art.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// The renderer's textures by stable name. At start-up it draws every picture of the art
// (engine/render/Art.h), puts their texts on them with the fonts, and uploads them. On a
// software renderer it also keeps each picture's pixels, for copies pre-scaled to the size
// they are shown at, and where each is opaque, for copies that need no blending.
class SdlTextureCache {
public:
    SdlTextureCache(SDL_Renderer* renderer, SdlFonts& fonts);

    struct Info {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // new for every upload, so stale scaled copies are never found
        int width = 0;
        int height = 0;
        const PixelBuffer* pixels = nullptr;  // software renderers only
        int opaqueInset = -1;                 // PixelBuffer::opaqueInset; -1 when unknown
    };

    void loadArt();
    // Replaces any texture of that name.
    SDL_Texture* put(const std::string& name, const PixelBuffer& pixels);
    SDL_Texture* put(const std::string& name, SDL_Surface* surface);
    // Null when there is no such texture.
    SDL_Texture* find(std::string_view name) const;
    // Null when there is no such texture.
    const Info* info(std::string_view name) const;
    SdlScaledTextures& scaled() { return scaled_; }
    bool keepsPixels() const { return keepPixels_; }
    void erase(std::string_view name);
    size_t size() const { return textures_.size(); }

    // Draws an art picture's texts onto its pixels.
    static void drawTexts(PixelBuffer& pixels, const std::vector<ArtText>& texts, SdlFonts& fonts);

private:
    struct Entry {
        SdlTexturePtr texture;
        PixelBuffer pixels;
        Info info;
    };
    SDL_Texture* put(const std::string& name, SdlTexturePtr texture, PixelBuffer pixels);

    // Scaled copies of the art at one table's sizes fit easily; a full-screen background
    // grown from a small picture is the largest single copy.
    static constexpr size_t maxScaledPixels = 8u << 20;

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    bool keepPixels_ = false;
    uint64_t nextId_ = 1;
    std::map<std::string, Entry, std::less<>> textures_;
    SdlScaledTextures scaled_;
};

}  // namespace engine
