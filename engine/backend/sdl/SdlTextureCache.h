#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlScaledTextures.h"
#include "engine/render/Art.h"
#include "engine/render/PictureRegistry.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// The renderer's textures by stable name: the pictures of the registry, each uploaded the first
// time it is used (with its texts put on it with the fonts) and dropped once the registry
// replaces or removes it, and textures of the backend's own (text runs). On a software
// renderer it also keeps each picture's pixels, for copies pre-scaled to the size they are
// shown at, and where each is opaque, for copies that need no blending.
class SdlTextureCache {
public:
    // `pictures` must outlive this.
    SdlTextureCache(SDL_Renderer* renderer, SdlFonts& fonts, const PictureRegistry& pictures);

    struct Info {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // new for every upload, so stale scaled copies are never found
        int width = 0;
        int height = 0;
        const PixelBuffer* pixels = nullptr;  // software renderers only
        int opaqueInset = -1;                 // PixelBuffer::opaqueInset; -1 when unknown
        uint64_t generation = 0;              // the registry's; 0 for the backend's own textures
    };

    // The texture for a name, uploading the registry's picture when there is none yet. Null,
    // with one warning per name, when nothing has that name, and with one error per picture
    // when it cannot be uploaded.
    const Info* use(std::string_view name);
    // Drops the uploads of pictures the registry has replaced or removed since the last call;
    // true when it dropped any.
    bool sync();

    // A texture of the backend's own; replaces any texture of that name.
    SDL_Texture* put(const std::string& name, SDL_Surface* surface);
    SDL_Texture* put(const std::string& name, PixelBuffer pixels) { return upload(name, std::move(pixels), 0); }
    // Null when there is no such texture.
    SDL_Texture* find(std::string_view name) const;
    // Null when there is no such texture (uploads nothing).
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
    SDL_Texture* put(const std::string& name, SdlTexturePtr texture, PixelBuffer pixels,
                     uint64_t generation = 0);
    SDL_Texture* upload(const std::string& name, PixelBuffer pixels, uint64_t generation);

    // Scaled copies of the art at one table's sizes fit easily; a full-screen background
    // grown from a small picture is the largest single copy.
    static constexpr size_t maxScaledPixels = 8u << 20;

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    const PictureRegistry& pictures_;
    uint64_t seenRevision_ = 0;
    bool keepPixels_ = false;
    uint64_t nextId_ = 1;
    std::map<std::string, Entry, std::less<>> textures_;
    std::set<std::string, std::less<>> missing_;
    std::map<std::string, uint64_t, std::less<>> failed_;  // name to the generation that failed
    SdlScaledTextures scaled_;
};

}  // namespace engine
