#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <tuple>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/math/Rect.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Copies of pictures resampled to the pixel size they are shown at, so a software renderer
// blits them unscaled (its fast path) instead of filtering every pixel every frame. Keyed by
// source picture, the part of it used and the size; bounded by total pixels, the least
// recently used copies go first.
class SdlScaledTextures {
public:
    SdlScaledTextures(SDL_Renderer* renderer, size_t maxPixels)
        : renderer_(renderer), maxPixels_(maxPixels) {}

    struct Scaled {
        SDL_Texture* texture = nullptr;  // null when the copy would not fit the budget
        bool opaque = false;             // every pixel fully opaque
        bool tinted = false;             // the tint is in the pixels; otherwise the caller applies it
    };
    // `sourceId` names the picture's current contents; `texels` is the part of it shown.
    // A tint other than white is baked into a copy of its own once the same tint is asked for
    // again (a color that stays), since SDL's tinted blits are several times slower than plain
    // ones; a tint that changes every frame (a fade) keeps the plain copy.
    // An opaque `under` is what the picture will be blended over everywhere it lands (the clear
    // color, with nothing drawn yet): a copy asked for so twice comes already blended over it,
    // opaque, so it is copied rather than blended. Otherwise `under` is ignored.
    Scaled get(uint64_t sourceId, const PixelBuffer& source, Rect texels, int width, int height,
               Color32 tint = Color32{255, 255, 255, 255}, Color32 under = Color32{0, 0, 0, 0});
    // Drops the copies of a picture that was replaced or removed.
    void forget(uint64_t sourceId);

    size_t size() const { return entries_.size(); }
    size_t pixels() const { return pixels_; }

private:
    // Source, part in 1/64 texels, size, tint and the color under it as 0xRRGGBBAA (0 for none).
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, uint32_t, uint32_t>;
    static constexpr size_t maxTintCandidates = 256;

    struct Entry {
        SdlTexturePtr texture;
        bool opaque = false;
        PixelBuffer pixels;  // what tinted copies are made from
        std::list<Key>::iterator use;
    };
    Entry* find(const Key& key);
    Entry& insert(const Key& key, PixelBuffer pixels);
    // A copy baked for `key` from `pixels` by `bake`, once the same key is asked for twice.
    template <typename Bake>
    Entry* bakeOnRepeat(const Key& key, const PixelBuffer& pixels, Bake bake);

    SDL_Renderer* renderer_;
    size_t maxPixels_;
    size_t pixels_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> uses_;  // most recent first
    std::set<Key> tintsSeen_;
};

}  // namespace engine
